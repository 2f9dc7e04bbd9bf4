// The OCTOPUS: a light green head and body with red eyes and eight tentacles, each a
// bundle of parallel light green and green arcs.
#include "library/picture.h"

namespace zubs::pic {

namespace {

constexpr Step kSteps[] = {
    // The head's dome, open below, and the left side of the body.
    Circle(53, 35, 11, Slot(2), 5.68f, 3.74f, 1.2f),
    Circle(-15, 13, 9, Slot(2), 5.626f, 0.605f, 1.0f),
    Draw("BM-9,-1"),
    Circle(0, 1, 18, Slot(2), 5.526f, 0.075f, 0.6f),
    Repeat(1, 3),
    // The tentacles: a light green arc with green ones beside it.
    Circle(6, -8, 18, Slot(10), 3.826f, 5.505f, 1.4f),
    Circle(0, 1, 18, Slot(2), 3.826f, 5.505f, 1.4f),
    Circle(0, 1, 18, Slot(2), 4.026f, 5.305f, 1.4f),
    Circle(10, -7, 18, Slot(10), 4.026f, 4.705f, 1.4f),
    Circle(0, 1, 18, Slot(2), 4.026f, 4.605f, 1.4f),
    Circle(0, 1, 18, Slot(2), 3.726f, 4.505f, 1.4f),
    Circle(-7, 16, 18, Slot(10), 5.026f, 0.105f, 1.4f),
    Circle(1, 0, 18, Slot(2), 5.026f, 6.147f, 1.4f),
    Circle(-2, 0, 18, Slot(2), 5.426f, 5.85f, 1.4f),
    Circle(-1, -6, 18, Slot(10), 4.726f, 5.972f, 1.4f),
    Circle(1, 0, 18, Slot(2), 4.726f, 6.102f, 1.4f),
    Circle(1, 0, 18, Slot(2), 4.726f, 5.647f, 1.4f),
    // The body's right side.
    Circle(30, -1, 9, Slot(2), 2.526f, 3.575f, 1.0f),
    Draw("BM+5,-3"),
    Circle(-1, 0, 18, Slot(2), 3.526f, 4.747f, 1.5f),
    Repeat(1, 3),
    Circle(-2, -7, 18, Slot(10), 4.026f, 5.705f, 1.4f),
    Circle(0, 1, 18, Slot(2), 4.026f, 5.605f, 1.4f),
    Repeat(1, 2),
    Circle(0, 18, 18, Slot(10), 3.126f, 3.847f, 1.4f),
    Circle(1, 0, 18, Slot(2), 3.026f, 4.047f, 1.4f),
    Repeat(1, 2),
    Circle(-7, -5, 18, Slot(10), 4.726f, 5.247f, 1.4f),
    Draw("BM-3,+14"),
    Circle(2, -15, 18, Slot(2), 4.726f, 5.347f, 1.4f),
    Repeat(1, 2),
    Circle(-1, 1, 18, Slot(2), 4.726f, 5.347f, 1.4f),
    // The eyes.
    Circle(-6, 7, 2, Slot(2), kNone, kNone, 1.4f),
    Fill(0, 0, Slot(4), Slot(2)),
    Circle(-9, 0, 2, Slot(2), kNone, kNone, 1.4f),
    Fill(0, 0, Slot(4), Slot(2)),
    // The mouth.
    Draw("BM-10,+5"),
    SetR(2),
    CircleR(8, 5, Slot(2), kNone, 3.14f, 1.4f),
    AddR(1),
    Repeat(2, 2),
    Circle(6, -3, 3, Slot(2), kNone, 3.14f, 1.4f),
    Draw("bm-7,0m+1,-2r1m-1,+2bl10m-1,+3m+2,-4"),
    // The head and body. The region is open between the tentacles; it stays inside
    // because their upper arcs already have the fill colour, and a run that is all
    // fill colour does not carry the fill on.
    Fill(10, -10, Slot(10), Slot(2)),
};

}  // namespace

constexpr Picture kOctopus{"OCTOPUS", {{2, 1}, {10, 3}, {4, 2}}, kSteps};

}  // namespace zubs::pic
