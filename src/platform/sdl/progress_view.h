// The parents' page's second view, "Progress": the last 30 days' right and wrong answers of
// each letter, capital and small, as bars (a letter never asked is an empty frame), the letters
// missed most, the confusions seen most and the minutes played on each of the last 14 days,
// with the keep-progress switch and the "Forget all progress" button.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "progress/statistics.h"

namespace zubs {

// What the page draws with: text in the page's font and filled rectangles, in pixels, with the
// font's cell size.
class PagePainter {
 public:
  virtual ~PagePainter() = default;
  virtual void Text(int x, int y, std::string_view text, uint32_t rgb) = 0;
  virtual void Fill(int x, int y, int w, int h, uint32_t rgb) = 0;
  int cw = 8, lh = 16;
};

struct PageBox {
  int x = 0, y = 0, w = 0, h = 0;
  bool Holds(int px, int py) const { return px >= x && px < x + w && py >= y && py < y + h; }
};

// The view's three controls, in the order Up/Down and Tab step through them.
enum class ProgressControl { Keep, Forget, Back };
constexpr int kProgressControls = 3;

struct ProgressViewState {
  progress::Summary summary;
  bool keep_progress = true;
  int selected = 0;            // a ProgressControl
  bool forget_armed = false;   // "Forget all progress" was pressed once: the next press forgets
  std::string status;          // the line at the bottom
  bool status_ok = true;
};

// Draws the view in 80 columns from (left, top); gives back where each control is.
void DrawProgressView(PagePainter& p, int left, int top, const ProgressViewState& state,
                      PageBox (&controls)[kProgressControls]);

}  // namespace zubs
