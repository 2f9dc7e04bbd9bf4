// zubs-icon: the game's own Apple as a square icon with a transparent background, for the web
// page's manifest and favicon (and any desktop icon). The Apple is drawn by the game's picture
// routine in the sixteen-colour mode, cut out along its extent and scaled to SIZE x SIZE with
// the screen's 4:3 shape (each pixel 1.2 times as tall as wide), every pixel a sharp block.
// usage: zubs-icon SIZE OUT.png
#include <png.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "common/globals.h"
#include "common/png_writer.h"
#include "library/library.h"
#include "platform/headless/headless_platform.h"

namespace {

bool WriteRgba(const std::string& path, const std::vector<uint32_t>& argb, int size) {
  FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return false;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  if (!png || !info || setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    std::fclose(f);
    return false;
  }
  png_init_io(png, f);
  png_set_IHDR(png, info, size, size, 8, PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  std::vector<png_byte> row(static_cast<size_t>(size) * 4);
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      const uint32_t v = argb[static_cast<size_t>(y) * size + x];
      row[x * 4 + 0] = static_cast<png_byte>(v >> 16);
      row[x * 4 + 1] = static_cast<png_byte>(v >> 8);
      row[x * 4 + 2] = static_cast<png_byte>(v);
      row[x * 4 + 3] = static_cast<png_byte>(v >> 24);
    }
    png_write_row(png, row.data());
  }
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return std::fclose(f) == 0;
}

}  // namespace

int main(int argc, char** argv) {
  const int size = argc == 3 ? std::atoi(argv[1]) : 0;
  if (size < 16 || size > 4096) {
    std::fprintf(stderr, "usage: zubs-icon SIZE OUT.png   (SIZE 16..4096)\n");
    return 2;
  }
  zubs::HeadlessPlatform platform;
  zubs::Machine m(platform);
  zubs::Globals g(m);
  g.FourColourMode = 0;
  m.OpenGraphics(zubs::Mode::Sixteen);
  g.SuppressLabel = 1;
  m.Draw("BM110,50");
  g.CurrentLetter = 1;
  zubs::DrawPicture(g, 1);
  const uint8_t* page = m.screen.active_data();
  const std::vector<uint32_t> rgb = zubs::PageToRgb(page, false);

  // The Apple's extent: every pixel not in the background colour 0.
  int x0 = zubs::Screen::kWidth, y0 = zubs::Screen::kHeight, x1 = -1, y1 = -1;
  for (int y = 0; y < zubs::Screen::kHeight; ++y)
    for (int x = 0; x < zubs::Screen::kWidth; ++x)
      if (page[y * zubs::Screen::kWidth + x] != 0) {
        x0 = std::min(x0, x), x1 = std::max(x1, x);
        y0 = std::min(y0, y), y1 = std::max(y1, y);
      }
  if (x1 < 0) {
    std::fprintf(stderr, "zubs-icon: the Apple drew nothing\n");
    return 1;
  }
  // Shown at 4:3 a pixel is 1.2 times as tall as wide; the Apple fills 7/8 of the square.
  const double w = x1 - x0 + 1, h = (y1 - y0 + 1) * 1.2;
  const double scale = size * 0.875 / std::max(w, h);
  const double left = (size - w * scale) / 2, top = (size - h * scale) / 2;
  std::vector<uint32_t> icon(static_cast<size_t>(size) * size, 0);
  for (int oy = 0; oy < size; ++oy) {
    for (int ox = 0; ox < size; ++ox) {
      const double sx = (ox + 0.5 - left) / scale, sy = (oy + 0.5 - top) / (scale * 1.2);
      if (sx < 0 || sy < 0 || sx >= x1 - x0 + 1 || sy >= y1 - y0 + 1) continue;
      const int px = x0 + static_cast<int>(sx), py = y0 + static_cast<int>(sy);
      if (page[py * zubs::Screen::kWidth + px] == 0) continue;  // the background stays clear
      icon[static_cast<size_t>(oy) * size + ox] = 0xFF000000u | rgb[py * zubs::Screen::kWidth + px];
    }
  }
  if (!WriteRgba(argv[2], icon, size)) {
    std::fprintf(stderr, "zubs-icon: cannot write %s\n", argv[2]);
    return 1;
  }
  return 0;
}
