// The frame renderer: what the screen shows as 0xRRGGBB pixels, for the backends (through the
// machine) and for the tools' pictures, which must show exactly what a window shows.
#include "display/frame.h"

#include "display/font.h"
#include "display/palette.h"

namespace zubs {

void PageToRgb(const uint8_t* page, bool four_colour, uint32_t* rgb) {
  for (int i = 0; i < Screen::kPixels; ++i)
    rgb[i] = four_colour ? kPalette4[page[i] & 3] : kPalette16[page[i] & 15];
}

std::vector<uint32_t> PageToRgb(const uint8_t* page, bool four_colour) {
  std::vector<uint32_t> rgb(Screen::kPixels);
  PageToRgb(page, four_colour, rgb.data());
  return rgb;
}

void RenderFrame(const Screen& screen, const LineCursor& cursor, std::vector<uint32_t>& rgb, int& width,
                 int& height) {
  const Mode mode = screen.mode();
  if (mode == Mode::Text) {
    width = 640, height = 400;
    rgb.assign(static_cast<size_t>(width) * height, 0);
    for (int row = 1; row <= Screen::kTextRows; ++row) {
      for (int column = 1; column <= Screen::kTextColumns; ++column) {
        const uint16_t cell = screen.TextCell(row, column);
        const uint8_t ch = cell & 0xff;
        const uint32_t fg = kPalette16[(cell >> 8) & 0x0f], bg = kPalette16[(cell >> 12) & 0x07];
        for (int r = 0; r < 16; ++r) {
          uint8_t bits = kFont8x16[ch][r];
          if (cursor.shown && row == cursor.row && column == cursor.column && r >= 13 && r <= 14) bits = 0xff;
          uint32_t* out = rgb.data() + ((row - 1) * 16 + r) * width + (column - 1) * 8;
          for (int b = 0; b < 8; ++b) out[b] = (bits & (0x80 >> b)) ? fg : bg;
        }
      }
    }
    return;
  }
  if (!screen.graphics()) {
    width = height = 0;
    return;
  }
  width = Screen::kWidth, height = Screen::kHeight;
  rgb.resize(Screen::kPixels);
  const bool four = mode == Mode::Four;
  PageToRgb(screen.page_data(screen.visible_page()), four, rgb.data());
  if (cursor.shown) {
    const uint32_t c = four ? kPalette4[screen.text_colour() & 3] : kPalette16[screen.text_colour() & 15];
    const int y = (cursor.row - 1) * 8 + 7, x0 = (cursor.column - 1) * 8;
    for (int x = x0; x < x0 + 8 && x < Screen::kWidth; ++x) rgb[y * Screen::kWidth + x] = c;
  }
}

}  // namespace zubs
