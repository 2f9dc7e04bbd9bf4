// The DUCK: a light grey duck swimming to the left, with a light red beak and a brown outline,
// above a row of blue waves.
#include "library/picture.h"

namespace zubs::pic {

namespace {

constexpr Step kSteps[] = {
    // breast, neck, beak and head, starting on the water line
    Draw("C={6}BM+20,+64H2M-1,-3U4M+1,-3M+2,-3E2M+1,-2M-2,-3M-1,-2L8M-2,-1H1E1M+2,-1M+8,-1M+1,-4E2"
         "M+4,-1M+4,+1F3M+1,+4M-1,+4M-2,+3F2"),
    // the beak's base and the eye
    Draw("BM-14,-9D3BM+5,-6R1D1L1BM+9,+11"),
    // back, tail and belly
    Draw("R36M+6,-1M+6,-2M+6,-3M+6,-4M-1,+6M-1,+5M-2,+5M-3,+5G4M-6,+3M-7,+1L50"),
    // where the tail starts
    Draw("BM+62,-22M+2,+7M+3,+7"),
    // wing
    Draw("BM-51,-6M+1,-2M+3,-1R6M+8,+1M+8,+1M+8,+2M+6,+2M-6,+2M-10,+1L10M-7,-1M-5,-3H2"),
    // head and neck; the fill runs on through the neck into the body
    Fill(-6, -8, Slot(7), Slot(6)),
    // beak
    Fill(-16, -4, Slot(12), Slot(6)),
    // body (already grey from the head fill)
    Fill(26, 16, Slot(7), Slot(6)),
    // wing
    Fill(0, -5, Slot(7), Slot(6)),
    // tail
    Fill(50, 0, Slot(7), Slot(6)),
    // the waves, each the lower half of a flat ellipse, 12 pixels apart from P+(15,64)
    Draw("BM-87,+15"),
    Circle(12, 0, 6, Bare(1), 3.14f, 6.24f, 0.4f),
    Repeat(1, 7),
};

}  // namespace

constexpr Picture kDuck{"DUCK", {{6, 2}, {7, 3}, {12, 2}}, kSteps};

}  // namespace zubs::pic
