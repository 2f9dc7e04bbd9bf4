// The frame renderer: the shown page (text or graphics) as 0xRRGGBB pixels in the mode's colours,
// with the line input's cursor where it blinks on. The machine presents it; the tools write it.
#pragma once
#include <cstdint>
#include <vector>

#include "display/screen.h"

namespace zubs {

// The line input's cursor: a bar under the cell at row, column while shown.
struct LineCursor {
  bool shown = false;
  int row = 0;
  int column = 0;
};

// A graphics page (Screen::kPixels colour numbers) in the colours of its mode.
void PageToRgb(const uint8_t* page, bool four_colour, uint32_t* rgb);
std::vector<uint32_t> PageToRgb(const uint8_t* page, bool four_colour);

// The shown page: 640 x 400 for the text mode, 320 x 200 for graphics, 0 x 0 when no mode is open.
void RenderFrame(const Screen& screen, const LineCursor& cursor, std::vector<uint32_t>& rgb, int& width,
                 int& height);

}  // namespace zubs
