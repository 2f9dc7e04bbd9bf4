// The NAIL: a light grey head with a light cyan rim, a ridged neck and a long shank
// standing on its point.
#include "library/picture.h"

namespace zubs::pic {

namespace {

constexpr Step kSteps[] = {
    Circle(52, 20, 6, Slot(11), 0.0f, 6.28f, 0.5f),
    Fill(0, 0, Slot(7), Slot(11)),
    // The head's thickness: two lower half-ellipses one and two pixels below.
    Circle(0, 1, 6, Slot(11), 3.14f, 5.98f, 0.5f),
    Repeat(1, 2),
    Draw("BM-0,+2"),
    // The ridges under the head.
    Circle(0, 3, 3, Slot(7), 3.14f, 5.98f, 0.5f),
    Repeat(1, 3),
    // No C: the shank is drawn in the ridges' colour.
    Draw("bm-3,-8m-0,+45m+3,+9m+3,-9m+0,-45bm-3,+49m-3,-5d1m+3,+5m-1,+2r1u3"),
};

}  // namespace

constexpr Picture kNail{"NAIL", {{11, 2}, {7, 3}}, kSteps};

}  // namespace zubs::pic
