// The PC's readings of keys by scan code and modifiers: the two-byte codes of the function and
// cursor keys with Shift, Ctrl and Alt, and Ctrl's and Alt's codes for the character keys.
#include "platform/pc_keys.h"

#include "display/cp437.h"
#include "display/keyboard.h"

namespace zubs::pc {
namespace {

// The cursor keys' codes with Ctrl or Alt held, by plain scan code; the keypad's 5 has no Alt code.
struct NavCodes {
  uint8_t scan, ctrl, alt;
};
constexpr NavCodes kNavCodes[] = {
    {71, 119, 151}, {72, 141, 152}, {73, 132, 153}, {75, 115, 155}, {76, 143, 0},   {77, 116, 157},
    {79, 117, 159}, {80, 145, 160}, {81, 118, 161}, {82, 146, 162}, {83, 147, 163},
};

// The keypad's digit keys by scan code, from Home (7) to Del (the point).
struct KeypadKey {
  uint8_t scan;
  char character;
};
constexpr KeypadKey kKeypad[] = {
    {71, '7'}, {72, '8'}, {73, '9'}, {75, '4'}, {76, '5'}, {77, '6'},
    {79, '1'}, {80, '2'}, {81, '3'}, {82, '0'}, {83, '.'},
};

constexpr uint8_t kEscape = 1, kBackspace = 14, kTab = 15, kEnter = 28, kSlash = 53, kSpace = 57, kF1 = 59,
                  kF10 = 68, kF11 = 87, kF12 = 88;

// A cursor key, of the separate pad or the keypad. Alt gives the pad's keys their own codes but
// the keypad's nothing: the PC kept Alt with the keypad's digits for typing a character by number.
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

}  // namespace

uint8_t ShiftState(const HeldKeys& held, bool extended) {
  namespace ss = shift_state;
  uint8_t s = 0;
  if (held.right_shift) s |= ss::kRightShift;
  if (held.left_shift) s |= ss::kLeftShift;
  if (held.ctrl) s |= ss::kCtrl;
  if (held.alt) s |= ss::kAlt;
  if (held.num_lock) s |= ss::kNumLock;
  if (held.caps_lock) s |= ss::kCapsLock;
  if (extended) s |= ss::kExtended;
  return s;
}

std::optional<char32_t> NextCodePoint(std::string_view text, size_t& at) {
  const unsigned char c = static_cast<unsigned char>(text[at]);
  int extra = 0;
  if (c >= 0x80) {
    if ((c & 0xE0) == 0xC0) {
      extra = 1;
    } else if ((c & 0xF0) == 0xE0) {
      extra = 2;
    } else if ((c & 0xF8) == 0xF0) {
      extra = 3;
    } else {
      ++at;  // a continuation byte alone, or a byte no sequence starts with
      return std::nullopt;
    }
  }
  char32_t cp = extra == 0 ? c : c & (0x3F >> extra);
  size_t i = at + 1;
  for (int k = 0; k < extra; ++k, ++i) {
    if (i >= text.size() || (static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) {
      at = i;
      return std::nullopt;
    }
    cp = (cp << 6) | (static_cast<unsigned char>(text[i]) & 0x3F);
  }
  at = i;
  static constexpr char32_t kLeast[] = {0, 0x80, 0x800, 0x10000};
  if (cp < kLeast[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return std::nullopt;
  return cp;
}

std::string Ext(uint8_t code) {
  return std::string(1, '\0') + static_cast<char>(code);
}

std::string Char(int c) {
  return std::string(1, static_cast<char>(c));
}

std::string TypedCharacter(char32_t character) {
  if (character < 32 || (character >= 127 && character < 160)) return std::string();
  if (character < 127) return Char(static_cast<int>(character));
  if (const unsigned char byte = Cp437UpperByte(character)) return Char(byte);
  return Char(kNoCodePageCharacter);
}

bool IsLetterScan(uint8_t scan) {
  return (scan >= 16 && scan <= 25) || (scan >= 30 && scan <= 38) || (scan >= 44 && scan <= 50);
}

char KeypadCharacter(uint8_t scan, bool extended) {
  if (extended) return 0;
  for (const KeypadKey& k : kKeypad)
    if (k.scan == scan) return k.character;
  return 0;
}

std::optional<std::string> FixedKeyCode(uint8_t scan, bool extended, const Modifiers& mods) {
  const bool shift = mods.shift, ctrl = mods.ctrl, alt = mods.alt;
  if (scan >= kF1 && scan <= kF10) {
    const int i = scan - kF1;
    return Ext(static_cast<uint8_t>(alt ? 104 + i : ctrl ? 94 + i : shift ? 84 + i : 59 + i));
  }
  // F11 and F12 came with the enhanced keyboard, and their codes follow all the older ones.
  if (scan == kF11 || scan == kF12) {
    const int i = scan - kF11;
    return Ext(static_cast<uint8_t>(alt ? 139 + i : ctrl ? 137 + i : shift ? 135 + i : 133 + i));
  }
  switch (scan) {
    case kEnter:
      return alt ? Ext(extended ? 166 : 28) : ctrl ? Char(10) : Char(13);
    case kEscape:
      return alt ? Ext(1) : Char(27);
    case kBackspace:
      return alt ? Ext(14) : ctrl ? Char(127) : Char(8);
    case kTab:
      return alt ? Ext(165) : ctrl ? Ext(148) : shift ? Ext(15) : Char(9);
    case kSpace:
      return Char(32);
    default:
      break;
  }
  if (extended && scan != kSlash) return NavCode(scan, ctrl, alt, false);
  if (KeypadCharacter(scan, extended) != 0) {
    // Shift turns the keypad's digits into cursor keys and back, as Num Lock does.
    if (ctrl || alt || mods.num_lock == shift) return NavCode(scan, ctrl, alt, true);
  }
  return std::nullopt;
}

std::optional<std::string> CommandCharacterCode(uint8_t scan, const Modifiers& mods, char ctrl_key) {
  if (mods.alt) {
    if (IsLetterScan(scan)) return Ext(scan);
    if (scan >= 2 && scan <= 13) return Ext(static_cast<uint8_t>(scan + 118));  // Alt+1 .. Alt+=
    return std::string();
  }
  if (!mods.ctrl) return std::nullopt;
  if (ctrl_key >= 'a' && ctrl_key <= 'z') return Char(ctrl_key - 'a' + 1);
  switch (ctrl_key) {
    case '[':
      return Char(27);
    case '\\':
      return Char(28);
    case ']':
      return Char(29);
    case '6':
      return Char(30);
    case '-':
      return Char(31);
    case '2':
      return Ext(3);  // Ctrl+@, the NUL character, which the PC could only give as a code
    default:
      return std::string();
  }
}

}  // namespace zubs::pc
