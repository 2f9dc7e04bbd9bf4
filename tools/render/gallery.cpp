// Contact sheets of the pictures and glyphs, drawn with the game's own routines.
#include "render/gallery.h"

#include <vector>

#include "common/globals.h"
#include "display/frame.h"
#include "library/library.h"
#include "platform/headless/headless_platform.h"
#include "png/png_writer.h"

namespace zubs {
namespace {

struct Sheet {
  int width, height;
  std::vector<uint32_t> rgb;
  Sheet(int w, int h) : width(w), height(h), rgb(static_cast<size_t>(w) * h, 0x202020) {}
  // Copies the crop (x0, y0, w, h) of a page into the sheet at (dx, dy).
  void Blit(const std::vector<uint32_t>& page, int x0, int y0, int w, int h, int dx, int dy) {
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) rgb[(dy + y) * width + dx + x] = page[(y0 + y) * Screen::kWidth + x0 + x];
  }
};

std::string GlyphPath(const std::string& path) {
  const size_t dot = path.rfind(".png");
  return dot == std::string::npos ? path + "-glyphs" : path.substr(0, dot) + "-glyphs.png";
}

}  // namespace

bool WriteGalleries(const std::string& path, int scale, std::string* error) {
  HeadlessPlatform platform;
  Machine m(platform);
  Globals g(m);

  // Pictures: each drawn at (110,50) with its word at row 4, column 18, in both modes.
  constexpr int kCellW = 120, kCellH = 136, kGap = 4, kColumns = 4;
  const int pair_w = 2 * kCellW + kGap;
  Sheet pictures(kColumns * (pair_w + 3 * kGap) + kGap, 7 * (kCellH + kGap) + kGap);
  for (int letter = 1; letter <= 26; ++letter) {
    for (int mode = 0; mode < 2; ++mode) {
      g.OpenDisplay(mode == 1);
      g.SuppressLabel = 0;
      g.LabelRow = 4, g.LabelColumn = 18;
      m.Draw("BM110,50");
      g.CurrentLetter = static_cast<int16_t>(letter);
      DrawPicture(g, letter);
      const auto rgb = PageToRgb(m.screen.active_data(), mode == 1);
      const int col = (letter - 1) % kColumns, row = (letter - 1) / kColumns;
      pictures.Blit(rgb, 100, 20, kCellW, kCellH, kGap + col * (pair_w + 3 * kGap) + mode * (kCellW + kGap),
                    kGap + row * (kCellH + kGap));
    }
  }
  if (!WritePng(path, pictures.rgb.data(), pictures.width, pictures.height, scale, error)) return false;

  // Glyphs: the capital and the small letter on medium guide lines, as the reward screen shows them.
  constexpr int kGlyphW = 160, kGlyphH = 122, kGlyphColumns = 6;
  Sheet glyphs(kGlyphColumns * (kGlyphW + kGap) + kGap, 5 * (kGlyphH + kGap) + kGap);
  for (int letter = 1; letter <= 26; ++letter) {
    g.OpenDisplay(false);
    m.Draw("BM162,115");
    DrawWritingLinesMedium(g);
    g.CurrentLetter = static_cast<int16_t>(letter);
    m.Draw("BM133,115");
    DrawUpperGlyph(g);
    m.Draw("BM188,115");
    DrawLowerGlyph(g);
    const auto rgb = PageToRgb(m.screen.active_data(), false);
    const int col = (letter - 1) % kGlyphColumns, row = (letter - 1) / kGlyphColumns;
    glyphs.Blit(rgb, 80, 60, kGlyphW, kGlyphH, kGap + col * (kGlyphW + kGap), kGap + row * (kGlyphH + kGap));
  }
  return WritePng(GlyphPath(path), glyphs.rgb.data(), glyphs.width, glyphs.height, scale, error);
}

}  // namespace zubs
