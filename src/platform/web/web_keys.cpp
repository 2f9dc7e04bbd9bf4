// Browser key events to PC key presses: the scan-code table by KeyboardEvent.code, the PC's
// two-byte codes for keys without a character, and the layout's character for the rest.
#include "platform/web/web_keys.h"

#include <cstring>

namespace zubs::web {
namespace {

namespace ss = shift_state;

struct ScanPair {
  const char* code;
  uint8_t pc;
};

// Places of the PC/AT keyboard, by the names browsers give the physical keys.
// clang-format off
constexpr ScanPair kScanTable[] = {
    {"Escape", 1},          {"Digit1", 2},         {"Digit2", 3},          {"Digit3", 4},
    {"Digit4", 5},          {"Digit5", 6},         {"Digit6", 7},          {"Digit7", 8},
    {"Digit8", 9},          {"Digit9", 10},        {"Digit0", 11},         {"Minus", 12},
    {"Equal", 13},          {"Backspace", 14},     {"Tab", 15},            {"KeyQ", 16},
    {"KeyW", 17},           {"KeyE", 18},          {"KeyR", 19},           {"KeyT", 20},
    {"KeyY", 21},           {"KeyU", 22},          {"KeyI", 23},           {"KeyO", 24},
    {"KeyP", 25},           {"BracketLeft", 26},   {"BracketRight", 27},   {"Enter", 28},
    {"ControlLeft", 29},    {"KeyA", 30},          {"KeyS", 31},           {"KeyD", 32},
    {"KeyF", 33},           {"KeyG", 34},          {"KeyH", 35},           {"KeyJ", 36},
    {"KeyK", 37},           {"KeyL", 38},          {"Semicolon", 39},      {"Quote", 40},
    {"Backquote", 41},      {"ShiftLeft", 42},     {"Backslash", 43},      {"KeyZ", 44},
    {"KeyX", 45},           {"KeyC", 46},          {"KeyV", 47},           {"KeyB", 48},
    {"KeyN", 49},           {"KeyM", 50},          {"Comma", 51},          {"Period", 52},
    {"Slash", 53},          {"ShiftRight", 54},    {"NumpadMultiply", 55}, {"AltLeft", 56},
    {"Space", 57},          {"CapsLock", 58},      {"F1", 59},             {"F2", 60},
    {"F3", 61},             {"F4", 62},            {"F5", 63},             {"F6", 64},
    {"F7", 65},             {"F8", 66},            {"F9", 67},             {"F10", 68},
    {"NumLock", 69},        {"ScrollLock", 70},    {"Numpad7", 71},        {"Numpad8", 72},
    {"Numpad9", 73},        {"NumpadSubtract", 74}, {"Numpad4", 75},       {"Numpad5", 76},
    {"Numpad6", 77},        {"NumpadAdd", 78},     {"Numpad1", 79},        {"Numpad2", 80},
    {"Numpad3", 81},        {"Numpad0", 82},       {"NumpadDecimal", 83},  {"IntlBackslash", 86},
    {"F11", 87},            {"F12", 88},
    // The enhanced keyboard's extra keys share the old keys' codes, behind a prefix.
    {"NumpadEnter", 28},    {"ControlRight", 29},  {"NumpadDivide", 53},   {"AltRight", 56},
    {"Home", 71},           {"ArrowUp", 72},       {"PageUp", 73},         {"ArrowLeft", 75},
    {"ArrowRight", 77},     {"End", 79},           {"ArrowDown", 80},      {"PageDown", 81},
    {"Insert", 82},         {"Delete", 83},
};
// clang-format on

constexpr const char* kExtendedCodes[] = {"Home",       "ArrowUp", "PageUp",      "ArrowLeft",
                                          "ArrowRight", "End",     "ArrowDown",   "PageDown",
                                          "Insert",     "Delete",  "NumpadEnter", "NumpadDivide"};

constexpr const char* kModifierCodes[] = {"ShiftLeft", "ShiftRight", "ControlLeft", "ControlRight", "AltLeft",
                                          "AltRight",  "MetaLeft",   "MetaRight",   "OSLeft",       "OSRight",
                                          "CapsLock",  "NumLock",    "ScrollLock",  "Fn",           "FnLock"};
// Modifier and lock keys by what they are, for keyboards whose places have no names.
constexpr const char* kModifierKeys[] = {"Shift",  "Control",  "Alt",     "AltGraph",   "Meta",
                                         "OS",     "CapsLock", "NumLock", "ScrollLock", "Fn",
                                         "FnLock", "Hyper",    "Super",   "Symbol",     "SymbolLock"};

// The PC's codes for the cursor keys with Ctrl or Alt held (by plain scan code 71..83).
struct NavCodes {
  uint8_t scan, ctrl, alt;
};
constexpr NavCodes kNavCodes[] = {
    {71, 119, 151}, {72, 141, 152}, {73, 132, 153}, {75, 115, 155}, {76, 143, 0},   {77, 116, 157},
    {79, 117, 159}, {80, 145, 160}, {81, 118, 161}, {82, 146, 162}, {83, 147, 163},
};

// The keypad's digit keys: their character with Num Lock on, a cursor key's code with it off.
struct KeypadKey {
  const char* code;
  char digit;
};
constexpr KeypadKey kKeypadDigits[] = {
    {"Numpad0", '0'}, {"Numpad1", '1'}, {"Numpad2", '2'},       {"Numpad3", '3'},
    {"Numpad4", '4'}, {"Numpad5", '5'}, {"Numpad6", '6'},       {"Numpad7", '7'},
    {"Numpad8", '8'}, {"Numpad9", '9'}, {"NumpadDecimal", '.'},
};

// What a US layout types on the keys of the main block without Shift, for Ctrl's codes,
// which follow the key's place as the PC's did, not the layout's shifted character.
struct UsKey {
  const char* code;
  char plain;
};
constexpr UsKey kUsPlain[] = {
    {"Digit1", '1'},    {"Digit2", '2'}, {"Digit3", '3'},      {"Digit4", '4'},       {"Digit5", '5'},
    {"Digit6", '6'},    {"Digit7", '7'}, {"Digit8", '8'},      {"Digit9", '9'},       {"Digit0", '0'},
    {"Minus", '-'},     {"Equal", '='},  {"BracketLeft", '['}, {"BracketRight", ']'}, {"Backslash", '\\'},
    {"Semicolon", ';'}, {"Quote", '\''}, {"Backquote", '`'},   {"Comma", ','},        {"Period", '.'},
    {"Slash", '/'},
};

template <size_t N>
bool In(const char* const (&list)[N], std::string_view s) {
  for (const char* item : list)
    if (s == item) return true;
  return false;
}

std::string Ext(uint8_t code) {
  return std::string(1, '\0') + static_cast<char>(code);
}
std::string Char(int c) {
  return std::string(1, static_cast<char>(c));
}

bool IsLetterScan(uint8_t pc) {
  return (pc >= 16 && pc <= 25) || (pc >= 30 && pc <= 38) || (pc >= 44 && pc <= 50);
}

std::string NavCode(uint8_t scan, bool ctrl, bool alt, bool keypad) {
  for (const NavCodes& n : kNavCodes) {
    if (n.scan != scan) continue;
    if (alt) return (keypad || n.alt == 0) ? std::string() : Ext(n.alt);
    if (ctrl) return Ext(n.ctrl);
    if (scan == 76) return std::string();  // the keypad's middle key types nothing
    return Ext(scan);
  }
  return std::string();
}

char KeypadDigit(std::string_view code) {
  for (const KeypadKey& k : kKeypadDigits)
    if (code == k.code) return k.digit;
  return 0;
}

char UsPlain(std::string_view code) {
  if (code.size() == 4 && code.substr(0, 3) == "Key" && code[3] >= 'A' && code[3] <= 'Z')
    return static_cast<char>(code[3] - 'A' + 'a');
  for (const UsKey& k : kUsPlain)
    if (code == k.code) return k.plain;
  return 0;
}

// The one code point of a key's text, or -1 when the text is a name ("Enter", "Dead") or empty.
long SingleCodePoint(std::string_view s) {
  if (s.empty()) return -1;
  const unsigned char c = static_cast<unsigned char>(s[0]);
  const size_t length = c < 0x80 ? 1 : c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC0 ? 2 : 0;
  if (length == 0 || s.size() != length) return -1;
  if (length == 1) return c;
  long cp = c & (0x7F >> length);
  for (size_t i = 1; i < length; ++i) {
    const unsigned char d = static_cast<unsigned char>(s[i]);
    if ((d & 0xC0) != 0x80) return -1;
    cp = (cp << 6) | (d & 0x3F);
  }
  return cp;
}

int FunctionKeyIndex(std::string_view code) {
  if (code.size() < 2 || code.size() > 3 || code[0] != 'F') return 0;
  int n = 0;
  for (size_t i = 1; i < code.size(); ++i) {
    if (code[i] < '0' || code[i] > '9') return 0;
    n = n * 10 + (code[i] - '0');
  }
  return (n >= 1 && n <= 12) ? n : 0;
}

}  // namespace

uint8_t PcScanCode(std::string_view code) {
  for (const ScanPair& p : kScanTable)
    if (code == p.code) return p.pc;
  return 0;
}

bool IsExtendedKey(std::string_view code) {
  return In(kExtendedCodes, code);
}

uint8_t ShiftStateFor(const WebKey& key, bool extended) {
  uint8_t s = 0;
  if (key.right_shift) s |= ss::kRightShift;
  if (key.left_shift) s |= ss::kLeftShift;
  if (key.ctrl) s |= ss::kCtrl;
  if (key.alt) s |= ss::kAlt;
  if (key.num_lock) s |= ss::kNumLock;
  if (key.caps_lock) s |= ss::kCapsLock;
  if (extended) s |= ss::kExtended;
  return s;
}

std::optional<KeyPress> TranslateKey(const WebKey& key) {
  if (key.meta) return std::nullopt;
  if (In(kModifierCodes, key.code) || In(kModifierKeys, key.key)) return std::nullopt;
  const long text = SingleCodePoint(key.key);
  // AltGr types the layout's third character; where the system reports it as Ctrl+Alt, the
  // press is still that character, not a command.
  const bool third_level = key.alt_graph && text >= 32;
  const bool shift = key.left_shift || key.right_shift;
  const bool ctrl = key.ctrl && !third_level;
  const bool alt = key.alt && !third_level;
  const std::string_view code = key.code;

  KeyPress press;
  press.scan = PcScanCode(code);
  WebKey reported = key;
  reported.ctrl = ctrl;
  reported.alt = alt;
  press.shift = ShiftStateFor(reported, IsExtendedKey(code));
  auto give = [&](std::string c) -> std::optional<KeyPress> {
    press.code = std::move(c);
    if (press.code.empty() && press.scan == 0) return std::nullopt;
    return press;
  };

  if (const int f = FunctionKeyIndex(code)) {
    if (f <= 10) {
      const int i = f - 1;
      return give(Ext(static_cast<uint8_t>(alt ? 104 + i : ctrl ? 94 + i : shift ? 84 + i : 59 + i)));
    }
    const int i = f - 11;
    return give(Ext(static_cast<uint8_t>(alt ? 139 + i : ctrl ? 137 + i : shift ? 135 + i : 133 + i)));
  }
  if (code == "Enter") return give(alt ? Ext(28) : ctrl ? Char(10) : Char(13));
  if (code == "NumpadEnter") return give(alt ? Ext(166) : ctrl ? Char(10) : Char(13));
  if (code == "Escape") return give(alt ? Ext(1) : Char(27));
  if (code == "Backspace") return give(alt ? Ext(14) : ctrl ? Char(127) : Char(8));
  if (code == "Tab") return give(alt ? Ext(165) : ctrl ? Ext(148) : shift ? Ext(15) : Char(9));
  if (code == "Space") return give(Char(32));
  if (IsExtendedKey(code) && code != "NumpadDivide") return give(NavCode(press.scan, ctrl, alt, false));
  if (const char digit = KeypadDigit(code)) {
    // Shift turns the keypad's digits into cursor keys and back, as on the PC.
    if (ctrl || alt || key.num_lock == shift) return give(NavCode(press.scan, ctrl, alt, true));
    return give(Char(digit));
  }
  // Keys without a code of their own still bring their names ("Enter" from an on-screen keyboard).
  if (code.empty() || press.scan == 0) {
    if (key.key == "Enter") return give(Char(13));
    if (key.key == "Escape") return give(Char(27));
    if (key.key == "Backspace") return give(Char(8));
    if (key.key == "Tab") return give(Char(9));
  }
  if (text < 32 || text == 127) return give(std::string());  // a dead key, or one without text
  if (alt) {
    if (IsLetterScan(press.scan)) return give(Ext(press.scan));
    if (press.scan >= 2 && press.scan <= 13) return give(Ext(static_cast<uint8_t>(press.scan + 118)));
    return give(std::string());
  }
  if (ctrl) {
    char letter = 0;
    if (text >= 'a' && text <= 'z')
      letter = static_cast<char>(text);
    else if (text >= 'A' && text <= 'Z')
      letter = static_cast<char>(text - 'A' + 'a');
    else if (const char us = UsPlain(code); us >= 'a' && us <= 'z')
      letter = us;
    if (letter) return give(Char(letter - 'a' + 1));
    switch (UsPlain(code)) {
      case '[':
        return give(Char(27));
      case '\\':
        return give(Char(28));
      case ']':
        return give(Char(29));
      case '6':
        return give(Char(30));
      case '-':
        return give(Char(31));
      case '2':
        return give(Ext(3));
      default:
        return give(std::string());
    }
  }
  // The layout's character; one outside code page 437's ASCII part leaves the press without one.
  if (text < 127) {
    press.code = Char(static_cast<int>(text));
    // A character typed on a key the PC keyboard did not have takes the scan code of its US key.
    if (press.scan == 0) press.scan = ScanCodeForChar(static_cast<char>(text));
    return press;
  }
  return give(std::string());
}

bool KeepFromBrowser(const WebKey& key) {
  if (key.meta) return false;
  const std::string_view code = key.code;
  // Reload, full screen and the developer tools stay the browser's.
  if (code == "F5" || code == "F11" || code == "F12") return false;
  if (key.alt && !key.ctrl && code == "F4") return false;
  if (key.ctrl && !key.alt) {
    static constexpr const char* kBrowserCtrl[] = {
        "KeyR",     "KeyW",  "KeyT",  "KeyN",   "KeyQ",      "KeyL",           "Tab",    "PageUp",
        "PageDown", "Equal", "Minus", "Digit0", "NumpadAdd", "NumpadSubtract", "Numpad0"};
    if (In(kBrowserCtrl, code)) return false;
    const bool shift = key.left_shift || key.right_shift;
    if (shift && (code == "KeyI" || code == "KeyJ" || code == "KeyC")) return false;
  }
  // Lock keys must reach the system to change their state.
  if (code == "CapsLock" || code == "NumLock" || code == "ScrollLock") return false;
  return true;
}

}  // namespace zubs::web
