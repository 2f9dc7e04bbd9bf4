// The XYLOPHONE: a frame of two yellow rails outlined in red, each shown by its top, front
// and inner side, six bars of growing length in six colours lying across it, and a mallet.
#include "library/picture.h"

namespace zubs::pic {

namespace {

constexpr Step kSteps[] = {
    // The left rail: top, front end, inner side, each outlined and filled on its own.
    Draw("C={4}BM+58,+25R4M-39,+46L4M+39,-46"),
    Fill(-17, 23, Slot(14), Slot(4)),
    Draw("C={4}BM-22,+23D4R4U4"),
    Fill(-2, 2, Slot(14), Slot(4)),
    Draw("C={4}BM+2,+2M+39,-46U4"),
    Fill(-19, 25, Slot(14), Slot(4)),
    // The right rail leans out more than the left, so that the frame widens to the back
    // where the bars are longest.
    Draw("C={4}BM+36,-25R4M-51,+46L4M+51,-46"),
    Fill(-24, 23, Slot(14), Slot(4)),
    Draw("C={4}BM-27,+23D4R4U4"),
    Fill(-2, 2, Slot(14), Slot(4)),
    Draw("C={4}BM+2,+2M+51,-46U4"),
    Fill(-26, 25, Slot(14), Slot(4)),
    // The bars, front to back, each 6 right and 7 up of the one before and a pixel longer;
    // they overhang the rails at both ends.
    Draw("C1BM-40,+18M+26,+0M+3,-4M-26,+0M-3,+4BM+13,-2P1,1"),
    Draw("C={2}BM-7,-5M+27,+0M+3,-4M-27,+0M-3,+4"),
    Fill(13, -2, Slot(2), Slot(2)),
    Draw("C={3}BM-7,-5M+28,+0M+3,-4M-28,+0M-3,+4"),
    Fill(14, -2, Slot(3), Slot(3)),
    Draw("C={5}BM-8,-5M+29,+0M+3,-4M-29,+0M-3,+4"),
    Fill(14, -2, Slot(5), Slot(5)),
    Draw("C={7}BM-8,-5M+30,+0M+3,-4M-30,+0M-3,+4"),
    Fill(15, -2, Slot(7), Slot(7)),
    Draw("C={9}BM-9,-5M+31,+0M+3,-4M-31,+0M-3,+4"),
    Fill(15, -2, Slot(9), Slot(9)),
    // The pins that hold each bar on the rails.
    Draw("C0BM-37,+35R1BM+9,+0R1BM-5,-7R1BM+11,+0R1BM-7,-7R1BM+13,+0R1BM-9,-7R1BM+14,+0R1BM-11,-7R1BM+17,+0R1"
         "BM-13,-7R1BM+19,+0R1"),
    // The mallet: a thin stick and a round head.
    Draw("C={4}BM-13,+39M+17,-15R1M-17,+15L1"),
    Circle(17, -17, 2, Slot(13)),
    Fill(0, 0, Slot(13), Slot(13)),
};

}  // namespace

constexpr Picture kXylophone{"XYLOPHONE", {{3, 1}, {4, 3}, {5, 2}, {7, 1}, {9, 2}, {13, 2}, {14, 3}}, kSteps};

}  // namespace zubs::pic
