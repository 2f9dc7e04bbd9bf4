// The Fish: a light green fish facing right, with a red gill and mouth, yellow fins and tail,
// and a pattern of scales; only its eye is filled.
#include "library/picture.h"

namespace zubs::pic {

namespace {

constexpr Step kSteps[] = {
    // the body's back, from the mouth to the tail
    Draw("C={10}BM+76,+47M-1,-2H2M-3,-2M-4,-2M-5,-1L12M-5,+1M-4,+2M-4,+2M-2,+3M-6,+1"),
    // its belly
    Draw("BD5M+6,+1M+4,+2M+5,+2M+5,+2M+6,+1R6M+6,-1M+4,-2M+3,-2E2M+1,-2"),
    // the mouth
    Circle(0, -2, 3, Slot(4), 1.571f, 4.712f, 0.6f),
    // the gill
    Circle(-9, 1, 7, Slot(4), 2.3f, 4.0f, kNone),
    // the eye, a yellow ring filled red
    Circle(2, -4, 2, Slot(14), kNone, kNone, 1.0f),
    Fill(0, 0, Slot(4), Slot(14)),
    // the tail: its edges and rays
    Draw("C={14}BM-41,+1M-4,-5M-5,-6M+2,+6M+1,+7M-1,+7M-2,+6M+5,-6E4"),
    Draw("BM-1,-4M-6,-8"),
    Draw("BM+6,+9M-5,-4"),
    Draw("BM+5,+6M-5,+3"),
    Draw("BM+5,-2M-6,+7"),
    // the dorsal fin
    Draw("BM+37,-21M-3,-4M-4,-3M-5,-2L3M-1,+4M-1,+4M-1,+3"),
    Draw("BM+5,-10M+1,+8"),
    Draw("BM+5,-6D6"),
    // the belly fins
    Draw("BM+5,+22M-2,+3M-4,+1L3M+1,-3M+1,-2"),
    Draw("BM-9,-3M-2,+4M-3,+1L2M+1,-4M+1,-3"),
    // the side fin
    Draw("BM+23,-5M-3,+2M-3,+2G2R4M+4,-2M+1,-3"),
    // the scales, rows of dots alternately light grey and cyan
    Draw("BM+1,-8"),
    Circle(-4, 0, 1, Slot(7), 1.408f, 4.969f, 1.2f),
    Circle(-4, 0, 1, Slot(3), 1.408f, 4.969f, 1.2f),
    Repeat(2, 2),
    Draw("BM+18,+4"),
    Circle(-4, 0, 1, Slot(3), 1.408f, 4.969f, 1.2f),
    Circle(-4, 0, 1, Slot(7), 1.408f, 4.969f, 1.2f),
    Repeat(2, 3),
    Draw("BM+14,+4"),
    Circle(-4, 0, 1, Slot(7), 1.408f, 4.969f, 1.2f),
    Circle(-4, 0, 1, Slot(3), 1.408f, 4.969f, 1.2f),
    Repeat(2, 2),
    Circle(10, 4, 1, Slot(3), 1.408f, 4.969f, 1.2f),
    Circle(-4, 0, 1, Slot(7), 1.408f, 4.969f, 1.2f),
    Circle(-4, 0, 1, Slot(3), 1.408f, 4.969f, 1.2f),
    // the last scale, where the tail starts
    Circle(-8, -4, 1, Slot(7), 1.408f, 4.969f, 1.2f),
};

}  // namespace

constexpr Picture kFish{"Fish", {{10, 1}, {4, 2}, {14, 3}, {7, 1}}, kSteps};

}  // namespace zubs::pic
