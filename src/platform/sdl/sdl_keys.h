// SDL keyboard events as the PC's key presses: the character from the layout's text, the
// scan code from the key's physical place, the ShiftState byte from the modifier state.
#pragma once
#include <SDL.h>

#include <cstdint>
#include <functional>
#include <optional>

#include "display/keyboard.h"

namespace zubs::sdl {

// The PC scan code of the key at that place of the keyboard; 0 for keys the PC did not have.
uint8_t PcScanCode(SDL_Scancode scancode);
// Keys of the separate cursor pad, and the keypad's Enter and slash, which the PC's
// enhanced keyboard sent with an extra prefix.
bool IsExtendedKey(SDL_Scancode scancode);
// The ShiftState byte for SDL's modifier state (1 right Shift, 2 left Shift, 4 Ctrl, 8 Alt,
// 32 Num Lock, 64 Caps Lock, 128 extended pad).
uint8_t ShiftStateFor(uint16_t mod, bool extended);

// Pairs each KEYDOWN with the TEXTINPUT that the layout produces for it, so that every press
// gives exactly one KeyPress. A printable key waits for its text; a key that cannot have
// text (Ctrl or Alt held, arrows, F-keys) is given at once and any text after it is dropped.
// Should the text never come (an input method that swallowed it), the press gets the
// character the key has on a US layout once kTextWaitUs have passed.
class KeyTranslator {
 public:
  static constexpr int64_t kTextWaitUs = 30000;
  using Emit = std::function<void(const KeyPress&)>;

  explicit KeyTranslator(Emit emit) : emit_(std::move(emit)) {}

  void KeyDown(const SDL_Keysym& keysym, int64_t now_us);
  // mod is the modifier state at the moment (for text with no key of its own).
  void TextInput(const char* utf8, uint16_t mod, int64_t now_us);
  // Gives a waiting press its fallback character once its wait has run out.
  void Expire(int64_t now_us);
  // When a waiting press must be given up on, if one waits.
  std::optional<int64_t> pending_deadline() const;

 private:
  void EmitPending();
  Emit emit_;
  bool pending_ = false;
  KeyPress pending_press_;
  int64_t pending_deadline_ = 0;
  // Text that follows a press already given (Alt+letter, Space) until this time is its own.
  int64_t swallow_text_until_ = -1;
};

}  // namespace zubs::sdl
