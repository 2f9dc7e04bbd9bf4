// The colour map's one rule for drawings. A drawing names its colours by ColourMap slots; in the
// four-colour mode it first points the slots it needs at colours 0..3 and, when it is done, sets
// them back to their own numbers, so that between drawings the map is the identity again. The
// sixteen-colour mode draws through the identity unchanged, and the slots still go back to their
// own numbers afterwards (not to what they held before).
#pragma once
#include <array>
#include <cstdint>
#include <initializer_list>
#include <span>
#include <utility>

#include "common/globals.h"

namespace zubs {

// The slots of one drawing, pointed for as long as the object lives:
//   { PointedSlots slots(g, {{4, 2}, {14, 3}}); ...draw through slots 4 and 14... }
// Each pair is (slot, four-colour colour).
class PointedSlots {
 public:
  using Pair = std::pair<int, int>;
  PointedSlots(Globals& g, std::initializer_list<Pair> pairs)
      : PointedSlots(g, std::span<const Pair>(pairs.begin(), pairs.size())) {}
  PointedSlots(Globals& g, std::span<const Pair> pairs) : map_(g.colour_map()) {
    for (const auto& [slot, colour] : pairs) {
      if (count_ == slots_.size()) break;  // a map has 16 slots
      slots_[count_++] = slot & 15;
      if (g.four_colour()) map_[slot & 15] = static_cast<int16_t>(colour);
    }
  }
  ~PointedSlots() {
    for (size_t i = 0; i < count_; ++i) map_[slots_[i]] = static_cast<int16_t>(slots_[i]);
  }
  PointedSlots(const PointedSlots&) = delete;
  PointedSlots& operator=(const PointedSlots&) = delete;

 private:
  ColourMap& map_;
  std::array<int, 16> slots_{};
  size_t count_ = 0;
};

// Text colour is global and set only in the sixteen-colour mode, from the entry of slot, just before
// printing; in the four-colour mode every text is colour 3. bright-letters prints the red texts
// (colour 4: the try-again message, the quit question, the word after a wrong answer) in light
// red, 12, which stands out on black as dark red does not.
inline void SetTextColourOf(Globals& g, int slot) {
  if (g.four_colour()) return;
  const int colour = g.colour_map()[slot & 15];
  g.machine.SetTextColour(g.comforts.bright_letters && colour == 4 ? 12 : colour);
}

}  // namespace zubs
