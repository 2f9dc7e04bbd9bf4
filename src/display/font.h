// The code page 437 character images, rasterised at build time from the IBM PC fonts.
#pragma once
#include <cstdint>

namespace zubs {

// 8 x 8 cells of the graphics modes (the CGA font); bit 7 of each row byte is the left pixel.
extern const uint8_t kFont8x8[256][8];
// 8 x 16 cells of the 80 x 25 text mode (the VGA font).
extern const uint8_t kFont8x16[256][16];

}  // namespace zubs
