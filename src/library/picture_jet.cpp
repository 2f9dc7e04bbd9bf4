// The JET: a jet flying to the right, light magenta fuselage and fin, light blue wings,
// a light grey outline and canopy and a bright white exhaust stroke.
#include "library/picture.h"

namespace zubs::pic {

namespace {

constexpr Step kSteps[] = {
    // The only scale command of the library; lengths stay 1:1, but DrawScale is left at 4.
    Draw("S4"),
    Circle(18, 55, 4, Slot(7), kNone, kNone, 3.3f),
    Circle(0, 0, 1, Slot(7), kNone, kNone, 1.8f),
    // No C: the fuselage's top line takes the exhaust's colour.
    Draw("BM+14,-6M+25,-0"),
    Circle(-44, 0, 75, Slot(7), 5.38f, 6.16f, 0.17f),
    Draw("BM+66,-1M+10,+2"),
    Circle(-20, 0, 10, Slot(7), 0.28f, 3.148f, 0.6f),
    Circle(-1, 5, 4, Slot(7), 2.08f, 4.148f, 0.6f),
    Circle(1, -12, 14, Slot(7), 3.78f, 5.648f, 0.6f),
    Draw("BM-12,+12M-34,+14BM+34,-14M-34,+2L4BR4M-8,+13M+8,+0bM-2,-19M-4,-11M+8,-0M+9,+11m-12,+0"
         "BM+26,+9M+13,-1"),
    Draw("BM-15,-11M-17,-7M-2,+0bm-9,+10m+2,-1bd10m-2,-1"),
    Fill(15, 0, Slot(9), Slot(7)),
    Fill(0, -13, Slot(9), Slot(7)),
    Fill(0, 7, Slot(13), Slot(7)),
    Fill(-10, -5, Slot(13), Slot(7)),
    Draw("c={15}bm-7,+5m-6,+1d2m+6,+1"),
};

}  // namespace

constexpr Picture kJet{"JET", {{7, 3}, {9, 2}, {13, 1}}, kSteps};

}  // namespace zubs::pic
