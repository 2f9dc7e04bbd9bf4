// The frame renderer: what the screen shows as 0xRRGGBB pixels, for the backends (through the
// machine) and for the tools' pictures, which must show exactly what a window shows.
#include "display/frame.h"

#include <algorithm>
#include <cstring>

#include "display/font.h"
#include "display/palette.h"

namespace zubs {
namespace {

// A text cell's key in FrameKeeper: the cell, and this bit while the cursor is on it.
constexpr uint32_t kCursorBit = 1u << 16;

inline uint32_t Colour(uint8_t number, bool four_colour) {
  return four_colour ? kPalette4[number & 3] : kPalette16[number & 15];
}

uint32_t CellKey(const Screen& screen, const LineCursor& cursor, int row, int column) {
  const bool on = cursor.shown && row == cursor.row && column == cursor.column;
  return screen.TextCell(row, column) | (on ? kCursorBit : 0);
}

// One text cell, the cursor's bar under it when it is on it, into a 640-wide frame.
void DrawCell(uint32_t key, int row, int column, uint32_t* rgb) {
  const uint8_t ch = key & 0xff;
  const uint32_t fg = kPalette16[(key >> 8) & 0x0f], bg = kPalette16[(key >> 12) & 0x07];
  for (int r = 0; r < 16; ++r) {
    uint8_t bits = kFont8x16[ch][r];
    if ((key & kCursorBit) && r >= 13 && r <= 14) bits = 0xff;
    uint32_t* out = rgb + ((row - 1) * 16 + r) * 640 + (column - 1) * 8;
    for (int b = 0; b < 8; ++b) out[b] = (bits & (0x80 >> b)) ? fg : bg;
  }
}

// The graphics cursor's bar: the row it lies on (-1 for none) and its columns [x0, x1).
struct Bar {
  int y = -1, x0 = 0, x1 = 0;
};
Bar CursorBar(const LineCursor& cursor) {
  if (!cursor.shown) return {};
  Bar bar{(cursor.row - 1) * 8 + 7, (cursor.column - 1) * 8, 0};
  bar.x1 = std::min(bar.x0 + 8, Screen::kWidth);
  bar.x0 = std::max(bar.x0, 0);
  if (bar.y < 0 || bar.y >= Screen::kHeight) bar.y = -1;
  return bar;
}

// Where two rows of colour numbers first and last differ (they do somewhere), eight at a time.
int FirstDifference(const uint8_t* a, const uint8_t* b, int n) {
  int i = 0;
  for (uint64_t u, v; i + 8 <= n; i += 8) {
    std::memcpy(&u, a + i, 8);
    std::memcpy(&v, b + i, 8);
    if (u != v) break;
  }
  while (a[i] == b[i]) ++i;
  return i;
}
int EndOfDifference(const uint8_t* a, const uint8_t* b, int n) {
  int i = n;
  for (uint64_t u, v; i >= 8; i -= 8) {
    std::memcpy(&u, a + i - 8, 8);
    std::memcpy(&v, b + i - 8, 8);
    if (u != v) break;
  }
  while (a[i - 1] == b[i - 1]) --i;
  return i;
}

}  // namespace

void PageToRgb(const uint8_t* page, bool four_colour, uint32_t* rgb) {
  for (int i = 0; i < Screen::kPixels; ++i) rgb[i] = Colour(page[i], four_colour);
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
    for (int row = 1; row <= Screen::kTextRows; ++row)
      for (int column = 1; column <= Screen::kTextColumns; ++column)
        DrawCell(CellKey(screen, cursor, row, column), row, column, rgb.data());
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
  const Bar bar = CursorBar(cursor);
  if (bar.y >= 0) {
    const uint32_t c = Colour(static_cast<uint8_t>(screen.text_colour()), four);
    for (int x = bar.x0; x < bar.x1; ++x) rgb[bar.y * Screen::kWidth + x] = c;
  }
}

FrameChange FrameKeeper::Update(const Screen& screen, const LineCursor& cursor) {
  const Mode mode = screen.mode();
  if (mode != Mode::Text && !screen.graphics()) {
    mode_ = Mode::None;
    width_ = height_ = 0;
    return FrameChange{};
  }
  // A new mode is a new size or a new set of colours: nothing kept holds.
  const bool whole = mode != mode_;
  mode_ = mode;
  row_count_ = 0;
  return mode == Mode::Text ? UpdateText(screen, cursor, whole) : UpdateGraphics(screen, cursor, whole);
}

FrameChange FrameKeeper::UpdateGraphics(const Screen& screen, const LineCursor& cursor, bool whole) {
  const int w = Screen::kWidth, h = Screen::kHeight;
  if (whole) {
    width_ = w, height_ = h;
    rgb_.resize(Screen::kPixels);
    shown_.resize(Screen::kPixels);
  }
  const bool four = mode_ == Mode::Four;
  const uint8_t* page = screen.page_data(screen.visible_page());
  const Bar bar = CursorBar(cursor);
  uint8_t with_bar[Screen::kWidth];
  FrameChange change{whole, w, h, 0, 0};
  for (int y = 0; y < h; ++y) {
    const uint8_t* in = page + y * w;
    if (y == bar.y) {
      std::memcpy(with_bar, in, w);
      std::fill(with_bar + bar.x0, with_bar + bar.x1, static_cast<uint8_t>(screen.text_colour()));
      in = with_bar;
    }
    uint8_t* kept = shown_.data() + y * w;
    int a = 0, b = w;
    if (!whole) {
      if (std::memcmp(in, kept, w) == 0) continue;
      a = FirstDifference(in, kept, w);
      b = EndOfDifference(in, kept, w);
    }
    std::memcpy(kept + a, in + a, static_cast<size_t>(b - a));
    uint32_t* out = rgb_.data() + y * w;
    for (int x = a; x < b; ++x) out[x] = Colour(in[x], four);
    change.x0 = std::min(change.x0, a);
    change.x1 = std::max(change.x1, b);
    change.y0 = std::min(change.y0, y);
    change.y1 = y + 1;
    if (!whole) rows_[static_cast<size_t>(row_count_++)] = RowChange{y, a, b};
  }
  return change;
}

FrameChange FrameKeeper::UpdateText(const Screen& screen, const LineCursor& cursor, bool whole) {
  const int columns = Screen::kTextColumns, rows = Screen::kTextRows;
  if (whole) {
    width_ = 640, height_ = 400;
    rgb_.assign(static_cast<size_t>(width_) * height_, 0);
    cells_.assign(columns * rows, ~0u);  // no cell's key: every cell is drawn
  }
  FrameChange change{whole, width_, height_, 0, 0};
  for (int row = 1; row <= rows; ++row) {
    int first = columns + 1, last = 0;  // the text row's changed cells
    for (int column = 1; column <= columns; ++column) {
      const uint32_t key = CellKey(screen, cursor, row, column);
      uint32_t& kept = cells_[(row - 1) * columns + (column - 1)];
      if (key == kept) continue;
      kept = key;
      DrawCell(key, row, column, rgb_.data());
      first = std::min(first, column);
      last = column;
    }
    if (last == 0) continue;
    change.x0 = std::min(change.x0, (first - 1) * 8);
    change.x1 = std::max(change.x1, last * 8);
    change.y0 = std::min(change.y0, (row - 1) * 16);
    change.y1 = row * 16;
    if (!whole)
      for (int y = (row - 1) * 16; y < row * 16; ++y)
        rows_[static_cast<size_t>(row_count_++)] = RowChange{y, (first - 1) * 8, last * 8};
  }
  return change;
}

}  // namespace zubs
