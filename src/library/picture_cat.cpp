// The CAT: a seated cat seen from the front, yellow with a light grey outline; one fill from
// inside the head spreads through head, body and tail.
#include "library/picture.h"

namespace zubs::pic {

namespace {

constexpr Step kSteps[] = {
    // tail
    Draw("C={7}BM+54,+80L20M-7,-2M-5,-3M-3,-5M-1,-6M+1,-6M+2,-4M+3,-2M+2,+1D2M-2,+3M-1,+5M+1,+5M+3,+4"
         "M+6,+3R9M+7,-3"),
    // left side, left ear
    Draw("U8M+1,-8M+3,-8M+4,-6M+3,-4M-3,-2M-2,-4U5M+1,-4M+1,-2U7M+6,+5"),
    // right ear, right side
    Draw("R12M+6,-5D7M+1,+2M+1,+4D5M-2,+4M-3,+2M+2,+4M+3,+6M+2,+8D10M-1,+7M-2,+5G2L26"),
    // front legs, toes
    Draw("BR8U18BM+7,+18U20BM+7,+20U18BM-11,+18U2BM+7,+2U2BM-8,-52"),
    // the left eye, a ring; the second round draws the right eye at P+(74,26)
    Circle(0, 0, 2, Slot(7), kNone, kNone, 1.0f),
    // its pupil, then on to the next eye
    Draw("BU1D1BR10"),
    Repeat(2, 2),
    // nose, mouth
    Draw("BM-16,+5R2G1D1G2M-2,-1BM+4,-1F2M+2,-1"),
    // whiskers
    Circle(-41, 62, 84, Slot(7), 1.18f, 1.35f, kNone),
    Circle(13, 7, 84, Slot(7), 1.35f, 1.5f, kNone),
    Circle(60, -7, 84, Slot(7), 1.8f, 1.95f, kNone),
    Circle(-11, 7, 84, Slot(7), 1.65f, 1.8f, kNone),
    // inside the ears
    Draw("BM-35,-85F2BM+18,-2G2"),
    // the whole cat, from inside the head
    Fill(3, 6, Slot(14), Slot(7)),
};

}  // namespace

constexpr Picture kCat{"CAT", {{7, 2}, {14, 3}}, kSteps};

}  // namespace zubs::pic
