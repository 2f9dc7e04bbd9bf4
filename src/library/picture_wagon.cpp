// The Wagon: a red box seen from the front left, light cyan edges and rim, light red
// inner sides, a light grey floor, white wheels with blue hubs, and a yellow handle.
#include "library/picture.h"

namespace zubs::pic {

namespace {

constexpr Step kSteps[] = {
    // The box: the bottom edges, the corners and the near rim, then the far rim, the inner
    // corner and the floor's far edges, which end on the near rim.
    Draw("C={11}BM+45,+70M+44,-13U11M-44,+13D11M-26,-13U11M+26,+13"),
    Draw("BM-26,-13M+44,-13M+26,+13BM-26,-13D11M-30,+9BM+30,-9M+12,+6"),
    // The far side's and the back's inner faces, the front and the near side, the floor.
    Fill(-42, 1, Slot(12), Slot(11)),
    Fill(35, -8, Slot(12), Slot(11)),
    Fill(-35, 18, Slot(4), Slot(11)),
    Fill(15, 0, Slot(4), Slot(11)),
    Fill(10, -10, Slot(7), Slot(11)),
    // The near back wheel: a white face, a blue hub and a three-pixel tyre.
    Circle(23, 12, 10, Slot(7), kNone, kNone, 1.2f),
    Fill(0, 0, Slot(15), Slot(7)),
    Circle(0, 0, 1, Slot(1), kNone, kNone, 1.2f),
    Fill(0, 0, Slot(1), Slot(1)),
    SetR(9),
    CircleR(0, 0, Slot(7), kNone, kNone, 1.2f),
    AddR(-1),
    Repeat(2, 2),
    // The near front wheel, the same.
    Circle(-31, 9, 10, Slot(7), kNone, kNone, 1.2f),
    Fill(0, 0, Slot(15), Slot(7)),
    Circle(0, 0, 1, Slot(1), kNone, kNone, 1.2f),
    Fill(0, 0, Slot(1), Slot(1)),
    SetR(9),
    CircleR(0, 0, Slot(7), kNone, kNone, 1.2f),
    AddR(-1),
    Repeat(2, 2),
    // The far front wheel, only its lower part showing under the front; a stroke just
    // under the front's edge closes its face.
    Circle(-23, -10, 10, Slot(7), 2.8f, 5.9f, 1.2f),
    Draw("BM+1,+0"),
    SetR(9),
    CircleR(0, 0, Slot(7), 2.8f, 5.9f, 1.2f),
    AddR(-1),
    Repeat(2, 2),
    Draw("BM-9,-4M+16,+8"),
    Fill(-6, -1, Slot(15), Slot(7)),
    // The hitch is red in both modes; in four colours the sides drew as colour 3, the
    // hitch draws as 2.
    SetSlot(4, 2, 4),
    Draw("C={4}BM-4,-3M-13,+6BD1M+13,-6"),
    // The handle: a bar up to a loop grip, and a light red edge along it.
    Draw("C={14}BM-10,+5M+23,-39M-2,-2U2M+2,-3R4M+3,+2D2M-3,+3L3M-23,+39"),
    Draw("C={12}BL2M+23,-39"),
};

}  // namespace

constexpr Picture kWagon{"Wagon", {{1, 2}, {4, 3}, {7, 2}, {11, 1}, {12, 2}, {14, 1}, {15, 3}}, kSteps};

}  // namespace zubs::pic
