// The screen model: modes, pages, the text grid over the graphics pages, boxes and images.
#include "display/screen.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "display/font.h"

namespace zubs {

// Models the display in memory: two pages of one-byte colour numbers for graphics and a grid of
// character cells for text. Opening a mode resets the state that later calls share, namely the
// cursors, colours, pen and active page. Lines and boxes reach the active page through SetPixel,
// which clips, while glyphs and images write to its bytes directly. Changes that can be seen raise
// a version counter, and operations that can be refused return an Error, which ErrorMessage turns
// into text.
const char* ErrorMessage(Error e) {
  switch (e) {
    case Error::None:
      return "";
    case Error::IllegalFunctionCall:
      return "Illegal function call";
    case Error::Overflow:
      return "Overflow";
    case Error::OutOfMemory:
      return "Out of memory";
  }
  return "";
}

Screen::Screen() {
  // 0x0720 is a space (0x20) with attribute 07, colour 7 on background 0.
  text_cells_.fill(0x0720);
}

void Screen::OpenTextMode() {
  mode_ = Mode::Text;
  text_fg_ = 7;
  text_bg_ = 0;
  text_cells_.fill(0x0720);
  text_cursor_ = {};
  MarkShownChanged();
}

void Screen::OpenGraphics(Mode mode, int active, int visible) {
  // The mode must be set first, because MaxColour below reads it.
  mode_ = mode;
  if (mode != Mode::Sixteen) active = visible = 0;
  active_ = active & 1;
  visible_ = visible & 1;
  for (auto& p : pages_) p.fill(0);
  page_cursor_ = {};
  pen = {160, 100};
  current_colour = MaxColour();
  draw_scale = 0;
  text_fg_ = MaxColour();
  text_bg_ = 0;
  // Marked unconditionally: the visible page was cleared too, even when it is not the active one.
  MarkShownChanged();
}

void Screen::SelectPages(int active, int visible) {
  if (mode_ != Mode::Sixteen) return;
  // Compared before visible_ is overwritten; a change of the active page alone alters nothing on
  // view.
  if (visible_ != (visible & 1)) MarkShownChanged();
  active_ = active & 1;
  visible_ = visible & 1;
}

void Screen::ClearScreen() {
  if (mode_ == Mode::Text) {
    text_cells_.fill(static_cast<uint16_t>(((text_bg_ & 7) << 12) | ((text_fg_ & 0x0f) << 8) | 0x20));
    text_cursor_ = {};
  } else if (graphics()) {
    // One memset (in the web page, one instruction): a fill of bytes is not always made one.
    std::memset(pages_[active_].data(), 0, pages_[active_].size());
    page_cursor_[active_] = {};
    pen = {160, 100};
    draw_scale = 0;
  }
  MarkChanged();
}

void Screen::SetTextColour(int foreground, int background) {
  // In the four-colour mode 9 becomes 3; text mode keeps five bits here, but only the low four
  // reach a cell.
  text_fg_ = graphics() ? ClampColour(foreground & 0xff) : (foreground & 0x1f);
  text_bg_ = background & 0x0f;
}

int Screen::text_row() const {
  return mode_ == Mode::Text ? text_cursor_.row : page_cursor_[active_].row;
}
int Screen::text_column() const {
  return mode_ == Mode::Text ? text_cursor_.column : page_cursor_[active_].column;
}

void Screen::MoveTextCursor(int row, int column) {
  Cursor& c = mode_ == Mode::Text ? text_cursor_ : page_cursor_[active_];
  c.row = std::clamp(row, 1, kTextRows);
  c.column = std::clamp(column, 1, text_columns());
}

void Screen::AdvanceLine(Cursor& c) {
  c.column = 1;
  // The game never ends a line on the last row; the cursor stays on it rather than scroll.
  if (c.row < kTextRows) ++c.row;
}

void Screen::PutGlyph(int row, int column, uint8_t ch) {
  if (mode_ == Mode::Text) {
    text_cells_[(row - 1) * kTextColumns + (column - 1)] =
        static_cast<uint16_t>(((text_bg_ & 7) << 12) | ((text_fg_ & 0x0f) << 8) | ch);
    return;
  }
  uint8_t* page = active_data();
  const uint8_t fg = static_cast<uint8_t>(text_fg_);
  for (int r = 0; r < 8; ++r) {
    uint8_t bits = kFont8x8[ch][r];
    uint8_t* out = page + (8 * (row - 1) + r) * kWidth + 8 * (column - 1);
    // The highest bit is the leftmost pixel. Clear bits write 0, so a glyph replaces its whole 8 x
    // 8 cell.
    for (int b = 0; b < 8; ++b) out[b] = (bits & (0x80 >> b)) ? fg : 0;
  }
}

void Screen::PrintText(std::string_view bytes, bool line_end) {
  if (mode_ == Mode::None) return;
  Cursor& c = mode_ == Mode::Text ? text_cursor_ : page_cursor_[active_];
  for (unsigned char ch : bytes) {
    // Wrapping waits for the next character, so exactly 40 characters in graphics followed by a
    // line end move down one row, not two.
    if (c.column > text_columns()) AdvanceLine(c);
    PutGlyph(c.row, c.column, ch);
    ++c.column;
  }
  if (line_end) AdvanceLine(c);
  MarkChanged();
}

namespace {

// The first index in [lo, hi] at which the monotonic test holds, or hi + 1 when it never does.
template <class Test>
int64_t FirstWhere(int64_t lo, int64_t hi, Test holds) {
  // Every index tried below lo has failed and every one tried above hi has held, so lo ends on the
  // first success; an empty range returns lo unchanged.
  while (lo <= hi) {
    const int64_t mid = lo + (hi - lo) / 2;
    if (holds(mid))
      hi = mid - 1;
    else
      lo = mid + 1;
  }
  return lo;
}

}  // namespace

void Screen::DrawLine(int x0, int y0, int x1, int y1, int colour) {
  // Always walk from the left end point, so a line sets the same pixels both ways.
  if (x1 < x0 || (x1 == x0 && y1 < y0)) {
    std::swap(x0, x1);
    std::swap(y0, y1);
  }
  // Widened before subtracting, since the difference of two ints may not fit in an int.
  const int64_t dx = static_cast<int64_t>(x1) - x0;
  const int64_t dy = static_cast<int64_t>(y1) - y0;
  const int64_t ady = dy < 0 ? -dy : dy;
  const int s = dy < 0 ? -1 : 1;
  // Only the steps that land on the screen are walked: along a line both coordinates move
  // one way only, so the steps on the screen are one unbroken stretch, found by halving.
  // Each of them is placed by the same formula as in the whole walk.
  if (ady < dx) {
    // row = y0 + s * floor(i * |dy| / dx + 3/4)
    const auto row = [&](int64_t i) { return y0 + s * ((4 * i * ady + 3 * dx) / (4 * dx)); };
    // Step i lies in column x0 + i, so a line starting at x0 = -5 enters the screen at step 5.
    int64_t first = std::max<int64_t>(0, -static_cast<int64_t>(x0));
    int64_t last = std::min<int64_t>(dx, kWidth - 1 - static_cast<int64_t>(x0));
    if (s > 0) {
      // Going down, rows only grow: this finds the first step at or below the top edge, and the
      // next search the last one above the bottom edge. If no step qualifies, first ends up past
      // last and nothing is drawn.
      first = FirstWhere(first, last, [&](int64_t i) { return row(i) >= 0; });
      last = FirstWhere(first, last, [&](int64_t i) { return row(i) >= kHeight; }) - 1;
    } else {
      first = FirstWhere(first, last, [&](int64_t i) { return row(i) < kHeight; });
      last = FirstWhere(first, last, [&](int64_t i) { return row(i) < 0; }) - 1;
    }
    for (int64_t i = first; i <= last; ++i)
      SetPixel(static_cast<int>(x0 + i), static_cast<int>(row(i)), colour);
  } else if (ady == 0) {
    // Here dx is no greater than ady, so both are 0 and the line is a single point.
    SetPixel(x0, y0, colour);
  } else {
    // column = x0 + floor(j * dx / |dy| + 3/4)
    const auto column = [&](int64_t j) { return x0 + (4 * j * dx + 3 * ady) / (4 * ady); };
    // Steep lines step by row. Going up from y0 = 210, row 199 is reached at step 210 - 199 = 11.
    int64_t first = s > 0 ? -static_cast<int64_t>(y0) : static_cast<int64_t>(y0) - (kHeight - 1);
    int64_t last = s > 0 ? kHeight - 1 - static_cast<int64_t>(y0) : static_cast<int64_t>(y0);
    first = std::max<int64_t>(first, 0);
    last = std::min<int64_t>(last, ady);
    // The swap above made dx non-negative, so columns never decrease and both tests change at most
    // once.
    first = FirstWhere(first, last, [&](int64_t j) { return column(j) >= 0; });
    last = FirstWhere(first, last, [&](int64_t j) { return column(j) >= kWidth; }) - 1;
    for (int64_t j = first; j <= last; ++j)
      SetPixel(static_cast<int>(column(j)), static_cast<int>(y0 + s * j), colour);
  }
  MarkChanged();
}

Error Screen::DrawBox(Point a, Point b, int colour) {
  if (!graphics() || colour < 0) return Error::IllegalFunctionCall;
  // Tested before clamping, so 40 is drawn as the highest colour while 32768 is refused.
  if (colour > kInt16Max) return Error::Overflow;
  colour = ClampColour(colour);
  DrawLine(a.x, a.y, b.x, a.y, colour);
  DrawLine(a.x, b.y, b.x, b.y, colour);
  DrawLine(a.x, a.y, a.x, b.y, colour);
  DrawLine(b.x, a.y, b.x, b.y, colour);
  current_colour = colour;
  pen = b;
  return Error::None;
}

Error Screen::GetImage(Point a, Point b, ImageBlock& out) {
  // Both corners are checked before out is touched, so a refused call leaves the block as it was.
  if (!graphics() || !OnScreen(a.x, a.y) || !OnScreen(b.x, b.y)) return Error::IllegalFunctionCall;
  const int x0 = std::min(a.x, b.x), x1 = std::max(a.x, b.x);
  const int y0 = std::min(a.y, b.y), y1 = std::max(a.y, b.y);
  // Both corners are included: columns 10 to 17 make a width of 8.
  out.width = x1 - x0 + 1;
  out.height = y1 - y0 + 1;
  out.pixels.resize(static_cast<size_t>(out.width) * out.height);
  for (int y = y0; y <= y1; ++y)
    std::copy_n(active_data() + y * kWidth + x0, out.width, out.pixels.data() + (y - y0) * out.width);
  // The pen takes the second corner as passed, not the sorted one.
  pen = b;
  return Error::None;
}

Error Screen::PutImage(Point at, const ImageBlock& block, PutAction action) {
  if (!graphics() || block.width <= 0 || block.height <= 0 ||
      block.pixels.size() < static_cast<size_t>(block.width) * block.height)
    return Error::IllegalFunctionCall;
  // Images are not clipped: a 20-pixel-wide block fits at x = 300 but is refused at 301.
  if (at.x < 0 || at.y < 0 || at.x + block.width > kWidth || at.y + block.height > kHeight)
    return Error::IllegalFunctionCall;
  // The highest colour, 3 or 15, doubles as a bit mask. Colour 13 in the four-colour mode thus
  // becomes 1, where ClampColour would give 3.
  const uint8_t mask = static_cast<uint8_t>(MaxColour());
  for (int y = 0; y < block.height; ++y) {
    uint8_t* row = active_data() + (at.y + y) * kWidth + at.x;
    const uint8_t* src = block.pixels.data() + y * block.width;
    if (action == PutAction::Replace) {
      for (int x = 0; x < block.width; ++x) row[x] = src[x] & mask;
    } else {
      // Exclusive-or undoes itself: putting the same block twice at one place brings back pixels
      // that were within the mask.
      for (int x = 0; x < block.width; ++x) row[x] = (row[x] ^ src[x]) & mask;
    }
  }
  pen = at;
  MarkChanged();
  return Error::None;
}

}  // namespace zubs
