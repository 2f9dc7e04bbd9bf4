// The Shoe: a brown shoe facing left with a light grey outline, a strap with a buckle across
// the top, a black opening and a heel at the right.
#include "library/picture.h"

namespace zubs::pic {

namespace {

constexpr Step kSteps[] = {
    // The sole from the toe to the back, and the heel under the back.
    Draw("C={7}BM+9,+65M+1,+3M+3,+2M+5,+1R48M+2,+6R20M+2,-8M-24,+2"),
    // The toe, the top of the upper and the tongue standing up behind the strap.
    Draw("BM-57,-6U2M+2,-3M+4,-3M+6,-3M+7,-4M+6,-4M+5,-4M+3,-6M+2,-7M+3,-4M+3,-2R4M+3,+2M+1,+5M+1,+6"),
    // The opening behind the tongue: its far edge round to the back, the back down to the heel,
    // and its near edge.
    Draw("BM-1,-6M+8,+2R10M+10,+1M+3,+3M+1,+2D31BU31M-6,+2M-10,+2M-10,-1M-4,-1M-1,-3"),
    // The strap across the top of the foot, and the seam behind it.
    Draw("BM-21,+6R22BU2D8L31"),
    // The buckle, its bar, and the sole's upper edge (open at both ends, so the body's fill
    // runs under it).
    Circle(16, -3, 4, Slot(7), kNone, kNone, 0.4f),
    Draw("BU2D4BM-32,+20R49"),
    Fill(-18, -27, Slot(6), Slot(7)),
    Fill(7, 7, Slot(6), Slot(7)),
    Fill(-13, -3, Slot(6), Slot(7)),
    Fill(0, 10, Slot(6), Slot(7)),
};

}  // namespace

constexpr Picture kShoe{"Shoe", {{7, 2}, {6, 1}}, kSteps};

}  // namespace zubs::pic
