// The Ice Cream: a brown waffle cone outlined in yellow, with a light magenta scoop on top of a
// white one.
#include "library/picture.h"

namespace zubs::pic {

namespace {

constexpr Step kSteps[] = {
    // the cone's left side, from its tip
    Draw("C={14}BM+50,+85M-13,-26"),
    // its right side
    Draw("BM+13,+26M+13,-26BM-37,-2"),
    // the lower scoop's five lumps over the cone
    Circle(8, 0, 4, Slot(14), 3.1416f, 6.283f, 0.75f),
    Repeat(1, 5),
    // the lower scoop's sides
    Draw("BR4M+1,-3U7M-1,-3M-1,-2M-1,-2"),
    Draw("BM-38,+17M-2,-3U7M+1,-3M+1,-2E2"),
    // the cone
    Fill(19, 37, Slot(6), Slot(14)),
    // the upper scoop: its dome and six lumps
    Circle(-1, -43, 18, Slot(14), 5.94f, 3.48f, 1.0f),
    Draw("BM-21,+6"),
    Circle(6, 0, 3, Slot(14), 3.1416f, 6.283f, 1.0f),
    Repeat(1, 6),
    // the upper scoop
    Fill(-28, -2, Slot(13), Slot(14)),
    // the lower scoop
    Fill(0, 12, Slot(15), Slot(14)),
    // a curl on the top scoop
    Circle(16, -22, 10, Slot(14), 0.5f, 3.0f, kNone),
    // the waffle: arcs about a centre up on the left, then about one up on the right, each cut to lie on
    // the brown cone
    Circle(-34, -10, 49, Slot(14), 5.146f, 5.308f, 1.0f),
    Circle(0, 0, 54, Slot(14), 5.144f, 5.428f, 1.0f),
    Circle(0, 0, 59, Slot(14), 5.142f, 5.492f, 1.0f),
    Circle(0, 0, 64, Slot(14), 5.158f, 5.356f, 1.0f),
    Circle(0, 0, 69, Slot(14), 5.156f, 5.234f, 1.0f),
    Circle(62, 0, 49, Slot(14), 4.118f, 4.28f, 1.0f),
    Circle(0, 0, 54, Slot(14), 3.996f, 4.282f, 1.0f),
    Circle(0, 0, 59, Slot(14), 3.934f, 4.284f, 1.0f),
    Circle(0, 0, 64, Slot(14), 4.068f, 4.284f, 1.0f),
    Circle(0, 0, 69, Slot(14), 4.206f, 4.27f, 1.0f),
};

}  // namespace

constexpr Picture kIceCream{"Ice Cream", {{14, 2}, {6, 1}, {15, 3}, {13, 1}}, kSteps};

}  // namespace zubs::pic
