// DrawCircle and FloodFill with arbitrary arguments on arbitrary pages, each checked against
// what it may touch: a circle only its bounding square, a fill only its reachable area.
#include <cmath>
#include <cstring>
#include <optional>

#include "display/draw.h"
#include "display/fill_painters.h"
#include "fuzz/fuzz_input.h"

namespace {

using zubs::Point;
using zubs::Screen;

// A circle changes pixels only to its colour, within R of its centre both ways.
ZUBS_FUZZ_CHECK void CheckCircle(const uint8_t* before, const uint8_t* after, uint8_t colour, Point c,
                                 int r) {
  for (int i = 0; i < Screen::kPixels; ++i) {
    if (after[i] == before[i]) continue;
    const int x = i % Screen::kWidth, y = i / Screen::kWidth;
    if (after[i] != colour || x < c.x - r || x > c.x + r || y < c.y - r || y > c.y + r) __builtin_trap();
  }
}

// A fill paints only pixels 4-connected to its point through pixels not of the border
// colour, and only in the fill colour. Where the fill colour was nowhere on the page no run
// can stop it early, so then it paints every one of them.
ZUBS_FUZZ_CHECK void CheckFill(const uint8_t* before, const uint8_t* after, Point q, uint8_t fill,
                               uint8_t border) {
  static uint8_t reach[Screen::kPixels];
  static int stack[Screen::kPixels];
  bool fresh = fill != border;
  for (int i = 0; i < Screen::kPixels; ++i) {
    reach[i] = 0;
    if (before[i] == fill) fresh = false;
  }
  const int q_index = q.y * Screen::kWidth + q.x;
  if (before[q_index] == border) {
    for (int i = 0; i < Screen::kPixels; ++i)
      if (after[i] != before[i]) __builtin_trap();
    return;
  }
  int top = 0;
  stack[top++] = q_index;
  reach[q_index] = 1;
  while (top > 0) {
    const int i = stack[--top];
    const int x = i % Screen::kWidth, y = i / Screen::kWidth;
    const int next[4] = {x > 0 ? i - 1 : -1, x + 1 < Screen::kWidth ? i + 1 : -1,
                         y > 0 ? i - Screen::kWidth : -1, y + 1 < Screen::kHeight ? i + Screen::kWidth : -1};
    for (int j : next) {
      if (j < 0 || reach[j] || before[j] == border) continue;
      reach[j] = 1;
      stack[top++] = j;
    }
  }
  for (int i = 0; i < Screen::kPixels; ++i) {
    if (after[i] != before[i] && (!reach[i] || after[i] != fill)) __builtin_trap();
    if (fresh && reach[i] && after[i] != fill) __builtin_trap();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace zubs;
  fuzz::Input in(data, size);
  static Screen screen;
  static Screen::Page before;
  const uint8_t flags = in.Take<uint8_t>();
  const Mode mode = flags & 1 ? Mode::Four : Mode::Sixteen;
  // Either page may be the one drawn on, shown or not.
  screen.OpenGraphics(mode, (flags >> 4) & 1, (flags >> 5) & 1);
  // A page of random strokes for the fill to find its way through.
  for (int i = 0; i < 24; ++i) {
    const int x0 = in.Take<uint16_t>() % 340 - 10, y0 = in.Take<uint16_t>() % 220 - 10;
    const int x1 = in.Take<uint16_t>() % 340 - 10, y1 = in.Take<uint16_t>() % 220 - 10;
    screen.DrawLine(x0, y0, x1, y1, screen.ClampColour(in.Take<uint8_t>() % 16));
  }
  screen.pen = {in.Take<int16_t>(), in.Take<int16_t>()};
  auto opt = [&](uint8_t bit) -> std::optional<float> {
    const float v = in.Take<float>();
    if (!(flags & bit)) return std::nullopt;
    return v;
  };
  const int dx = in.Take<int16_t>(), dy = in.Take<int16_t>();
  float radius = in.Take<float>();
  // Mostly radii that show on the screen; now and then one up to and past the 16-bit limit.
  if (std::isfinite(radius) && !(flags & 64))
    radius = std::fmod(std::fabs(radius), 400.0f) * (radius < 0 ? -1 : 1);
  const int colour = in.Take<uint16_t>() % 300;
  const auto start = opt(2), end = opt(4), aspect = opt(8);

  std::memcpy(before.data(), screen.active_data(), Screen::kPixels);
  const Point pen = screen.pen;
  if (DrawCircle(screen, dx, dy, radius, colour, start, end, aspect) == Error::None) {
    const Point c = screen.pen;
    if (c.x != pen.x + dx || c.y != pen.y + dy) __builtin_trap();
    const int r = static_cast<int>(std::nearbyint(radius));
    CheckCircle(before.data(), screen.active_data(), static_cast<uint8_t>(screen.ClampColour(colour)), c, r);
  }

  const int fx = in.Take<int16_t>() % 400, fy = in.Take<int16_t>() % 300;
  const int fill = in.Take<uint16_t>() % 300, border = in.Take<uint16_t>() % 300;
  std::memcpy(before.data(), screen.active_data(), Screen::kPixels);
  const Point fill_from = screen.pen;
  if (FloodFill(screen, fx, fy, fill, border) == Error::None &&
      Screen::OnScreen(screen.pen.x, screen.pen.y)) {
    const Point q = screen.pen;
    if (q.x != fill_from.x + fx || q.y != fill_from.y + fy) __builtin_trap();
    const auto f = static_cast<uint8_t>(screen.ClampColour(fill)),
               b = static_cast<uint8_t>(screen.ClampColour(border));
    CheckFill(before.data(), screen.active_data(), q, f, b);
    // Every build of the fill that runs here paints the same pixels.
    static Screen::Page other;
    for (FillPainter painter : kFillPainters) {
      if (!FillPainterRuns(painter)) continue;
      other = before;
      if (FillPageWith(painter, other.data(), q.x, q.y, f, b) != Error::None ||
          std::memcmp(other.data(), screen.active_data(), Screen::kPixels) != 0)
        __builtin_trap();
    }
  }
  (void)FillAtPen(screen, in.Take<uint8_t>(), in.Take<uint8_t>());
  return 0;
}
