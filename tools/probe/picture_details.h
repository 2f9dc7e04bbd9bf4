// What the catalogue states of each picture beyond its summary row: the steps it lists by kind, and
// the fill points its description names with the colour each fill paints there.
#pragma once
#include <vector>

#include "library/picture.h"

namespace zubs::probe {

struct FillPoint {
  int dx, dy;          // offset from the pen where the picture starts
  pic::Colour colour;  // what the fill paints, a slot read when the fill runs or a bare colour
};

struct PictureDetails {
  int letter;
  const char* steps;  // the listed steps by kind, repeats not multiplied out
  std::vector<FillPoint> fills;
};

using pic::Bare;
using pic::Slot;

// Fills that share a point (a ring filled, then the hub inside it from its centre) are listed
// once per colour: one of the fills there must paint it.
// clang-format off
inline const std::vector<PictureDetails> kDetails = {
    {1, "6 circles, 3 draws, 2 fills", {{52, 34, Slot(6)}, {61, 43, Slot(12)}}},
    {2, "6 circles, 6 fills",
     {{50, 28, Slot(12)}, {50, 37, Slot(2)}, {50, 42, Slot(14)}, {50, 52, Slot(7)}, {50, 62, Slot(13)},
      {50, 71, Slot(12)}}},
    {3, "5 circles, 7 draws, 1 fill; 1 repeat", {{80, 26, Slot(14)}}},
    {4, "1 circle, 5 draws, 5 fills; 1 repeat",
     {{30, 42, Slot(7)}, {14, 38, Slot(12)}, {40, 54, Slot(7)}, {40, 49, Slot(7)}, {90, 49, Slot(7)}}},
    {5, "20 circles, 7 draws, 4 fills; 2 repeats",
     {{53, 64, Slot(15)}, {53, 32, Slot(15)}, {49, 67, Slot(14)}, {58, 30, Slot(7)}}},
    {6, "43 circles, 3 draws, 1 fill; 5 repeats", {{69, 46, Slot(4)}}},
    {7, "2 circles, 8 draws, 5 fills; 1 repeat", {{45, 67, Slot(7)}, {52, 71, Slot(15)}}},
    {8, "10 circles, 9 draws, 6 fills; 5 repeats",
     {{51, 60, Slot(14)}, {51, 50, Slot(1)}, {51, 42, Slot(1)}, {51, 36, Slot(9)}, {51, 71, Slot(9)},
      {71, 43, Slot(15)}}},
    {9, "18 circles, 6 draws, 3 fills; 1 repeat",
     {{51, 77, Slot(6)}, {37, 38, Slot(13)}, {37, 50, Slot(15)}}},
    {10, "6 circles, 6 draws, 4 fills",
     {{33, 59, Slot(9)}, {33, 46, Slot(9)}, {33, 53, Slot(13)}, {23, 48, Slot(13)}}},
    {11, "1 circle, 2 draws; 1 repeat", {}},
    {12, "5 circles, 3 draws, 4 fills",
     {{47, 64, Bare(1)}, {32, 64, Slot(6)}, {32, 76, Slot(5)}, {63, 44, Slot(12)}}},
    {13, "14 circles, 4 draws, 9 fills; 2 repeats",
     {{49, 72, Slot(1)}, {28, 78, Slot(1)}, {51, 63, Slot(15)}, {51, 57, Slot(6)}, {78, 76, Slot(7)},
      {78, 68, Slot(7)}, {78, 70, Slot(7)}, {78, 67, Slot(5)}}},
    {14, "3 circles, 2 draws, 1 fill; 2 repeats", {{52, 20, Slot(7)}}},
    {15, "28 circles, 5 draws, 3 fills; 6 repeats",
     {{57, 45, Slot(4)}, {48, 45, Slot(4)}, {55, 46, Slot(10)}}},
    {16, "6 circles, 5 draws, 3 fills; 2 repeats",
     {{63, 22, Slot(12)}, {41, 71, Slot(14)}, {44, 71, Slot(14)}}},
    {17, "35 circles, 17 draws, 8 fills; 14 repeats",
     {{59, 23, Slot(14)}, {43, 38, Slot(15)}, {50, 77, Bare(0)}, {50, 77, Slot(15)}, {41, 36, Slot(15)},
      {37, 71, Slot(1)}, {65, 71, Slot(1)}}},
    {18, "2 circles, 3 draws; 1 repeat", {}},
    {19, "1 circle, 5 draws, 4 fills",
     {{44, 41, Slot(6)}, {51, 48, Slot(6)}, {38, 45, Slot(6)}, {38, 55, Slot(6)}}},
    {20, "10 circles, 10 draws, 5 fills; 1 repeat",
     {{25, 57, Slot(12)}, {87, 52, Slot(3)}, {23, 63, Slot(3)}, {41, 41, Slot(12)}, {56, 66, Slot(14)}}},
    {21, "7 circles, 2 draws, 4 fills; 1 repeat",
     {{27, 48, Slot(4)}, {45, 48, Slot(11)}, {60, 48, Slot(13)}, {75, 48, Slot(9)}}},
    {22, "19 circles, 3 draws, 6 fills; 4 repeats",
     {{83, 80, Slot(6)}, {44, 33, Slot(10)}, {78, 25, Slot(10)}, {17, 33, Slot(10)}, {26, 70, Slot(10)},
      {63, 69, Slot(10)}}},
    {23, "8 circles, 7 draws, 10 fills, 1 set slot; 3 repeats",
     {{33, 51, Slot(12)}, {68, 43, Slot(12)}, {33, 61, Slot(4)}, {48, 61, Slot(4)}, {58, 51, Slot(7)},
      {81, 63, Slot(15)}, {81, 63, Slot(1)}, {50, 72, Slot(15)}, {50, 72, Slot(1)}, {29, 65, Slot(15)}}},
    {24, "1 circle, 15 draws, 12 fills", {{79, 53, Slot(13)}}},
    {25, "5 circles, 1 draw, 4 fills",
     {{40, 60, Slot(10)}, {40, 60, Slot(14)}, {48, 46, Slot(9)}, {61, 56, Slot(9)}}},
    {26, "16 circles, 28 draws, 5 fills",
     {{57, 87, Slot(15)}, {57, 77, Slot(15)}, {57, 27, Slot(15)}, {34, 19, Slot(15)}, {35, 15, Slot(15)}}},
};
// clang-format on

}  // namespace zubs::probe
