// The Lock: a padlock seen from the front left, a blue front with a keyhole, a brown and magenta
// left side, and a light red shackle standing on the body.
#include "library/picture.h"

namespace zubs::pic {

namespace {

constexpr Step kSteps[] = {
    Circle(55, 68, 19, Slot(14), 2.95f, 6.25f, 1.0f),
    Circle(-9, -3, 19, Slot(14), 2.95f, 4.75f, 1.0f),
    Draw("BM-10,+2U20R38D21BM-38,-21M-9,-3D17BD5M+9,+3"
         "BM+1,-45D22BM+5,-20D20BR18U20BM+5,-2D22"),
    Circle(-14, -20, 9, Slot(14), kNone, 3.1f, 1.0f),
    Circle(0, -2, 14, Slot(14), kNone, 3.14f, 1.0f),
    Circle(4, 36, 4, Slot(14), 5.5f, 4.2f),
    Draw("BM-2,+3M-1,+5R6M-1,-5"),
    Fill(-10, 1, Bare(1), Slot(14)),
    Fill(-15, 0, Slot(6), Slot(14)),
    Fill(0, 12, Slot(5), Slot(14)),
    Draw("C={14}BM+5,-30R5BR18R5"),
    Fill(-2, -2, Slot(12), Slot(14)),
};

}  // namespace

constexpr Picture kLock{"Lock", {{12, 2}, {14, 3}, {6, 2}}, kSteps};

}  // namespace zubs::pic
