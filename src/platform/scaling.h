// The geometry of showing a 320 x 200 (or 640 x 400) picture in a 4:3 area of a window:
// the default window size, the centred 4:3 rectangle, and the scaling of the picture's
// pixels into the window's, done for the changed part of the picture only.
#pragma once
#include <cstdint>
#include <vector>

namespace zubs::scaling {

struct Rect {
  int x = 0, y = 0, w = 0, h = 0;
  friend bool operator==(const Rect&, const Rect&) = default;
};

// The default window: 320k x 240k (each pixel k wide and 1.2k tall) with the largest k that
// leaves room for a window frame inside the usable display area. A display too small even
// for 320 x 240 gets the largest 4:3 window that fits in it whole.
Rect DefaultWindowSize(int usable_w, int usable_h);

// The smallest size the window may be made: 320 x 240, or the default window when that is
// smaller (a display too small for it).
Rect MinimumWindowSize(int usable_w, int usable_h);

// The largest 4:3 rectangle centred in an output of out_w x out_h pixels (black borders
// fill the rest).
Rect FourThreeArea(int out_w, int out_h);

// Where each of dst output pixels along one axis takes its colour from src pixels. A whole
// multiple is plain nearest sampling. Otherwise every pixel is first repeated k times, k the
// smallest whole number with src * k >= dst, and that is sampled linearly down to dst: every
// source pixel then covers the same width, and only the pixels on a boundary mix their two
// neighbours, so the picture stays sharp and no row comes out taller than the next.
struct AxisMap {
  std::vector<uint16_t> first;   // the source pixel
  std::vector<uint16_t> second;  // the one mixed in (== first when none is)
  std::vector<uint8_t> weight;   // of second, in 256ths (0 when none is)
  // For each source pixel s (and one past the last): the first output pixel whose second,
  // and the first whose first, is s or later.
  std::vector<int> from_second, from_first;
  int size() const { return static_cast<int>(first.size()); }
  // The output range [lo, hi) whose pixels take any colour from source range [s0, s1).
  void Covering(int s0, int s1, int& lo, int& hi) const;
};
AxisMap MapAxis(int src, int dst);

// Brings the kept picture (width pixels a row) up to the new one within the rectangle `within`
// and lists where they differed as rectangles of the picture: each row's changed pixels in
// spans, two spans closer than kSpanGap unchanged pixels taken as one, and a span the same as
// the row above's added to its rectangle. A moving picture changes only along its edges, so
// in a large window most of the box around the change need not be scaled or sent again.
inline constexpr int kSpanGap = 8;
void TakeChanges(const uint32_t* picture, uint32_t* kept, int width, const Rect& within,
                 std::vector<Rect>& changed);

// Joins rectangles of a picture into fewer, larger ones where the pixels that adds cost less
// than the puts it saves: each sends (and the display server takes) a rectangle at a fixed
// cost besides its pixels. In row order, a rectangle joins the one before it when the box
// around both then holds no more than put_cost pixels, for each rectangle the box has taken in,
// beyond the rectangles' own. The rectangles must not overlap.
void FewerRects(std::vector<Rect>& rects, int64_t put_cost);

// Scales a picture of 0x00RRGGBB pixels into a 32-bit destination of the same layout.
class Scaler {
 public:
  // The picture is src_w x src_h; it goes to the area (x, y, w, h) of the destination.
  void Plan(int src_w, int src_h, const Rect& area);
  const Rect& area() const { return area_; }
  // Scales the picture's rectangle [sx0, sx1) x [sy0, sy1) into the destination; gives the
  // destination rectangle written.
  Rect Scale(const uint32_t* src, int sx0, int sy0, int sx1, int sy1, uint32_t* dst, int dst_pitch_bytes);

 private:
  void ScaleLine(const uint32_t* src_row, int lo, int hi, uint32_t* out) const;

  int src_w_ = 0, src_h_ = 0;
  Rect area_;
  AxisMap x_, y_;
  std::vector<uint32_t> line_a_, line_b_;  // source rows scaled across, for the mixed rows
};

}  // namespace zubs::scaling
