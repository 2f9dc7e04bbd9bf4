// The Yo-Yo: seen from the side, hanging on its string; a light green face with a yellow
// axle, light blue sides and a light grey outline.
#include "library/picture.h"

namespace zubs::pic {

namespace {

constexpr Step kSteps[] = {
    Circle(40, 60, 20, Slot(7), kNone, kNone, 3.5f),
    Fill(0, 0, Slot(10), Slot(7)),
    Circle(0, 0, 5, Slot(7), kNone, kNone, 2.5f),
    Fill(0, 0, Slot(14), Slot(7)),
    // The body's far edges.
    Circle(6, 0, 26, Slot(7), 4.4f, 1.98f, 3.5f),
    Circle(6, 0, 26, Slot(7), 4.4f, 2.051f, 3.5f),
    Circle(6, 0, 20, Slot(7), 5.0f, 1.42f, 3.5f),
    // The string, up to one row above the picture's box, then the rims' corners.
    Draw("bm-9,-26m+0,-35bm-7,+38m-4,+4BM-0,+39m+5,+5BM+12,0m+5,-5BM-0,-40m-4,-4"),
    Fill(-8, 10, Slot(9), Slot(7)),
    Fill(13, 10, Slot(9), Slot(7)),
};

}  // namespace

constexpr Picture kYoYo{"Yo-Yo", {{7, 3}, {10, 1}, {14, 3}, {9, 2}}, kSteps};

}  // namespace zubs::pic
