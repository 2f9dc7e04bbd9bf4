// The Apple: two humps, a body taller than wide, two bottom lobes, a stem, a notch and
// a highlight.
#include "library/picture.h"

namespace zubs::pic {

namespace {

constexpr Step kSteps[] = {
    Circle(40, 45, 15, Slot(12), 1.047f, 3.142f, 0.85f),
    Circle(20, 0, 15, Slot(12), kNone, 2.094f, 0.85f),
    Circle(0, 0, 39, Slot(12), 3.142f, 4.076f, 1.1f),
    Circle(-20, 0, 39, Slot(12), 5.397f, kNone, 1.1f),
    Circle(3, 22, 10, Slot(12), 4.051f, 5.236f, 1.0f),
    Circle(12, 1, 10, Slot(12), 4.014f, 5.498f, 1.0f),
    Draw("c={6}bU34BL2U2M+1,-2M+2,-5M+4,-2M-3,-3L2M-2,+4M-1,+4M-2,+4M-2,+4BU1M+2,+1R3M+2,-2"),
    Fill(-3, 0, Slot(6), Slot(6)),
    Draw("bl5C={12}d3r6e4"),
    Fill(4, 10, Slot(12), Slot(12)),
    Draw("C={14}D3BR1BU1U5BD1BR1D5"),
};

}  // namespace

constexpr Picture kApple{"Apple", {{12, 2}, {6, 1}, {14, 3}}, kSteps};

}  // namespace zubs::pic
