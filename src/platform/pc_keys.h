// The PC keyboard's own rules for what a press reads as: function keys, Enter, Escape, Tab and the
// cursor keys with Shift, Ctrl or Alt, and Ctrl or Alt with a character key. Every backend finds the
// key's PC scan code and the layout's character its own way and then asks these.
#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace zubs::pc {

struct Modifiers {
  bool shift = false;  // either Shift key
  bool ctrl = false;
  bool alt = false;
  bool num_lock = false;
};

// The keys and locks held with a press, each Shift key apart.
struct HeldKeys {
  bool left_shift = false;
  bool right_shift = false;
  bool ctrl = false;
  bool alt = false;
  bool num_lock = false;
  bool caps_lock = false;
};

// The shift-state byte of a press (shift_state's bits): the keys and locks held, and `extended`
// for a key of the separate cursor pad (the enhanced keyboard's prefix).
uint8_t ShiftState(const HeldKeys& held, bool extended);

// The code point of the UTF-8 sequence at text[at] (at < text.size()), with at moved past it.
// nullopt for bytes that are no well-formed sequence: a continuation byte with no lead, a lead
// byte without all its continuations (the text's end included), an overlong form, a surrogate or
// a value beyond U+10FFFF; at then moves past the lead byte and the continuation bytes after it,
// so that each broken sequence is met once. The one decoder of typed text: the backends' and the
// replay script's.
std::optional<char32_t> NextCodePoint(std::string_view text, size_t& at);

// The reading of a key without a character: NUL, then the code.
std::string Ext(uint8_t code);
// The reading of a character key.
std::string Char(int c);

// The letter keys' places: Q..P, A..L, Z..M.
bool IsLetterScan(uint8_t scan);

// What a key with no character of the layout reads as: F1..F12, Enter and the keypad's Enter,
// Escape, Backspace, Tab, Space, the separate cursor pad (`extended`, the enhanced keyboard's
// prefix; the keypad's slash is a character key), and the keypad's digit keys when they act as
// cursor keys (Num Lock off, or on with Shift; or Ctrl or Alt held). "" for such a press that
// reads as nothing (Alt with a keypad key, the keypad's 5); nullopt for a key whose reading is
// a character of the layout, the keypad's digits included.
std::optional<std::string> FixedKeyCode(uint8_t scan, bool extended, const Modifiers& mods);

// What a character the layout types reads as, the key's Ctrl and Alt codes aside: printable ASCII
// is itself; any other character its byte in code page 437 where the code page has one (ä 132,
// é 130, ü 129, ß 225); and a character it lacks (ф, €) reads as "?", kNoCodePageCharacter.
// "" for a control character, which is no character of a key.
std::string TypedCharacter(char32_t character);

// What a character the code page lacks reads as. A PC with such a layout had nothing to give,
// and every key must be answered, so it gives one key that every rule of the game takes for
// "not a letter": "?" is below "A" (no letter in SHAPES, KEY CHASE and the missing-letter
// games: the question mark, a wrong answer, ignored), is not Enter, Space or Escape (the menu
// and the matching games pass over it) and is printable (the line editor echoes it, and no
// answer holding it is a lone Y or N). It is also what a code-page conversion puts for a
// character the code page cannot hold, so it reads as what it is.
inline constexpr char kNoCodePageCharacter = '?';

// The keypad's digit keys and its point ('0'..'9', '.'), which Num Lock makes them type; 0 for
// any other key.
char KeypadCharacter(uint8_t scan, bool extended);

// A character key with Alt or Ctrl held: Alt+letter is NUL and the scan code, Alt+1 .. Alt+= are
// NUL and 120..131; Ctrl+letter is 1..26, Ctrl+[ \ ] 6 - are 27..31 and Ctrl+2 is NUL, 3; any
// other key reads as nothing (""). Alt wins over Ctrl. `ctrl_key` is what Ctrl's code follows:
// the key's letter in lower case, or its unshifted character, or 0. nullopt when neither is held
// (the key types the layout's character).
std::optional<std::string> CommandCharacterCode(uint8_t scan, const Modifiers& mods, char ctrl_key);

}  // namespace zubs::pc
