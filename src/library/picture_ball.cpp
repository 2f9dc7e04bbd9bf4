// The BALL: a blue-outlined ball cut into six stripes by five arcs about one centre above
// it, filled stripe by stripe from the top.
#include "library/picture.h"

namespace zubs::pic {

namespace {

constexpr Step kSteps[] = {
    Circle(50, 50, 24, Bare(1), kNone, kNone, 1.0f),
    // The stripe arcs share the centre P+(50,14); the fills walk down the centre line.
    Circle(0, -36, 57, Bare(1), 4.276f, 5.149f, 0.8f),
    Circle(0, 0, 18, Bare(1), 4.176f, 5.259f, 0.9f),
    Circle(0, 0, 30, Bare(1), 4.126f, 5.349f, 0.8f),
    Circle(0, 0, 50, Bare(1), 4.196f, 5.238f, 0.67f),
    Circle(0, 0, 55, Bare(1), 4.276f, 5.149f, 1.2f),
    Fill(0, 14, Slot(12), Bare(1)),
    Fill(0, 9, Slot(2), Bare(1)),
    Fill(0, 5, Slot(14), Bare(1)),
    Fill(0, 10, Slot(7), Bare(1)),
    Fill(0, 10, Slot(13), Bare(1)),
    Fill(0, 9, Slot(12), Bare(1)),
};

}  // namespace

constexpr Picture kBall{"BALL", {{12, 1}, {14, 3}, {7, 2}, {13, 3}}, kSteps};

}  // namespace zubs::pic
