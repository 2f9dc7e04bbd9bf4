// Pointer input (mouse, pen, touch) as the game's own key presses. The screen that draws a
// place a pointer can press (a menu entry, a matching game's choice, a question's answer)
// names it here with the keys a keyboard player would press to get there; the backends map a
// press on the window or page to the picture's 320 x 200 pixels and look it up. Nothing of
// this is drawn, and the game's rules only ever see the keys.
#pragma once
#include <array>
#include <cstdint>
#include <string_view>

namespace zubs {

// What a pointer can do on the screen in view.
enum class PointerScreen : uint8_t {
  None,      // nothing: the letter games are played on keys
  AnyKey,    // "press a key": a press anywhere is a key
  Places,    // the menu and the picking games: a press on a place goes there and takes it
  Question,  // a yes-or-no question: a press on an answer types its letter and Enter
};

struct PointerTarget {
  // Inclusive corners in the picture's pixels (x 0..319, y 0..199).
  int16_t x0 = 0, y0 = 0, x1 = -1, y1 = -1;
  char keys[12] = {};  // the characters typed, each as its unshifted key would (CharKey)
  char name[4] = {};   // "yes" and "no" for a question's answers
  friend bool operator==(const PointerTarget&, const PointerTarget&) = default;
};

struct PointerTargets {
  static constexpr size_t kMax = 8;
  PointerScreen screen = PointerScreen::None;
  uint8_t count = 0;
  std::array<PointerTarget, kMax> targets{};
  // Adds a place with the keys it types (at most 11) and its name; beyond kMax, nothing.
  void Add(int x0, int y0, int x1, int y1, std::string_view keys, std::string_view name = {});
  friend bool operator==(const PointerTargets&, const PointerTargets&) = default;
};

// "Press a key": a press anywhere is Enter, as the screens ask.
PointerTargets AnyKeyTargets();

// A cursor that Space moves one place along `places` (in the order it visits them, wrapping)
// and Enter takes: a press on place i types the Spaces that bring the cursor there from place
// `current`, then Enter. The places come with their corners only.
PointerTargets PlaceTargets(const PointerTargets& places, size_t current);

// A question answered on a line: the "Y = YES" and "N = NO" of its prompt, which is shown on
// text row `row` from text column `column`; each types its small letter and Enter. A press
// counts a row above and below the prompt too. A prompt without one of them has no place for it.
PointerTargets QuestionTargets(int row, int column, std::string_view prompt);

// What a backend keeps of the targets. The game offers them each time it waits for a key
// with none waiting; a press that gives keys spends them until the next offer, so that two
// quick taps do not act twice on one screen (the second would be counted from a cursor
// place the first has already left).
class PointerDesk {
 public:
  // True when the targets differ from those held before (a page may show other buttons).
  bool Offer(const PointerTargets& targets);
  // The keys of a press at the picture's (x, y), or none; spends the targets if any.
  std::string_view PressAt(int x, int y);
  // The keys of the target named `name` ("yes", "no"), or none; spends them likewise.
  std::string_view PressNamed(std::string_view name);
  const PointerTargets& targets() const { return targets_; }

 private:
  std::string_view Spend(const PointerTarget& target);
  PointerTargets targets_;
  bool armed_ = false;
};

}  // namespace zubs
