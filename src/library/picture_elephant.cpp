// The ELEPHANT: the head of a white elephant facing left, with a light grey outline, a big ear
// with a solid rim, a red eye, a yellow tusk and a trunk curling down to the left.
#include "library/picture.h"

namespace zubs::pic {

namespace {

constexpr Step kSteps[] = {
    // the trunk's tip, seen end on
    Circle(21, 66, 3, Slot(7), kNone, kNone, kNone),
    // its nostril
    Circle(0, 0, 1, Slot(3), kNone, 6.14f, kNone),
    // trunk's front edge, face, forehead and the top of the head
    Draw("C={7}BR3M+2,+1M+2,-1M+1,-2M+1,-4U12M+1,-6M+1,-5M+2,-4E3M+4,-2M+5,-2R5M+5,+1"),
    // the ear's outer edge, the jaw
    Draw("M+6,-1M+8,+1M+6,+3M+4,+5M+2,+6M+1,+7M-1,+7M-2,+6M-3,+5G4M-5,+3M-5,+2M-1,-3M-1,-4M-1,-3M-4,+1"
         "M-4,-1"),
    // mouth, trunk's back edge
    Draw("M-5,-4M-3,-2H5M-1,+4D6M-1,+4M-2,+3M-4,+2L5M-4,-2M-2,-3"),
    // the ear's rim
    Draw("BM+36,-41M+1,+5M+7,-1M+6,+1M+5,+2M+3,+5M+1,+6D7M-1,+5M-2,+5M-3,+4M-4,+3M-4,+2M-3,+1"),
    // tusk
    Draw("BM-15,-11M-2,+4M-3,+4G4M+6,-1M+5,-3M+3,-4"),
    // eye
    Circle(-7, -16, 2, Slot(7), kNone, kNone, kNone),
    Circle(0, 0, 1, Slot(4), kNone, 6.14f, kNone),
    Circle(0, 0, 0, Slot(4), kNone, kNone, kNone),
    // the head
    Fill(8, 15, Slot(15), Slot(7)),
    // wrinkles down the trunk
    Circle(-19, -17, 3, Slot(7), 3.6f, 5.8f, kNone),
    Circle(0, 4, 3, Slot(7), 3.6f, 5.8f, kNone),
    Repeat(1, 3),
    Circle(-1, 4, 3, Slot(7), 3.6f, 5.8f, kNone),
    Repeat(1, 2),
    // top of the head
    Fill(21, -35, Slot(15), Slot(7)),
    // tusk
    Fill(-4, 35, Slot(14), Slot(7)),
    // the ear's rim
    Fill(9, -37, Slot(7), Slot(7)),
    // the ear's front edge
    Draw("BM-1,+4M-2,+5M-1,+6M+1,+5M+2,+3M+2,+1"),
};

}  // namespace

constexpr Picture kElephant{"ELEPHANT", {{7, 2}, {3, 1}, {4, 1}, {15, 3}}, kSteps};

}  // namespace zubs::pic
