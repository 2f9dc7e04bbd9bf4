// The GLOBE: a blue sphere with three green continents, a light grey meridian ring on
// pivots and a stem, and a bright white foot.
#include "library/picture.h"

namespace zubs::pic {

namespace {

constexpr Step kSteps[] = {
    Circle(52, 42, 20, Bare(1), kNone, kNone, 1.0f),
    Draw("P1,1"),
    // The meridian ring: radius 25, then 28, on the right-hand side only.
    SetR(25),
    CircleR(0, 0, Slot(7), 4.189f, 1.048f, 1.0f),
    AddR(3),
    Repeat(2, 2),
    // No C: the first continent is drawn in the ring's colour.
    Draw("BD12L4M-2,+2M-1,+3M-1,+1BR15U3M-5,-1M-2,-2BM-6,+6BL1D1R3D1R8M+1,-1R2"),
    Fill(-3, 0, Slot(2), Slot(7)),
    Draw("Bm+3,-30C={7}M-1,+3M-2,+4L2M-3,+6L2U2M+1,-2L3M-3,+2M+2,+3M+1,+4M-2,+4M-4,+2M-2,-4M+3,-4M-2,-4"
         "M-3,-4"),
    Draw("M-2,-4L1U2M+1,-2M+5,-5M+2,-1M+2,-1M+3,-1M+1,+3M+3,+6M+2,-4M+4,+1M+2,+2"),
    Fill(-2, 0, Slot(2), Slot(7)),
    Draw("BR14C={7}BD5M-4,+2M-1,+6M+3,+5R2U3M+1,-7U1M-1,-2"),
    Fill(-2, 2, Slot(2), Slot(7)),
    // The ring's pivots and the stand's stem.
    Draw("C={7}BM-5,-19M+2,-1BD3M-2,+4L1M+2,-4BM-27,+45M+1,-2R3M+2,-4R1M-2,+4"),
    Fill(2, 3, Slot(7), Slot(7)),
    // The foot: R44 draws both end points, so it is 45 pixels wide.
    Draw("BM+3,+4M-1,+2M-1,+2M-1,+2L10M-2,+1M-2,+1M-2,+1M-1,+2R44U2M-2,-1M-2,-1M-2,-1L10M-2,-4M-2,-4"),
    Fill(0, 2, Slot(15), Slot(7)),
    Draw("BM-6,+6C={7}R10"),
};

}  // namespace

constexpr Picture kGlobe{"GLOBE", {{7, 3}}, kSteps};

}  // namespace zubs::pic
