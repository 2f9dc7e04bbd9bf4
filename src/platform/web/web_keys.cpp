// Browser key events to PC key presses: the scan-code table by KeyboardEvent.code and the
// layout's character from KeyboardEvent.key; the PC's codes come from display/pc_keys.
#include "platform/web/web_keys.h"

#include <cstring>
#include <optional>
#include <string_view>

#include "platform/pc_keys.h"

namespace zubs::web {
namespace {

using pc::Char;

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

char UsPlain(std::string_view code) {
  if (code.size() == 4 && code.substr(0, 3) == "Key" && code[3] >= 'A' && code[3] <= 'Z')
    return static_cast<char>(code[3] - 'A' + 'a');
  for (const UsKey& k : kUsPlain)
    if (code == k.code) return k.plain;
  return 0;
}

// The one code point of a key's text, or -1 when the text is a name ("Enter", "Dead"), empty
// or no well-formed UTF-8.
long SingleCodePoint(std::string_view s) {
  if (s.empty()) return -1;
  size_t at = 0;
  const std::optional<char32_t> cp = pc::NextCodePoint(s, at);
  if (!cp || at != s.size()) return -1;
  return static_cast<long>(*cp);
}

// What Ctrl's code follows: the layout's letter, else the US character at the key's place.
char CtrlKey(long text, std::string_view code) {
  if (text >= 'a' && text <= 'z') return static_cast<char>(text);
  if (text >= 'A' && text <= 'Z') return static_cast<char>(text - 'A' + 'a');
  return UsPlain(code);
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
  return pc::ShiftState(key, extended);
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
  const bool extended = IsExtendedKey(code);

  KeyPress press;
  press.scan = PcScanCode(code);
  WebKey reported = key;
  reported.ctrl = ctrl;
  reported.alt = alt;
  press.shift = ShiftStateFor(reported, extended);
  auto give = [&](std::string c) -> std::optional<KeyPress> {
    press.code = std::move(c);
    if (press.code.empty() && press.scan == 0) return std::nullopt;
    return press;
  };

  const pc::Modifiers mods{shift, ctrl, alt, key.num_lock};
  if (std::optional<std::string> c = pc::FixedKeyCode(press.scan, extended, mods)) return give(std::move(*c));
  if (const char digit = pc::KeypadCharacter(press.scan, extended)) return give(Char(digit));
  // Keys without a code of their own still bring their names ("Enter" from an on-screen keyboard).
  if (code.empty() || press.scan == 0) {
    if (key.key == "Enter") return give(Char(13));
    if (key.key == "Escape") return give(Char(27));
    if (key.key == "Backspace") return give(Char(8));
    if (key.key == "Tab") return give(Char(9));
  }
  if (text < 32 || text == 127) return give(std::string());  // a dead key, or one without text
  if (std::optional<std::string> c = pc::CommandCharacterCode(press.scan, mods, CtrlKey(text, code)))
    return give(std::move(*c));
  // The layout's character, as the PC's code page reads it.
  press.code = pc::TypedCharacter(static_cast<char32_t>(text));
  // A character typed on a key the PC keyboard did not have takes the scan code of its US key.
  if (press.scan == 0 && text < 127) press.scan = ScanCodeForChar(static_cast<char>(text));
  return give(press.code);
}

bool KeepFromBrowser(const WebKey& key) {
  if (key.meta) return false;
  const std::string_view code = key.code;
  // Reload, full screen and the developer tools stay the browser's.
  if (code == "F1" || code == "F5" || code == "F6" || code == "F11" || code == "F12") return false;
  if (key.alt && !key.ctrl && (code == "F4" || code == "KeyD" || code == "ArrowLeft" || code == "ArrowRight"))
    return false;
  if (key.ctrl && !key.alt) {
    static constexpr const char* kBrowserCtrl[] = {"KeyR",   "KeyW",      "KeyT",           "KeyN",   "KeyQ",
                                                   "KeyL",   "KeyD",      "KeyP",           "KeyF",   "KeyH",
                                                   "Tab",    "PageUp",    "PageDown",       "Equal",  "Minus",
                                                   "Digit0", "NumpadAdd", "NumpadSubtract", "Numpad0"};
    if (In(kBrowserCtrl, code)) return false;
    const bool shift = key.left_shift || key.right_shift;
    if (shift && (code == "KeyI" || code == "KeyJ" || code == "KeyC")) return false;
  }
  // Lock keys must reach the system to change their state.
  if (code == "CapsLock" || code == "NumLock" || code == "ScrollLock") return false;
  return true;
}

}  // namespace zubs::web
