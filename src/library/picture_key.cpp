// The Key: a red key lying to the left, its ring on the right; outlines only.
#include "library/picture.h"

namespace zubs::pic {

namespace {

constexpr Step kSteps[] = {
    Draw("BM+71,+50"),
    // The ring: ellipses of radius 12 and 8.
    SetR(12),
    CircleR(0, 0, Slot(4), kNone, kNone, 1.2f),
    AddR(-4),
    Repeat(2, 2),
    // No C: the shank and bit are drawn in the ring's colour.
    Draw("bm-10,-2l40m-1,+1d2m+1,+1r3d9r2u2r2u4r4d4r2d2r2u9l12r37"),
};

}  // namespace

constexpr Picture kKey{"Key", {{4, 2}}, kSteps};

}  // namespace zubs::pic
