// The handwriting guide lines in three widths (solid top line, dashed middle line, solid
// base line) and the large question mark of the shapes activity.
#include <optional>

#include "common/colour_slots.h"
#include "library/library.h"

namespace zubs {
namespace {

constexpr int kGuideSlot = 7;
constexpr int kOutlineSlot = 4;
constexpr int kQuestionFillSlot = 14;

// The guide lines are drawn through ColourMap entry 7 ("C={7}"): light grey, or colour 3
// while the four-colour mode points the entry there.
PointedSlots GuideSlot(Globals& g) {
  return PointedSlots(g, {{kGuideSlot, 3}});
}

}  // namespace

void DrawWritingLinesShort(Globals& g) {
  const PointedSlots slots = GuideSlot(g);
  // Base line, up to the middle row at the right end, six dashes leftwards, top line.
  g.machine.Draw("C={7}BM-25,+17R45BU35L5BL3L5BL3L5BL3L5BL3L5BL3L5BU34R45");
}

void DrawWritingLinesMedium(Globals& g) {
  const PointedSlots slots = GuideSlot(g);
  g.machine.Draw("BM-79,-52C={7}R152BD69L152BU35R5");
  for (int dash = 0; dash < 18; ++dash) g.machine.Draw("BR3R5");
}

void DrawWritingLinesLong(Globals& g) {
  const PointedSlots slots = GuideSlot(g);
  g.machine.Draw("BM-159,-52C={7}R318BD69L318BU35");
  // The last move leaves the pen two columns past the right edge of the screen.
  for (int dash = 0; dash < 40; ++dash) g.machine.Draw("R5BR3");
}

void DrawQuestionMark(Globals& g) {
  Machine& m = g.machine;
  const ColourMap& map = g.colour_map();
  m.Draw("BM +52,+35");
  const PointedSlots slots(g, {{kOutlineSlot, 2}, {kQuestionFillSlot, 1}});
  // The hook ring, open toward its lower left.
  m.DrawCircle(0, 0, 19, map[kOutlineSlot], 4.889f, 2.547f, 1.0f);
  m.DrawCircle(0, 0, 13, map[kOutlineSlot], 4.889f, 2.547f, 1.0f);
  // The stem with its rounded foot and the cap closing the ring's upper end; no C, so
  // the lines take the arcs' colour.
  m.Draw("BM+5,+19M-2,+2D15G2L3H2U15M+1,-2U1M+2,-2M+3,-2BM-14,-20G1L3H2U2E2");
  m.FloodFill(3, 0, map[kQuestionFillSlot], map[kOutlineSlot]);
  // The dot.
  m.DrawCircle(13, 56, 4, map[kOutlineSlot], std::nullopt, std::nullopt, 1.0f);
  m.FloodFill(0, 0, map[kQuestionFillSlot], map[kOutlineSlot]);
}

}  // namespace zubs
