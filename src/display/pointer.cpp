// Pointer places and the keys they stand for.
#include "display/pointer.h"

#include <algorithm>

namespace zubs {

// Turns places on the picture into the keystrokes that reach them, then hands those keystrokes out
// one press at a time. The builder functions fill a target list through Add; PointerDesk holds the
// last list offered, and a press that hits a target disarms it until Offer is called again.
void PointerTargets::Add(int x0, int y0, int x1, int y1, std::string_view keys, std::string_view name) {
  if (count >= kMax) return;
  PointerTarget& t = targets[count++];
  t = PointerTarget{};
  t.x0 = static_cast<int16_t>(x0), t.y0 = static_cast<int16_t>(y0);
  t.x1 = static_cast<int16_t>(x1), t.y1 = static_cast<int16_t>(y1);
  // One byte short of the array, so the zero left by the reset above still ends the text.
  keys.copy(t.keys, std::min(keys.size(), sizeof t.keys - 1));
  name.copy(t.name, std::min(name.size(), sizeof t.name - 1));
}

PointerTargets AnyKeyTargets() {
  PointerTargets t;
  t.screen = PointerScreen::AnyKey;
  t.Add(0, 0, 319, 199, "\r");
  return t;
}

PointerTargets PlaceTargets(const PointerTargets& places, size_t current) {
  PointerTargets t;
  t.screen = PointerScreen::Places;
  const size_t n = places.count;
  for (size_t i = 0; i < n; ++i) {
    const PointerTarget& p = places.targets[i];
    std::array<char, PointerTargets::kMax + 1> keys{};
    // Steps forward from the cursor, wrapping: with n 4 and current 3, place 1 needs (1 + 4 - 3) %
    // 4 = 2 spaces. Reducing current first keeps the unsigned subtraction from wrapping.
    const size_t spaces = (i + n - current % n) % n;
    std::fill_n(keys.begin(), spaces, ' ');
    keys[spaces] = '\r';
    t.Add(p.x0, p.y0, p.x1, p.y1, std::string_view(keys.data(), spaces + 1));
  }
  return t;
}

PointerTargets QuestionTargets(int row, int column, std::string_view prompt) {
  PointerTargets t;
  t.screen = PointerScreen::Question;
  // Row 10 gives y 64 to 87, around the prompt's own 72 to 79.
  const int y0 = (row - 2) * 8, y1 = (row + 1) * 8 - 1;  // a cell is 8 x 8 pixels
  const struct {
    std::string_view text, keys, name;
  } answers[] = {{"Y = YES", "y\r", "yes"}, {"N = NO", "n\r", "no"}};
  for (const auto& a : answers) {
    const size_t at = prompt.find(a.text);
    if (at == std::string_view::npos) continue;
    const int first = column + static_cast<int>(at);
    t.Add((first - 1) * 8, y0, (first - 1 + static_cast<int>(a.text.size())) * 8 - 1, y1, a.keys, a.name);
  }
  return t;
}

bool PointerDesk::Offer(const PointerTargets& targets) {
  // Re-arms even when the targets are unchanged.
  armed_ = true;
  if (targets == targets_) return false;
  targets_ = targets;
  return true;
}

std::string_view PointerDesk::Spend(const PointerTarget& target) {
  if (!armed_) return {};
  armed_ = false;
  // The view points into targets_, so a later Offer can overwrite it.
  return target.keys;
}

std::string_view PointerDesk::PressAt(int x, int y) {
  for (size_t i = 0; i < targets_.count; ++i) {
    const PointerTarget& t = targets_.targets[i];
    if (x >= t.x0 && x <= t.x1 && y >= t.y0 && y <= t.y1) return Spend(t);
  }
  return {};
}

std::string_view PointerDesk::PressNamed(std::string_view name) {
  for (size_t i = 0; i < targets_.count; ++i)
    if (name == targets_.targets[i].name) return Spend(targets_.targets[i]);
  return {};
}

}  // namespace zubs
