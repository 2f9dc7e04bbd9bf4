// Every build of the area fill against a slow reference written here, pixel by pixel, on
// random pages: open rows, rows already in the fill colour (where the no-change rule stops
// the fill), pockets of random border pixels, seeds on the edges.
#include <gtest/gtest.h>

#include <cstring>
#include <deque>
#include <random>
#include <vector>

#include "display/fill_painters.h"
#include "display/screen.h"

namespace zubs {
namespace {

constexpr int kW = Screen::kWidth, kH = Screen::kHeight;
using Page = std::vector<uint8_t>;

// The fill's rules, one pixel at a time. The seed's run is painted and carried down (queued)
// and up (at once); each run carried on to the next row paints every stretch of non-border
// pixels there that has a pixel in the run's columns. A stretch queues on in the same
// direction only if painting it changed a pixel; the part of it left of the run by two or more
// columns goes back the other way if it changed, the part right of the run always does.
void ReferenceFill(Page& page, int qx, int qy, uint8_t fill, uint8_t border) {
  struct Run {
    int y, l, r, dir;
  };
  auto at = [&](int x, int y) -> uint8_t& { return page[y * kW + x]; };
  if (at(qx, qy) == border) return;
  int l = qx, r = qx;
  while (r + 1 < kW && at(r + 1, qy) != border) ++r;
  while (l - 1 >= 0 && at(l - 1, qy) != border) --l;
  for (int x = l; x <= r; ++x) at(x, qy) = fill;
  std::deque<Run> queue;
  auto carry = [&](const Run& run) {
    const int y = run.y + run.dir;
    if (y < 0 || y >= kH) return;
    int x = run.l;
    if (at(x, y) != border)
      while (x - 1 >= 0 && at(x - 1, y) != border) --x;
    for (; x <= run.r; ++x) {
      if (at(x, y) == border) continue;
      const int a = x;
      int b = a;
      while (b + 1 < kW && at(b + 1, y) != border) ++b;
      bool changed = false, left_changed = false;
      for (int i = a; i <= b; ++i) {
        changed |= at(i, y) != fill;
        left_changed |= a < run.l - 1 && i < run.l && at(i, y) != fill;
        at(i, y) = fill;
      }
      if (changed) queue.push_back({y, a, b, run.dir});
      if (left_changed) queue.push_back({y, a, run.l - 1, -run.dir});
      if (b > run.r + 1) queue.push_back({y, run.r + 1, b, -run.dir});
      x = b;
    }
  };
  queue.push_back({qy, l, r, +1});
  carry({qy, l, r, -1});
  while (!queue.empty()) {
    const Run run = queue.front();
    queue.pop_front();
    carry(run);
  }
}

// The pixels 4-connected to (qx, qy) through pixels not of the border colour.
std::vector<bool> Reach(const Page& page, int qx, int qy, uint8_t border) {
  std::vector<bool> reach(page.size());
  std::vector<int> stack{qy * kW + qx};
  reach[stack[0]] = true;
  while (!stack.empty()) {
    const int i = stack.back();
    stack.pop_back();
    const int x = i % kW, y = i / kW;
    for (int j : {x > 0 ? i - 1 : -1, x + 1 < kW ? i + 1 : -1, y > 0 ? i - kW : -1, y + 1 < kH ? i + kW : -1})
      if (j >= 0 && !reach[j] && page[j] != border) reach[j] = true, stack.push_back(j);
  }
  return reach;
}

struct Case {
  Page page;
  int qx, qy;
  uint8_t fill, border;
};

// Rows of five kinds: open and empty, open in the fill colour, open with some fill-colour
// pixels, open in the fill colour but for a few pixels in one place, and rows with border
// pixels at a random density; in bands, so that whole-width runs meet rows of every kind.
Case RandomCase(std::mt19937& rng) {
  auto pick = [&](int n) { return static_cast<int>(rng() % n); };
  Case c{Page(kW * kH), 0, 0, static_cast<uint8_t>(pick(4)), static_cast<uint8_t>(pick(4))};
  const int other = 4 + pick(12);
  int kind = 0, band = 0;
  for (int y = 0; y < kH; ++y) {
    if (band-- <= 0) {
      kind = pick(6);
      band = pick(4) == 0 ? pick(60) : pick(4);
    }
    const int density = 1 + pick(40), spot = pick(kW), spot_width = 1 + pick(8);
    for (int x = 0; x < kW; ++x) {
      uint8_t& p = c.page[y * kW + x];
      switch (kind) {
        case 0:
          p = 0;
          break;
        case 1:
          p = c.fill;
          break;
        case 2:
          p = pick(8) ? 0 : c.fill;
          break;
        case 3:
          p = x >= spot && x < spot + spot_width ? 0 : c.fill;
          break;
        default:
          p = pick(density) == 0 ? c.border : pick(3) == 0 ? c.fill : pick(2) ? 0 : other;
      }
    }
  }
  // With no border colour in an open row the row is the fill's; keep border and fill apart
  // now and then in the same colour, which turns painted pixels into border pixels.
  if (c.fill == c.border && pick(2)) c.fill = static_cast<uint8_t>(other);
  const int edge = pick(6);
  c.qx = edge == 0 ? 0 : edge == 1 ? kW - 1 : pick(kW);
  c.qy = edge == 2 ? 0 : edge == 3 ? kH - 1 : pick(kH);
  return c;
}

TEST(FillPainters, EveryPainterPaintsWhatTheReferencePaints) {
  std::mt19937 rng(12);
  for (int i = 0; i < 600; ++i) {
    const Case c = RandomCase(rng);
    Page want = c.page;
    ReferenceFill(want, c.qx, c.qy, c.fill, c.border);
    for (FillPainter painter : kFillPainters) {
      if (!FillPainterRuns(painter)) continue;
      Page got = c.page;
      ASSERT_EQ(FillPageWith(painter, got.data(), c.qx, c.qy, c.fill, c.border), Error::None);
      for (int p = 0; p < kW * kH; ++p)
        ASSERT_EQ(got[p], want[p]) << "case " << i << ", painter " << static_cast<int>(painter) << ", pixel ("
                                   << p % kW << ", " << p / kW << "), seed (" << c.qx << ", " << c.qy
                                   << "), fill " << int{c.fill} << ", border " << int{c.border};
    }
  }
}

// Where the fill colour is nowhere on the page no run can stop the fill: the reference then
// paints exactly the pixels connected to the seed, so it is a fill at all.
TEST(FillPainters, TheReferenceWithNothingInTheFillColourPaintsTheConnectedPixels) {
  std::mt19937 rng(7);
  int checked = 0;
  for (int i = 0; i < 400; ++i) {
    Case c = RandomCase(rng);
    c.fill = 15;
    if (c.border == c.fill) continue;
    for (uint8_t& p : c.page)
      if (p == c.fill) p = 0;
    Page got = c.page;
    ReferenceFill(got, c.qx, c.qy, c.fill, c.border);
    const std::vector<bool> reach = c.page[c.qy * kW + c.qx] == c.border
                                        ? std::vector<bool>(got.size())
                                        : Reach(c.page, c.qx, c.qy, c.border);
    for (int p = 0; p < kW * kH; ++p) ASSERT_EQ(got[p], reach[p] ? c.fill : c.page[p]) << "case " << i;
    ++checked;
  }
  EXPECT_GT(checked, 200);
}

// The open screen, a single border pixel at each place a step of 32 or 64 pixels can start or
// end, and the same in the fill colour: the whole-row path against the reference.
TEST(FillPainters, OneMarkedPixelAnywhereInARow) {
  for (int x : {0, 1, 31, 32, 33, 63, 64, 65, 127, 128, 255, 256, 257, 288, 318, 319})
    for (uint8_t mark : {uint8_t{1}, uint8_t{9}}) {
      Page page(kW * kH);
      page[100 * kW + x] = mark;
      page[37 * kW + (x * 7) % kW] = mark;
      Page want = page;
      ReferenceFill(want, 160, 120, 9, 1);
      for (FillPainter painter : kFillPainters) {
        if (!FillPainterRuns(painter)) continue;
        Page got = page;
        ASSERT_EQ(FillPageWith(painter, got.data(), 160, 120, 9, 1), Error::None);
        EXPECT_EQ(got, want) << "column " << x << ", mark " << int{mark} << ", painter "
                             << static_cast<int>(painter);
      }
    }
}

}  // namespace
}  // namespace zubs
