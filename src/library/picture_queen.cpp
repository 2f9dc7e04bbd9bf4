// The QUEEN: the bust of a queen, a yellow crown with red jewels on grey curls framing a white
// face, cyan earrings, a white neck and chest with a yellow necklace and a green pendant, a blue
// cape over her shoulders and a light cyan dress.
#include "library/picture.h"

namespace zubs::pic {

namespace {

constexpr Step kSteps[] = {
    // The hair: waves of grey on each side of the face and over the forehead, and the hairline.
    Draw("BM+47,+40C={7}"),
    SetR(11),
    CircleR(0, 0, Slot(7), 1.62f, 4.55f, 1.1f),
    AddR(1),
    Repeat(2, 8),
    Draw("BM+6,+0"),
    SetR(11),
    CircleR(0, 0, Slot(7), 4.87f, 1.52f, 1.1f),
    AddR(1),
    Repeat(2, 8),
    Draw("BM-3,+0"),
    SetR(12),
    CircleR(0, 0, Slot(7), 0.7f, 2.44f, 1.1f),
    AddR(1),
    Repeat(2, 4),
    Circle(0, -2, 10, Slot(7), 0.6f, 2.54f, 1.0f),
    // The crown, its fill and its jewels.
    Draw("BM-18,-13C={14}M+2,-12M+6,+7M+6,-8M+4,+6M+5,-6M+6,+8M+5,-7M+2,+12L36"),
    Fill(27, -2, Slot(14), Slot(14)),
    Circle(7, -13, 2, Slot(4)),
    Circle(0, 0, 1, Slot(4)),
    Circle(-11, 0, 2, Slot(4)),
    Circle(0, 0, 1, Slot(4)),
    Circle(-9, 0, 2, Slot(4)),
    Circle(0, 0, 1, Slot(4)),
    Circle(-12, 0, 2, Slot(4)),
    Circle(0, 0, 1, Slot(4)),
    // The earrings, 28 pixels apart.
    Draw("BM-26,+41"),
    Circle(28, 0, 1, Slot(3)),
    Repeat(1, 2),
    // The cheeks and the face's fill.
    Circle(-16, -9, 13, Slot(7), 2.3f, 5.0f, 1.3f),
    Circle(4, 0, 13, Slot(7), 4.4f, 0.84f, 1.3f),
    Fill(-9, -4, Slot(15), Slot(7)),
    // The mouth and the nose.
    Circle(7, 8, 8, Slot(12), 4.1f, 5.3f),
    Circle(0, -1, 8, Slot(12), 4.2f, 5.2f),
    Draw("BM+0,-5C={7}D4M-1,+1R2"),
    // The eyes, each a ring with a light blue dot filled by the string's paint command.
    Draw("BM+15,-6"),
    Circle(-11, 0, 3, Slot(7), kNone, kNone, 0.3f),
    Circle(0, 0, 1, Slot(9)),
    Draw("P={9},={9}"),
    Repeat(3, 2),
    // The dress.
    Circle(6, 38, 35, Slot(15), kNone, kNone, 0.42f),
    Fill(0, 0, Slot(11), Slot(15)),
    // The neck and the shoulders, and the trim along the cape's edge and the neckline.
    Circle(-88, -16, 81, Slot(7), 5.84f, 0.164f, 0.6f),
    Circle(176, 0, 81, Slot(7), 3.06f, 3.585f, 0.6f),
    Draw("BM-104,-10C={7}M-6,+6M-6,+6M-4,+6M-2,+4"),
    Draw("BM+50,-22M+6,+6M+6,+6M+4,+6M+2,+4"),
    Circle(-60, 0, 8, Slot(7), 3.142f, 5.661f, 1.0f),
    Circle(13, 0, 8, Slot(7), 3.764f, 5.661f, 1.0f),
    Circle(13, 0, 8, Slot(7), 3.764f, 5.661f, 1.0f),
    Circle(13, 0, 8, Slot(7), 3.764f, 5.661f, 1.0f),
    Circle(13, 0, 8, Slot(7), 3.764f, 6.283f, 1.0f),
    // Two buttons on the dress.
    Circle(-31, 14, 1, Slot(4)),
    Circle(10, 0, 1, Slot(4)),
    // The neck and chest: first black, so that the white is not stopped by the dress's white edge.
    Fill(-5, -10, Bare(0), Slot(7)),
    Fill(0, 0, Slot(15), Slot(7)),
    // The pendant and the necklace's chain.
    Circle(0, -1, 1, Slot(2)),
    Circle(-1, 0, 1, Slot(2)),
    Circle(2, 0, 1, Slot(2)),
    Circle(0, -30, 27, Slot(14), 4.15f, 5.15f, 1.9f),
    // The face once more from its upper corner (already white: this paints nothing), then the cape.
    Fill(-10, -10, Slot(15), Slot(7)),
    Fill(-4, 35, Slot(1), Slot(7)),
    Fill(28, 0, Slot(1), Slot(7)),
};

}  // namespace

constexpr Picture kQueen{
    " QUEEN", {{1, 2}, {4, 3}, {7, 2}, {9, 2}, {11, 1}, {12, 2}, {14, 1}, {15, 3}}, kSteps};

}  // namespace zubs::pic
