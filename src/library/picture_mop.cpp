// The Mop: a mop with a brown handle standing in a blue puddle, its strands spread on the
// floor, beside a light grey bucket of magenta paint.
#include "library/picture.h"

namespace zubs::pic {

namespace {

constexpr Step kSteps[] = {
    // The puddle: two flat ellipses, each filled.
    Circle(49, 72, 27, Slot(1), kNone, kNone, 0.3f),
    Fill(0, 0, Slot(1), Slot(1)),
    Circle(-15, 6, 25, Slot(1), kNone, kNone, 0.3f),
    Fill(-6, 0, Slot(1), Slot(1)),
    // The collar, the handle's first edge, the knob and the second edge.
    Circle(20, -15, 4, Slot(7)),
    Draw("BM-1,-3M+21,-49"),
    Circle(3, -2, 2, Slot(7)),
    Fill(0, 0, Slot(6), Slot(7)),
    Draw("C={7}BM+2,+2M-21,+50"),
    Fill(-1, 2, Slot(15), Slot(7)),
    // The strands, hanging from the collar and spreading on the floor to both sides.
    Circle(-20, 3, 13, Slot(7), 4.712f, 6.283f, 0.77f),
    Circle(2, 0, 12, Slot(15), 4.712f, 6.283f, 1.0f),
    Circle(3, 0, 13, Slot(7), 4.712f, 6.283f, 1.444f),
    Circle(3, 0, 14, Slot(15), 4.712f, 6.283f, 2.0f),
    Circle(3, 0, 14, Slot(7), 4.712f, 6.283f, 2.8f),
    Circle(3, 0, 14, Slot(15), 4.712f, 6.283f, 4.67f),
    Circle(7, 0, 14, Slot(7), 3.142f, 4.712f, 4.67f),
    Circle(3, 0, 14, Slot(15), 3.142f, 4.712f, 2.8f),
    Circle(3, 0, 14, Slot(7), 3.142f, 4.712f, 2.0f),
    Circle(2, 0, 13, Slot(15), 3.142f, 4.712f, 1.444f),
    Circle(4, 0, 12, Slot(7), 3.142f, 4.712f, 1.0f),
    Circle(1, 0, 12, Slot(15), 3.142f, 4.712f, 0.75f),
    Fill(-14, -9, Slot(6), Slot(7)),
    // The bucket: the back of its rim (an arc over the top, so that the paint fills the whole
    // opening and only a sliver of the inside wall stays black), the front of the rim, its bottom
    // and its sides; then the body inside the bottom and above it, and the paint.
    Draw("BM+28,-1"),
    SetR(13),
    CircleR(0, 4, Slot(7), 5.68f, 3.75f, 0.3f),
    AddR(-1),
    CircleR(0, 4, Slot(7), 0.0f, 6.283f, 0.3f),
    Circle(0, 12, 10, Slot(7), kNone, kNone, 0.3f),
    Draw("BM-12,-12M+2,+12BR20M+2,-12"),
    Fill(-13, 12, Slot(7), Slot(7)),
    Fill(0, -8, Slot(7), Slot(7)),  // on the rim's front edge: paints nothing
    Fill(0, 2, Slot(7), Slot(7)),
    Fill(0, -3, Slot(5), Slot(7)),
};

}  // namespace

constexpr Picture kMop{"Mop", {{1, 2}, {6, 1}, {7, 3}, {15, 3}, {5, 1}}, kSteps};

}  // namespace zubs::pic
