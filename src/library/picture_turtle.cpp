// The Turtle: a turtle walking to the right, its light red shell domed and patterned with
// light green plates over a scalloped rim and a yellow underside, with a cyan head, neck and legs.
#include "library/picture.h"

namespace zubs::pic {

namespace {

constexpr Step kSteps[] = {
    // The shell's back and the underside's lower edge.
    Circle(45, 70, 30, Slot(10), 0.48f, 2.69f, 1.0f),
    Circle(0, -8, 25, Slot(10), 4.02f, 6.283f, 0.25f),
    // The scalloped rim, from the front to the back, and the shell's fill.
    Draw("BM+32,-7"),
    Circle(-13, 2, 8, Slot(10), 3.142f, 6.283f, 0.4f),
    Repeat(1, 2),
    Circle(-13, 0, 8, Slot(10), 3.142f, 6.283f, 0.4f),
    Circle(-13, -2, 8, Slot(10), 3.142f, 6.283f, 0.4f),
    Fill(0, 0, Slot(12), Slot(10)),
    // The plates: a hexagon in the middle and the seams out to the back and the rim.
    Draw("C={10}BM+13,-12R14M+4,+5M-4,+5L14M-4,-5M+4,-5"),
    Draw("M-3,-3BM+17,+3M+3,-3BM+1,+8R11"),
    Draw("BM-15,+5M+4,+2BM-11,-2D5BM-7,-5M-5,+3BM+1,-8L11"),
    // The back leg, the underside's front end and the front leg.
    Draw("BM-8,+14M+1,+10D1R12M+1,-8M+2,-6BM-10,+14U1BR4D1"),
    Draw("BM+45,-13U2"),
    Draw("BM-8,+7D8R14U12BM-4,+12U1BL4D1"),
    // The head and the neck.
    Circle(17, -20, 8, Slot(10), 4.62f, 2.2f, 0.6f),
    Draw("BM-5,-4M-9,+4BM+13,+5M-8,+3"),
    Fill(11, -11, Slot(3), Slot(10)),
    Circle(0, 0, 1, Slot(4)),
    Circle(2, 4, 2, Slot(12), 3.6f, 5.9f),
    // The tail behind the back leg: its lower and its upper edge, meeting at the tip.
    Circle(-69, -12, 20, Slot(10), 3.68f, 4.4f, 1.4f),
    Circle(-14, 30, 20, Slot(10), 1.0f, 1.45f, 1.0f),
    // The back leg with the tail; the top plate (light red already since the shell's fill, so this
    // paints nothing); the underside.
    Fill(17, -11, Slot(3), Slot(10)),
    Fill(18, -22, Slot(12), Slot(10)),
    Fill(15, 25, Slot(14), Slot(10)),
};

}  // namespace

constexpr Picture kTurtle{"Turtle", {{4, 2}, {3, 0}, {10, 2}, {14, 3}, {12, 1}}, kSteps};

}  // namespace zubs::pic
