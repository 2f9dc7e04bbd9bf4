// The Umbrella: an open canopy of four panels (red, light cyan, light magenta, light blue)
// with a light green outline and scalloped hem, a shaft with a tip and a hooked handle.
#include "library/picture.h"

namespace zubs::pic {

namespace {

constexpr Step kSteps[] = {
    // The canopy's dome and the two ribs, a tall narrow arc meeting the dome at its top.
    Circle(51, 52, 30, Slot(10), 0.25f, 2.89f, 1.0f),
    Circle(0, 4, 34, Slot(10), 0.28f, 2.89f, 2.2f),
    // The shaft, from the tip above the dome down to the handle, two pixels wide below
    // the canopy; it parts the two middle panels.
    Draw("BU40D60R1U25"),
    // The hem: four scallops, right to left.
    Circle(20, -5, 8, Slot(10), 3.14f, 6.28f, 0.4f),
    Circle(-15, 2, 8, Slot(10), 3.14f, 6.28f, 0.4f),
    Circle(-13, 0, 8, Slot(10), 3.14f, 6.28f, 0.4f),
    Circle(-13, -2, 8, Slot(10), 3.14f, 6.28f, 0.4f),
    // The hook, two arcs side by side from the shaft's foot round underneath.
    Draw("BM+17,+32"),
    Circle(-1, 0, 5, Slot(10), 2.82f, 0.2f, 1.0f),
    Repeat(1, 2),
    // The panels, left to right.
    Fill(-19, -30, Slot(4), Slot(10)),
    Fill(18, 0, Slot(11), Slot(10)),
    Fill(15, 0, Slot(13), Slot(10)),
    Fill(15, 0, Slot(9), Slot(10)),
};

}  // namespace

constexpr Picture kUmbrella{"Umbrella", {{4, 2}, {9, 3}, {10, 1}, {11, 3}, {13, 2}}, kSteps};

}  // namespace zubs::pic
