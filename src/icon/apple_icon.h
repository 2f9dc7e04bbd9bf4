// The game's icon: its own Apple picture on a transparent square, for the desktop's menus and the
// window's title bar alike.
#pragma once
#include <cstdint>
#include <vector>

namespace zubs {

// The hicolor sizes the package installs.
inline constexpr int kIconSizes[] = {16, 32, 48, 64, 128, 256, 512};

// size x size pixels as 0xAARRGGBB, row by row; alpha is 0 or 255, never between. The Apple is
// drawn once, pixel for pixel, centred on a 64 x 64 square; a multiple of 64 repeats every pixel
// (2, 4, 8 times), a smaller size takes the commonest colour of each 2 x 2, 4 x 4 or 8 x 8 block of it
// (the largest such reduction that fits, centred), so every size is a whole-number scale of the
// drawing and shows no colour the picture does not have. Sizes from 8 up; other sizes give an
// empty vector.
std::vector<uint32_t> AppleIcon(int size);

}  // namespace zubs
