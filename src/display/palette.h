// The colours the two graphics modes and the text mode show, as 0xRRGGBB.
#pragma once
#include <cstdint>

namespace zubs {

// The PC's standard sixteen colours.
inline constexpr uint32_t kPalette16[16] = {0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA,
                                            0xAA5500, 0xAAAAAA, 0x555555, 0x5555FF, 0x55FF55, 0x55FFFF,
                                            0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF};
// The four-colour mode's set: black, cyan, magenta and white, all bright.
inline constexpr uint32_t kPalette4[4] = {0x000000, 0x55FFFF, 0xFF55FF, 0xFFFFFF};

}  // namespace zubs
