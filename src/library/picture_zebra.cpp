// The Zebra: the head and neck of a zebra facing left, white with a light grey outline,
// black stripes on the face, neck, mane and ear.
#include "library/picture.h"

namespace zubs::pic {

namespace {

constexpr Step kSteps[] = {
    // The outline in light grey, from the throat round the jaw and the muzzle.
    Draw("C={7}BM+42,+52"),
    Circle(-13, -11, 21, Slot(7), 4.712f, 5.74f, 1.4f),
    Circle(-4, 14, 7.5f, Slot(7), 1.9f, 5.2f, 1.2f),
    // The face, the two ears and the top of the head.
    Draw("BM-3,-8M+2,-11M+4,-12"),
    Circle(4, -5, 7, Slot(7), 1.951f, 3.87f, 1.4f),
    Draw("BM-2,-7M+7,+11"),
    Circle(1, -2, 9, Slot(7), 0.0f, 2.521f, 1.4f),
    Draw("BM-10,+3M+17,-3"),
    // The mane and the back of the neck.
    Circle(3, 29, 33, Slot(7), 0.437f, 1.721f, 1.0f),
    Circle(9, 7, 36, Slot(7), 6.031f, 0.62f, 1.4f),
    Circle(-34, 20, 60, Slot(7), 0.184f, 1.196f, 1.0f),
    // The neck, the shoulder and the chest.
    Draw("BM+59,-11M-1,+12M-2,+12M-30,+0"),
    Draw("BM-2,-13M+8,+4M+11,+9"),
    Draw("BM-17,+0M-3,-18M-4,-20"),
    // The eye, its lid, the nostril and the mouth.
    Circle(-9, -17, 1, Slot(7), kNone, kNone, 1.0f),
    Circle(0, 1, 4, Slot(7), 0.4f, 2.7f, 1.4f),
    Circle(-11, 16, 2, Slot(7), 0.0f, 3.5f, 1.0f),
    Draw("BM-3,+7M+7,+1"),
    // The white: chest, neck and head, mane, the near ear, the far ear.
    Fill(31, 27, Slot(15), Slot(7)),
    Fill(0, -10, Slot(15), Slot(7)),
    Fill(0, -50, Slot(15), Slot(7)),
    Fill(-23, -8, Slot(15), Slot(7)),
    Fill(1, -4, Slot(15), Slot(7)),
    // The stripes, all black.
    Draw(
        "C={0}BM+15,+68M+5,-1BM-5,+2M+5,-1BM-5,+2M+5,-1BM-5,+2M+5,-1BM+6,-3M+18,-1BM-18,+2M+18,-1BM-18,+2M+18,-1BM-18,+2M+18,-1"),
    Draw("BM-20,-8M+22,-5BM-22,+6M+22,-5BM-22,+6M+22,-5BM-22,+6M+22,-5"),
    Draw("BM-33,-1M+32,-11BM-32,+12M+32,-11BM-32,+12M+32,-11BM-32,+12M+32,-11"),
    Draw("BM-33,+3M+30,-15BM-30,+16M+30,-15BM-30,+16M+30,-15BM-30,+16M+30,-15"),
    Draw("BM-31,+7M+26,-18BM-26,+19M+26,-18BM-26,+19M+26,-18BM-26,+19M+26,-18"),
    Draw("BM-27,+9M+22,-20BM-22,+21M+22,-20BM-22,+21M+22,-20BM-22,+21M+22,-20"),
    Draw("BM-24,+11M+16,-19BM-15,+19M+16,-19BM-15,+19M+16,-19BM-15,+19M+16,-19"),
    Draw("BM-32,+27M+21,-32BM-20,+32M+21,-32BM-20,+32M+21,-32BM-20,+32M+21,-32"),
    Draw("BM-25,-2M+7,-1BM+4,-1M+2,-1BM-14,+5M+17,-5"),
    Draw("BM-17,+8M+20,-5BM-20,+6M+20,-5"),
    Draw("BM-23,+12M+4,+1BM-4,+0M+5,+1"),
    Draw("BM-6,+2M+6,+2BM-6,-1M+6,+2"),
    Draw("BM-7,+2M+7,+2BM-6,-1M+6,+2"),
    Draw("BM-11,+5M+2,+0BM+2,+0M+2,+0BM-6,+1M+6,+0BM-6,+1M+6,+0BM-5,+1M+5,+0BM-4,+1M+4,+0BM-3,+2M+3,+0"),
    Draw("BM+20,-43M+0,+2BM+4,-2M+0,+4BM+4,+2M+1,-5BM+2,+6M+2,-5BM+1,+8M+3,-7BM+0,+9M+4,-6"),
    Draw("BM-2,+8M+6,-6BM-3,+8M+5,-4BM-3,+6M+6,-3BM-4,+7M+6,-3BM-4,+5M+6,-2BM-4,+6M+5,+0BM-2,+4M+3,+0"),
    Draw("BM-52,-36M+2,+0BM-2,+1M+2,+0BM+6,-2M+2,+0BM-2,+1M+4,+0"),
    // Details of the ears and of the mane at the poll.
    Draw("C={7}BM-11,+3M+2,+4BM+6,-5M+3,+4"),
    Draw("C={7}BM+5,-2M-4,+4"),
};

}  // namespace

constexpr Picture kZebra{"Zebra", {{7, 2}, {15, 3}}, kSteps};

}  // namespace zubs::pic
