// Every picture's summary row as the catalogue states it: word, four-colour re-mapping, extent, pen
// after and the colour of its last step. The picture tests and zubs-picture-probe check against it.
#pragma once
#include <utility>
#include <vector>

#include "display/types.h"
#include "library/picture.h"

namespace zubs::pic {

struct SummaryRow {
  // Step by step: every step is given and the reference drawing pins them. Drawn by us: only
  // parts, colours, fill points, extent and pen after are given.
  enum class Kind { StepByStep, DrawnByUs };

  int letter;
  const char* word;
  std::vector<std::pair<int, int>> remap;
  int left, right, top, bottom;  // extent, offsets from the pen
  Point pen_after;               // offset from the pen
  Colour last;                   // the colour of the picture's last step
  Kind kind;
};

// clang-format off
inline const std::vector<SummaryRow> kSummary = [] {
  constexpr SummaryRow::Kind kStep = SummaryRow::Kind::StepByStep;
  constexpr SummaryRow::Kind kOurs = SummaryRow::Kind::DrawnByUs;
  return std::vector<SummaryRow>{
    {1, "Apple", {{12, 2}, {6, 1}, {14, 3}}, 25, 75, 20, 78, {63, 46}, Slot(14), kStep},
    {2, "BALL", {{12, 1}, {14, 3}, {7, 2}, {13, 3}}, 25, 75, 26, 74, {50, 71}, Slot(12), kStep},
    {3, "CAT", {{7, 2}, {14, 3}}, 18, 87, 14, 80, {80, 26}, Slot(14), kOurs},
    {4, "DUCK", {{6, 2}, {7, 3}, {12, 2}}, 9, 94, 28, 66, {87, 64}, Bare(1), kOurs},
    // The ELEPHANT ends with "a last stroke" after its ear's rim: the outline colour.
    {5, "ELEPHANT", {{7, 2}, {3, 1}, {4, 1}, {15, 3}}, 18, 83, 26, 75, {59, 54}, Slot(7), kOurs},
    // The Fish's last scale: seventeen dots alternately light grey and cyan end on light grey.
    {6, "Fish", {{10, 1}, {4, 2}, {14, 3}, {7, 1}}, 19, 76, 29, 64, {30, 50}, Slot(7), kOurs},
    {7, "GLOBE", {{7, 3}}, 28, 80, 18, 82, {56, 77}, Slot(7), kStep},
    {8, "Hat", {{15, 3}, {6, 2}, {12, 2}, {1, 2}}, 13, 90, 26, 75, {50, 62}, Slot(6), kOurs},
    {9, "Ice Cream", {{14, 2}, {6, 1}, {15, 3}, {13, 1}}, 28, 71, 16, 85, {81, 18}, Slot(14), kOurs},
    {10, "JET", {{7, 3}, {9, 2}, {13, 1}}, 10, 89, 40, 70, {16, 57}, Slot(15), kStep},
    {11, "Key", {{4, 2}}, 20, 81, 38, 62, {61, 52}, Slot(4), kStep},
    {12, "Lock", {{12, 2}, {14, 3}, {6, 2}}, 27, 74, 10, 87, {63, 44}, Slot(12), kOurs},
    {13, "Mop", {{1, 2}, {6, 1}, {7, 3}, {15, 3}, {5, 1}}, 9, 92, 7, 86, {78, 67}, Slot(5), kOurs},
    {14, "NAIL", {{11, 2}, {7, 3}}, 46, 58, 17, 79, {52, 74}, Slot(7), kStep},
    {15, "OCTOPUS", {{2, 1}, {10, 3}, {4, 2}}, 25, 79, 24, 72, {55, 46}, Slot(10), kStep},
    {16, "PENCIL", {{4, 2}, {12, 2}, {7, 3}, {6, 2}, {14, 1}}, 38, 66, 20, 84, {42, 75}, Slot(7), kOurs},
    {17, " QUEEN", {{1, 2}, {4, 3}, {7, 2}, {9, 2}, {11, 1}, {12, 2}, {14, 1}, {15, 3}}, 15, 85, 8, 92,
     {65, 71}, Slot(1), kOurs},
    {18, "Ring", {{15, 1}, {14, 3}}, 32, 70, 24, 77, {54, 28}, Slot(15), kStep},
    {19, "Shoe", {{7, 2}, {6, 1}}, 9, 90, 23, 77, {38, 55}, Slot(6), kOurs},
    {20, "Turtle", {{4, 2}, {3, 0}, {10, 2}, {14, 3}, {12, 1}}, 8, 93, 40, 75, {56, 66}, Slot(14), kOurs},
    {21, "Umbrella", {{4, 2}, {9, 3}, {10, 1}, {11, 3}, {13, 2}}, 22, 80, 16, 83, {75, 48}, Slot(9), kOurs},
    {22, "Vine", {{2, 1}, {10, 3}, {6, 2}}, 14, 85, 17, 85, {63, 69}, Slot(10), kOurs},
    {23, "Wagon", {{1, 2}, {4, 3}, {7, 2}, {11, 1}, {12, 2}, {14, 1}, {15, 3}}, 12, 89, 22, 82, {37, 29},
     Slot(12), kOurs},
    {24, "XYLOPHONE", {{3, 1}, {4, 3}, {5, 2}, {7, 1}, {9, 2}, {13, 2}, {14, 3}}, 17, 83, 25, 75, {79, 53},
     Slot(13), kOurs},
    {25, "Yo-Yo", {{7, 3}, {10, 1}, {14, 3}, {9, 2}}, 34, 64, -1, 86, {61, 56}, Slot(9), kStep},
    {26, "Zebra", {{7, 2}, {15, 3}}, 18, 83, 12, 90, {42, 22}, Slot(7), kOurs},
  };
}();
// clang-format on

// A colour as a step of the picture names it, with the picture's re-mapping in the four-colour
// mode and the identity in the sixteen-colour one; above 3 a four-colour pixel is 3.
inline int ColourWhileDrawing(const SummaryRow& row, const Colour& c, bool four) {
  int value = c.value;
  if (c.slot && four)
    for (const auto& [slot, colour] : row.remap)
      if (slot == c.value) value = colour;
  return four && value > 3 ? 3 : value;
}

// CurrentColour after the picture.
inline int ColourAfter(const SummaryRow& row, bool four) {
  return ColourWhileDrawing(row, row.last, four);
}

}  // namespace zubs::pic
