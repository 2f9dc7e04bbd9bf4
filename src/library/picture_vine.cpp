// The Vine: a brown stem curling from its thick end at the lower right, along the bottom,
// up the left and over the top into a curl, with five light green leaves outlined in green.
#include "library/picture.h"

namespace zubs::pic {

namespace {

constexpr Step kSteps[] = {
    Draw("BM+49,+82"),
    // The stem: along the bottom, up the left, over the top, each a pair of arcs.
    Circle(6, -5, 30, Slot(6), 4.5f, 5.8f, 0.255f),
    Circle(0, -1, 30, Slot(6), 4.5f, 5.8f, 0.255f),
    Circle(11, -26, 45, Slot(6), 2.75f, 4.45f, 0.8f),
    Circle(1, 0, 45, Slot(6), 2.75f, 4.45f, 0.8f),
    Circle(-17, -10, 26, Slot(6), 1.0f, 2.85f, 0.77f),
    Circle(0, 1, 26, Slot(6), 1.0f, 2.85f, 0.77f),
    Circle(0, -1, 26, Slot(6), 0.0f, 1.1f, 0.77f),
    Circle(1, 0, 26, Slot(6), 0.0f, 1.1f, 0.77f),
    // The curl at the end.
    Circle(16, 0, 9, Slot(6), 3.14f, 6.28f, 0.9f),
    Circle(-4, 0, 5, Slot(6), 0.0f, 3.14f, 1.0f),
    Circle(2, 0, 3, Slot(6), 3.14f, 6.28f, 1.0f),
    // The thick end.
    Draw("BM+15,+39M+4,-2R1D4M-1,+1L4U3"),
    Fill(3, 1, Slot(6), Slot(6)),
    // The leaves.
    Circle(-46, -48, 11, Slot(2), 5.622f, 1.107f, 1.0f),
    Circle(14, -3, 11, Slot(2), 2.481f, 4.249f, 1.0f),
    Circle(32, 0, 12, Slot(2), 1.488f, 3.225f, 1.0f),
    Circle(-11, -11, 12, Slot(2), 4.629f, 0.083f, 1.0f),
    Circle(-52, 10, 8, Slot(2), 3.927f, 5.588f, 1.0f),
    Circle(0, 11, 8, Slot(2), 0.785f, 2.447f, 1.0f),
    Circle(-1, 28, 11, Slot(2), 4.622f, 0.091f, 1.0f),
    Circle(10, 10, 11, Slot(2), 1.48f, 3.232f, 1.0f),
    Circle(45, -2, 16, Slot(2), 1.831f, 3.605f, 1.0f),
    Circle(-18, -8, 16, Slot(2), 4.973f, 0.464f, 1.0f),
    Fill(-12, -34, Slot(10), Slot(2)),
    Fill(34, -8, Slot(10), Slot(2)),
    Fill(-61, 8, Slot(10), Slot(2)),
    Fill(9, 37, Slot(10), Slot(2)),
    Fill(37, -1, Slot(10), Slot(2)),
};

}  // namespace

constexpr Picture kVine{"Vine", {{2, 1}, {10, 3}, {6, 2}}, kSteps};

}  // namespace zubs::pic
