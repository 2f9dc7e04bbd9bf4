// SDL key events to PC key presses: the scan-code table, what SDL's keycodes tell of the layout,
// and the pairing of each KEYDOWN with its TEXTINPUT; the PC's codes come from display/pc_keys.
#include "platform/sdl/sdl_keys.h"

#include <cstring>
#include <optional>
#include <string>
#include <string_view>

#include "platform/pc_keys.h"

namespace zubs::sdl {
namespace {

using pc::Char;

// Several SDL keys may share one PC code, so the table can only be read from SDL to PC: keypad 7
// and Home both give 71, and IsExtendedKey tells those two apart.
struct ScanPair {
  SDL_Scancode sdl;
  uint8_t pc;
};

// Places of the PC/AT keyboard, by the USB usage that SDL scancodes are.
constexpr ScanPair kScanTable[] = {
    {SDL_SCANCODE_ESCAPE, 1},
    {SDL_SCANCODE_1, 2},
    {SDL_SCANCODE_2, 3},
    {SDL_SCANCODE_3, 4},
    {SDL_SCANCODE_4, 5},
    {SDL_SCANCODE_5, 6},
    {SDL_SCANCODE_6, 7},
    {SDL_SCANCODE_7, 8},
    {SDL_SCANCODE_8, 9},
    {SDL_SCANCODE_9, 10},
    {SDL_SCANCODE_0, 11},
    {SDL_SCANCODE_MINUS, 12},
    {SDL_SCANCODE_EQUALS, 13},
    {SDL_SCANCODE_BACKSPACE, 14},
    {SDL_SCANCODE_TAB, 15},
    {SDL_SCANCODE_Q, 16},
    {SDL_SCANCODE_W, 17},
    {SDL_SCANCODE_E, 18},
    {SDL_SCANCODE_R, 19},
    {SDL_SCANCODE_T, 20},
    {SDL_SCANCODE_Y, 21},
    {SDL_SCANCODE_U, 22},
    {SDL_SCANCODE_I, 23},
    {SDL_SCANCODE_O, 24},
    {SDL_SCANCODE_P, 25},
    {SDL_SCANCODE_LEFTBRACKET, 26},
    {SDL_SCANCODE_RIGHTBRACKET, 27},
    {SDL_SCANCODE_RETURN, 28},
    {SDL_SCANCODE_LCTRL, 29},
    {SDL_SCANCODE_A, 30},
    {SDL_SCANCODE_S, 31},
    {SDL_SCANCODE_D, 32},
    {SDL_SCANCODE_F, 33},
    {SDL_SCANCODE_G, 34},
    {SDL_SCANCODE_H, 35},
    {SDL_SCANCODE_J, 36},
    {SDL_SCANCODE_K, 37},
    {SDL_SCANCODE_L, 38},
    {SDL_SCANCODE_SEMICOLON, 39},
    {SDL_SCANCODE_APOSTROPHE, 40},
    {SDL_SCANCODE_GRAVE, 41},
    {SDL_SCANCODE_LSHIFT, 42},
    {SDL_SCANCODE_BACKSLASH, 43},
    {SDL_SCANCODE_NONUSHASH, 43},
    {SDL_SCANCODE_Z, 44},
    {SDL_SCANCODE_X, 45},
    {SDL_SCANCODE_C, 46},
    {SDL_SCANCODE_V, 47},
    {SDL_SCANCODE_B, 48},
    {SDL_SCANCODE_N, 49},
    {SDL_SCANCODE_M, 50},
    {SDL_SCANCODE_COMMA, 51},
    {SDL_SCANCODE_PERIOD, 52},
    {SDL_SCANCODE_SLASH, 53},
    {SDL_SCANCODE_RSHIFT, 54},
    {SDL_SCANCODE_KP_MULTIPLY, 55},
    {SDL_SCANCODE_LALT, 56},
    {SDL_SCANCODE_SPACE, 57},
    {SDL_SCANCODE_CAPSLOCK, 58},
    {SDL_SCANCODE_F1, 59},
    {SDL_SCANCODE_F2, 60},
    {SDL_SCANCODE_F3, 61},
    {SDL_SCANCODE_F4, 62},
    {SDL_SCANCODE_F5, 63},
    {SDL_SCANCODE_F6, 64},
    {SDL_SCANCODE_F7, 65},
    {SDL_SCANCODE_F8, 66},
    {SDL_SCANCODE_F9, 67},
    {SDL_SCANCODE_F10, 68},
    {SDL_SCANCODE_NUMLOCKCLEAR, 69},
    {SDL_SCANCODE_SCROLLLOCK, 70},
    {SDL_SCANCODE_KP_7, 71},
    {SDL_SCANCODE_KP_8, 72},
    {SDL_SCANCODE_KP_9, 73},
    {SDL_SCANCODE_KP_MINUS, 74},
    {SDL_SCANCODE_KP_4, 75},
    {SDL_SCANCODE_KP_5, 76},
    {SDL_SCANCODE_KP_6, 77},
    {SDL_SCANCODE_KP_PLUS, 78},
    {SDL_SCANCODE_KP_1, 79},
    {SDL_SCANCODE_KP_2, 80},
    {SDL_SCANCODE_KP_3, 81},
    {SDL_SCANCODE_KP_0, 82},
    {SDL_SCANCODE_KP_PERIOD, 83},
    {SDL_SCANCODE_NONUSBACKSLASH, 86},
    {SDL_SCANCODE_F11, 87},
    {SDL_SCANCODE_F12, 88},
    // The enhanced keyboard's extra keys share the old keys' codes, behind a prefix.
    {SDL_SCANCODE_KP_ENTER, 28},
    {SDL_SCANCODE_RCTRL, 29},
    {SDL_SCANCODE_KP_DIVIDE, 53},
    {SDL_SCANCODE_RALT, 56},
    {SDL_SCANCODE_HOME, 71},
    {SDL_SCANCODE_UP, 72},
    {SDL_SCANCODE_PAGEUP, 73},
    {SDL_SCANCODE_LEFT, 75},
    {SDL_SCANCODE_RIGHT, 77},
    {SDL_SCANCODE_END, 79},
    {SDL_SCANCODE_DOWN, 80},
    {SDL_SCANCODE_PAGEDOWN, 81},
    {SDL_SCANCODE_INSERT, 82},
    {SDL_SCANCODE_DELETE, 83},
};

// These keys, locks included, give no press of their own; they show only in the modifier state of
// the keys that follow.
bool IsModifierKey(SDL_Scancode sc) {
  switch (sc) {
    case SDL_SCANCODE_LSHIFT:
    case SDL_SCANCODE_RSHIFT:
    case SDL_SCANCODE_LCTRL:
    case SDL_SCANCODE_RCTRL:
    case SDL_SCANCODE_LALT:
    case SDL_SCANCODE_RALT:
    case SDL_SCANCODE_LGUI:
    case SDL_SCANCODE_RGUI:
    case SDL_SCANCODE_CAPSLOCK:
    case SDL_SCANCODE_NUMLOCKCLEAR:
    case SDL_SCANCODE_SCROLLLOCK:
    case SDL_SCANCODE_MODE:
      return true;
    default:
      return false;
  }
}

// What a US layout types on a key, for a press whose text never came.
char UsCharacter(SDL_Keycode sym, bool shift, bool caps) {
  // Shift and Caps Lock cancel each other on letters: both together type a small letter.
  if (sym >= 'a' && sym <= 'z') return static_cast<char>((shift != caps) ? sym - 'a' + 'A' : sym);
  // 0 means no character; wait_for_text turns it into an empty code.
  if (sym < 32 || sym > 126) return 0;
  if (!shift) return static_cast<char>(sym);
  // The two strings run in parallel, so a change to one needs the same place changed in the other:
  // '2' is at index 1, where kShifted has '@'.
  static constexpr char kPlain[] = "1234567890-=[]\\;',./`";
  static constexpr char kShifted[] = "!@#$%^&*()_+{}|:\"<>?~";
  const char* p = std::strchr(kPlain, static_cast<char>(sym));
  // A character not listed, such as the space, is the same with Shift.
  return p ? kShifted[p - kPlain] : static_cast<char>(sym);
}

// What Ctrl's code follows: the layout's letter, else the letter at the key's place (a layout
// whose letter keys type no Latin letter), else the layout's character.
char CtrlKey(SDL_Keycode sym, SDL_Scancode sc) {
  if (sym >= 'a' && sym <= 'z') return static_cast<char>(sym);
  // SDL numbers the places A to Z in a row. On a Russian layout the key at C's place has a
  // Cyrillic keycode, and Ctrl with it still counts as 'c'.
  if (sc >= SDL_SCANCODE_A && sc <= SDL_SCANCODE_Z) return static_cast<char>('a' + (sc - SDL_SCANCODE_A));
  return (sym >= 32 && sym < 127) ? static_cast<char>(sym) : 0;
}

}  // namespace

uint8_t PcScanCode(SDL_Scancode scancode) {
  for (const ScanPair& p : kScanTable)
    if (p.sdl == scancode) return p.pc;
  // KeyDown still gives such a key's press if it has a code, and drops it if it has neither.
  return 0;
}

// Right Ctrl and right Alt share codes with the left ones but are not listed; KeyDown has already
// returned for them as modifiers.
bool IsExtendedKey(SDL_Scancode sc) {
  switch (sc) {
    case SDL_SCANCODE_HOME:
    case SDL_SCANCODE_UP:
    case SDL_SCANCODE_PAGEUP:
    case SDL_SCANCODE_LEFT:
    case SDL_SCANCODE_RIGHT:
    case SDL_SCANCODE_END:
    case SDL_SCANCODE_DOWN:
    case SDL_SCANCODE_PAGEDOWN:
    case SDL_SCANCODE_INSERT:
    case SDL_SCANCODE_DELETE:
    case SDL_SCANCODE_KP_ENTER:
    case SDL_SCANCODE_KP_DIVIDE:
      return true;
    default:
      return false;
  }
}

uint8_t ShiftStateFor(uint16_t mod, bool extended) {
  // Shift is kept apart by side, while either Ctrl or either Alt sets its one flag.
  return pc::ShiftState({.left_shift = (mod & KMOD_LSHIFT) != 0,
                         .right_shift = (mod & KMOD_RSHIFT) != 0,
                         .ctrl = (mod & KMOD_CTRL) != 0,
                         .alt = (mod & KMOD_ALT) != 0,
                         .num_lock = (mod & KMOD_NUM) != 0,
                         .caps_lock = (mod & KMOD_CAPS) != 0},
                        extended);
}

void KeyTranslator::EmitPending() {
  // Cleared before the callback runs, so that code called from it no longer finds a press waiting.
  pending_ = false;
  emit_(pending_press_);
}

void KeyTranslator::KeyDown(const SDL_Keysym& keysym, int64_t now_us) {
  // Done before anything else, even for a modifier key, so that presses come out in the order they
  // were typed.
  if (pending_) EmitPending();  // its text never came
  // The last press's claim on late text ends here. After Alt+x at 0, text is dropped until 30000;
  // without this a letter pressed at 10000 could lose its own.
  swallow_text_until_ = -1;
  const SDL_Scancode sc = keysym.scancode;
  if (IsModifierKey(sc)) return;
  const uint16_t mod = keysym.mod;
  const bool shift = (mod & KMOD_SHIFT) != 0, ctrl = (mod & KMOD_CTRL) != 0, alt = (mod & KMOD_ALT) != 0;
  const bool caps = (mod & KMOD_CAPS) != 0, num = (mod & KMOD_NUM) != 0;
  const SDL_Keycode sym = keysym.sym;
  const bool extended = IsExtendedKey(sc);

  KeyPress press;
  press.scan = PcScanCode(sc);
  press.shift = ShiftStateFor(mod, extended);
  auto give = [&](std::string code) {
    press.code = std::move(code);
    // The layout may still send text for this key (Alt+x does); it is this press's.
    swallow_text_until_ = now_us + kTextWaitUs;
    // A key with neither a code nor a PC place is not reported.
    if (!press.code.empty() || press.scan != 0) emit_(press);
  };
  // Holds the press back with a US guess as its code; TextInput replaces the guess, and Expire or
  // the next KeyDown sends it as it stands.
  auto wait_for_text = [&](char fallback) {
    press.code = fallback ? Char(static_cast<unsigned char>(fallback)) : std::string();
    pending_press_ = press;
    pending_ = true;
    pending_deadline_ = now_us + kTextWaitUs;
  };

  const pc::Modifiers mods{shift, ctrl, alt, num};
  // The order of the cases matters, as the first that applies ends the function: fixed codes,
  // keypad characters, keys without a character, command codes, and last the keys that wait for
  // text.
  if (std::optional<std::string> code = pc::FixedKeyCode(press.scan, extended, mods))
    return give(std::move(*code));
  if (const char digit = pc::KeypadCharacter(press.scan, extended)) return wait_for_text(digit);
  // Keycodes with SDLK_SCANCODE_MASK set, such as F1's, stand for keys without a character. The
  // keypad's operators carry that bit too and so are named one by one.
  const bool printable = (sym >= 32 && sym < 127) || (sym >= 128 && !(sym & SDLK_SCANCODE_MASK)) ||
                         sc == SDL_SCANCODE_KP_DIVIDE || sc == SDL_SCANCODE_KP_MULTIPLY ||
                         sc == SDL_SCANCODE_KP_MINUS || sc == SDL_SCANCODE_KP_PLUS;
  if (!printable) return give(std::string());
  if (std::optional<std::string> code = pc::CommandCharacterCode(press.scan, mods, CtrlKey(sym, sc)))
    return give(std::move(*code));
  char fallback = 0;
  // UsCharacter would give 0 for the keypad's operators, whose keycodes lie far above 126.
  switch (sc) {
    case SDL_SCANCODE_KP_DIVIDE:
      fallback = '/';
      break;
    case SDL_SCANCODE_KP_MULTIPLY:
      fallback = '*';
      break;
    case SDL_SCANCODE_KP_MINUS:
      fallback = '-';
      break;
    case SDL_SCANCODE_KP_PLUS:
      fallback = '+';
      break;
    default:
      fallback = UsCharacter(sym, shift, caps);
      break;
  }
  wait_for_text(fallback);
}

void KeyTranslator::TextInput(const char* utf8, uint16_t mod, int64_t now_us) {
  const std::string_view text(utf8);
  // The loop has no step of its own: NextCodePoint moves at past what it read.
  for (size_t at = 0; at < text.size();) {
    // Bytes that are no character read as the code page's lack of one.
    const char32_t cp = pc::NextCodePoint(text, at).value_or(U'\uFFFD');
    const bool ascii = cp >= 32 && cp < 127;
    if (pending_) {
      // The layout's character wins over the US guess, as the PC's code page reads it.
      pending_press_.code = pc::TypedCharacter(cp);
      EmitPending();
      // Only the first character belongs to the waiting press. If "ab" arrives, 'a' completes it
      // and 'b' goes on below as a press of its own, which a swallow time still running would
      // drop.
      swallow_text_until_ = -1;
      continue;
    }
    if (now_us <= swallow_text_until_) continue;
    // Text with no key of its own (an input method's, or a compose sequence's).
    KeyPress press;
    press.code = pc::TypedCharacter(cp);
    // A character without a code is dropped here, as no key stands behind it; a waiting press is
    // sent even then.
    if (press.code.empty()) continue;
    // With no physical key known, an ASCII character gets a scan code looked up from the
    // character, and others get 0.
    press.scan = ascii ? ScanCodeForChar(static_cast<char>(cp)) : 0;
    press.shift = ShiftStateFor(mod, false);
    emit_(press);
  }
}

void KeyTranslator::Expire(int64_t now_us) {
  // Nothing here runs on a timer, so the owner must keep calling: a press at 1000 goes out at the
  // first call from 31000 on.
  if (pending_ && now_us >= pending_deadline_) EmitPending();
}

std::optional<int64_t> KeyTranslator::pending_deadline() const {
  // pending_deadline_ keeps its old value after a press is sent, so it counts only while pending_
  // is set. SdlPlatform plans its wake-up by this answer.
  if (!pending_) return std::nullopt;
  return pending_deadline_;
}

}  // namespace zubs::sdl
