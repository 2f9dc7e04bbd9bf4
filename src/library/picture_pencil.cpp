// The PENCIL: a yellow pencil lying diagonally with its point at the lower left: a red
// eraser, a light grey ferrule, a yellow body of two faces with brown edges, light grey wood
// and a red lead.
#include "library/picture.h"

namespace zubs::pic {

namespace {

constexpr Step kSteps[] = {
    // The eraser's top, then the eraser's side and the ferrule as stacks of lower half-ellipses
    // stepping down the pencil, and the top of the body.
    Circle(63, 22, 3, Slot(4), kNone, kNone, 0.5f),
    Fill(0, 0, Slot(12), Slot(4)),
    Circle(0, 1, 3, Slot(4), 3.14f, 5.98f, 0.5f),
    Circle(-1, 1, 3, Slot(4), 3.14f, 5.98f, 0.5f),
    Repeat(2, 2),
    Circle(0, 1, 3, Slot(7), 3.14f, 5.98f, 0.5f),
    Circle(-1, 1, 3, Slot(7), 3.14f, 5.98f, 0.5f),
    Repeat(2, 3),
    Circle(0, 1, 3, Slot(6), 3.14f, kNone, 0.5f),
    // The body's left edge, the wood down to the point and back, the right edge, the middle
    // line and the left face's foot.
    Draw("BL3M-16,+40C={7}BD1M-1,+10M+7,-10"),
    Draw("C={6}BU1M+16,-40BL3M-16,+40L2"),
    Fill(1, -2, Slot(14), Slot(6)),
    // The right face is open into the wood until this stroke closes its foot.
    Draw("C={6}BM+2,+2R1"),
    Fill(0, -2, Slot(14), Slot(6)),
    // The lead, and the wood painted solid.
    Draw("C={4}BM-4,+10M-2,+3U2BR1U1"),
    Draw("C={7}BM+1,-1U6R4D1L3D4BM+1,-1U2R1M-1,-1"),
};

}  // namespace

constexpr Picture kPencil{"PENCIL", {{4, 2}, {12, 2}, {7, 3}, {6, 2}, {14, 1}}, kSteps};

}  // namespace zubs::pic
