// The keyboard layer: the type-ahead buffer, function-key texts and trap keys.
#pragma once
#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <string>

namespace zubs {

// ShiftState bits, as trap definitions and key presses carry them.
namespace shift_state {
constexpr uint8_t kRightShift = 1;
constexpr uint8_t kLeftShift = 2;
constexpr uint8_t kCtrl = 4;
constexpr uint8_t kAlt = 8;
constexpr uint8_t kNumLock = 32;
constexpr uint8_t kCapsLock = 64;
constexpr uint8_t kExtended = 128;
}  // namespace shift_state

// PC scan codes of the keys that have no character.
namespace scan {
constexpr uint8_t kF1 = 59;  // F1..F10 are 59..68
constexpr uint8_t kHome = 71, kUp = 72, kPgUp = 73, kLeft = 75, kRight = 77, kEnd = 79, kDown = 80,
                  kPgDn = 81, kIns = 82, kDel = 83;
constexpr uint8_t kS = 31;
}  // namespace scan

// One key press as the keyboard reports it.
struct KeyPress {
  std::string code;   // what ReadKey yields: one character, or "\0" and the scan code; "" for none
  uint8_t scan = 0;   // PC scan code of the key
  uint8_t shift = 0;  // ShiftState at the press: modifiers held, lock states, extended pad
};

// The US-layout PC scan code of a printable character's key (0 when there is none).
uint8_t ScanCodeForChar(char c);
// A press of a printable character's key, with the given extra ShiftState bits (locks).
KeyPress CharKey(char c, uint8_t locks = 0);
// A press of a key without a character (arrows, F-keys...): "\0" + scan code.
KeyPress ExtendedKey(uint8_t scan_code, uint8_t shift = 0);

class Keyboard {
 public:
  // Typed-ahead keys are never discarded: a child who hammers the keyboard through a pause or
  // the jet's flight gets every key answered, and an Escape typed after them still leaves. The
  // bound is for memory only (the PC's own buffer held fifteen); far beyond what hands can type
  // in one pause, the oldest keys other than Escape give way to the new ones.
  static constexpr size_t kBufferSize = 4096;

  // A key press arrives: a matching enabled trap consumes it and becomes pending;
  // otherwise its code waits in the buffer (a full buffer drops its oldest key that is not
  // Escape to make room; one of nothing but Escapes keeps them and drops the new key).
  void Press(const KeyPress& press);
  // The oldest waiting key, or "" at once when none waits.
  std::string ReadKey();
  bool HasKey() const { return !buffer_.empty(); }
  // Drops every waiting key except those whose code is keep, which stay in order.
  void DropTypedAheadExcept(const std::string& keep);
  size_t waiting() const { return buffer_.size(); }

  void SetSoftKey(int number, std::string text);
  void DefineTrapKey(int number, uint8_t shift, uint8_t scan_code);
  void SetTrapHandler(int number, std::function<void()> handler);
  void EnableKeyTrap(int number);
  // Runs the handler of every enabled, pending trap once, clearing its mark first.
  void PollKeyTraps();
  bool AnyTrapPending() const;

 private:
  struct Trap {
    uint8_t shift = 0;
    uint8_t scan = 0;
    bool defined = false;
    bool enabled = false;
    bool pending = false;
    std::function<void()> handler;
  };
  void Push(std::string code);
  std::deque<std::string> buffer_;
  std::array<std::string, 10> soft_keys_{};
  std::array<Trap, 21> traps_{};
};

}  // namespace zubs
