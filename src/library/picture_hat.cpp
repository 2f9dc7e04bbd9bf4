// The Hat: a blue hat with a light blue brim and top, a yellow band with a brown buckle, and a
// white feather with light red barbs on the right.
#include "library/picture.h"

namespace zubs::pic {

namespace {

constexpr Step kSteps[] = {
    // the brim: two flat ellipses, open at the top where the crown stands
    Draw("BM+51,+60"),
    SetR(38),
    CircleR(0, 0, Slot(1), 1.95f, 1.19f, 0.4f),
    AddR(-1),
    Repeat(2, 2),
    // the crown's top
    Draw("BU25"),
    SetR(14),
    CircleR(0, 0, Slot(1), kNone, kNone, 0.25f),
    AddR(1),
    Repeat(2, 2),
    // the crown's sides, the band's top and bottom
    Draw("C={1}BL15M-3,+25"),
    Draw("BM+33,-25M+3,+25"),
    Circle(-18, -9, 17, Slot(1), 3.142f, 6.283f, 0.4f),
    Circle(0, 9, 18, Slot(1), 3.142f, 6.283f, 0.4f),
    // the band
    Fill(0, 0, Slot(14), Slot(1)),
    // the crown
    Fill(0, -10, Slot(1), Slot(1)),
    // a green stroke up the crown, covered at once by the crown's blue poured in at its top end
    Draw("C={2}U8"),
    Fill(0, 0, Slot(1), Slot(1)),
    // the top
    Fill(0, -6, Slot(9), Slot(1)),
    // the brim
    Fill(0, 35, Slot(9), Slot(1)),
    // the feather, tucked into the band
    Draw("C={15}BM+13,-17M-1,-4M+1,-4M+2,-5M+3,-4E4M+5,-4M+6,-2M+6,-1M-2,+4M-2,+4M-3,+4M-4,+5G4M-4,+3"
         "M-4,+3M-3,+1"),
    Fill(7, -11, Slot(15), Slot(15)),
    // its barbs, stepping down the feather
    Draw("C={12}BM+11,-12M+5,+2"),
    Draw("BM-9,+2M+5,+2"),
    Repeat(1, 4),
    // the buckle: two flat ellipses
    Draw("BM-21,+13"),
    SetR(7),
    CircleR(0, 0, Slot(6), kNone, kNone, 0.4f),
    AddR(-1),
    Repeat(2, 2),
};

}  // namespace

constexpr Picture kHat{"Hat", {{15, 3}, {6, 2}, {12, 2}, {1, 2}}, kSteps};

}  // namespace zubs::pic
