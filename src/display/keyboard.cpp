// The PC keyboard: the type-ahead buffer, function-key texts and trap keys matched by
// ShiftState and scan code at the moment of the press.
#include "display/keyboard.h"

#include <algorithm>
#include <cctype>
#include <cstring>

namespace zubs {
namespace {

// US-layout scan codes of the printable characters' keys.
struct CharScan {
  char c;
  uint8_t scan;
};
constexpr CharScan kCharScans[] = {
    {'1', 2},   {'2', 3},  {'3', 4},  {'4', 5},  {'5', 6},  {'6', 7},  {'7', 8},   {'8', 9},    {'9', 10},
    {'0', 11},  {'-', 12}, {'=', 13}, {'q', 16}, {'w', 17}, {'e', 18}, {'r', 19},  {'t', 20},   {'y', 21},
    {'u', 22},  {'i', 23}, {'o', 24}, {'p', 25}, {'[', 26}, {']', 27}, {'a', 30},  {'s', 31},   {'d', 32},
    {'f', 33},  {'g', 34}, {'h', 35}, {'j', 36}, {'k', 37}, {'l', 38}, {';', 39},  {'\'', 40},  {'`', 41},
    {'\\', 43}, {'z', 44}, {'x', 45}, {'c', 46}, {'v', 47}, {'b', 48}, {'n', 49},  {'m', 50},   {',', 51},
    {'.', 52},  {'/', 53}, {' ', 57}, {'!', 2},  {'@', 3},  {'#', 4},  {'$', 5},   {'%', 6},    {'^', 7},
    {'&', 8},   {'*', 9},  {'(', 10}, {')', 11}, {'_', 12}, {'+', 13}, {'{', 26},  {'}', 27},   {':', 39},
    {'"', 40},  {'~', 41}, {'|', 43}, {'<', 51}, {'>', 52}, {'?', 53}, {'\r', 28}, {'\x1b', 1}, {'\b', 14},
    {'\t', 15},
};

bool Shifted(char c) {
  return std::strchr("!@#$%^&*()_+{}:\"~|<>?", c) != nullptr || (c >= 'A' && c <= 'Z');
}

}  // namespace

uint8_t ScanCodeForChar(char c) {
  const char lower = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  for (const CharScan& cs : kCharScans)
    if (cs.c == lower) return cs.scan;
  return 0;
}

KeyPress CharKey(char c, uint8_t locks) {
  KeyPress k;
  k.code = std::string(1, c);
  k.scan = ScanCodeForChar(c);
  k.shift = locks;
  // A capital typed with Caps Lock on needs no Shift; otherwise capitals and symbols are shifted.
  const bool caps = (locks & shift_state::kCapsLock) != 0;
  if (Shifted(c) && !(caps && c >= 'A' && c <= 'Z')) k.shift |= shift_state::kLeftShift;
  return k;
}

KeyPress ExtendedKey(uint8_t scan_code, uint8_t shift) {
  KeyPress k;
  k.code = std::string(1, '\0') + static_cast<char>(scan_code);
  k.scan = scan_code;
  k.shift = shift;
  return k;
}

void Keyboard::Push(std::string code) {
  // Only a buffer at its memory bound drops a key: the oldest plain one, so that the newest
  // keys, a parent's Escape among them, are the ones kept. An Escape is never dropped for
  // another key; a buffer of nothing but Escapes drops the newest, which changes nothing.
  if (buffer_.size() >= kBufferSize) {
    const auto plain =
        std::find_if(buffer_.begin(), buffer_.end(), [](const std::string& k) { return k != "\x1b"; });
    if (plain == buffer_.end()) return;
    buffer_.erase(plain);
  }
  buffer_.push_back(std::move(code));
}

void Keyboard::Press(const KeyPress& press) {
  // The trap match ignores Scroll Lock and Insert states; either Shift counts as both.
  uint8_t state = press.shift & (shift_state::kRightShift | shift_state::kLeftShift | shift_state::kCtrl |
                                 shift_state::kAlt | shift_state::kNumLock | shift_state::kCapsLock |
                                 shift_state::kExtended);
  if (state & (shift_state::kRightShift | shift_state::kLeftShift))
    state |= shift_state::kRightShift | shift_state::kLeftShift;
  for (Trap& t : traps_) {
    if (t.enabled && t.defined && t.shift == state && t.scan == press.scan) {
      t.pending = true;  // repeated presses before the next poll count once
      return;
    }
  }
  if (press.code.empty()) return;
  // A function key with a text types that text; with none it gives its two-character code.
  if (press.code.size() == 2 && press.code[0] == '\0') {
    const int f = static_cast<uint8_t>(press.code[1]) - scan::kF1;
    if (f >= 0 && f < 10 && !soft_keys_[f].empty()) {
      for (char c : soft_keys_[f]) Push(std::string(1, c));
      return;
    }
  }
  Push(press.code);
}

std::string Keyboard::ReadKey() {
  if (buffer_.empty()) return "";
  std::string k = std::move(buffer_.front());
  buffer_.pop_front();
  return k;
}

void Keyboard::DropTypedAheadExcept(const std::string& keep) {
  std::erase_if(buffer_, [&keep](const std::string& code) { return code != keep; });
}

void Keyboard::SetSoftKey(int number, std::string text) {
  if (number >= 1 && number <= 10) soft_keys_[number - 1] = std::move(text);
}

void Keyboard::DefineTrapKey(int number, uint8_t shift, uint8_t scan_code) {
  if (number < 0 || number >= static_cast<int>(traps_.size())) return;
  if (shift & (shift_state::kRightShift | shift_state::kLeftShift))
    shift |= shift_state::kRightShift | shift_state::kLeftShift;
  traps_[number].shift = shift;
  traps_[number].scan = scan_code;
  traps_[number].defined = true;
}

void Keyboard::SetTrapHandler(int number, std::function<void()> handler) {
  if (number >= 0 && number < static_cast<int>(traps_.size())) traps_[number].handler = std::move(handler);
}

void Keyboard::EnableKeyTrap(int number) {
  if (number >= 0 && number < static_cast<int>(traps_.size())) traps_[number].enabled = true;
}

void Keyboard::PollKeyTraps() {
  for (Trap& t : traps_) {
    if (t.enabled && t.pending) {
      t.pending = false;
      if (t.handler) t.handler();
    }
  }
}

bool Keyboard::AnyTrapPending() const {
  for (const Trap& t : traps_)
    if (t.enabled && t.pending) return true;
  return false;
}

}  // namespace zubs
