// The Ring: a gold band with a white diamond on top; outlines only.
#include "library/picture.h"

namespace zubs::pic {

namespace {

constexpr Step kSteps[] = {
    Draw("BM+51,+58"),
    // The band: circles of radius 18 and 19.
    SetR(18),
    CircleR(0, 0, Slot(14), kNone, kNone, 1.0f),
    AddR(1),
    Repeat(2, 2),
    // The stone: its outline from the top of the band, its top face and two facets.
    Draw("c={15}BU20BL3M-7,-8M+3,-4Br14M+3,+4M-7,+8BL1M+1,-5BL6M+1,+5Bm-6,-7M+6,+1M+4,+0m+6,-1"),
    Circle(-8, -5, 6, Slot(15), kNone, kNone, 0.4f),
    Draw("BM-2,+2M-1,+4BR7M-1,-4"),
};

}  // namespace

constexpr Picture kRing{"Ring", {{15, 1}, {14, 3}}, kSteps};

}  // namespace zubs::pic
