// The window's geometry and the scaling of the picture into it: the default and smallest
// window, the 4:3 area, the sharpness rules, and that scaling only a changed rectangle leaves
// the window exactly as scaling the whole new picture would.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <tuple>
#include <utility>
#include <vector>

#include "platform/scaling.h"

namespace zubs::scaling {
namespace {

TEST(ScalingTest, DefaultWindowIsTheLargestFourThreeThatFits) {
  struct {
    int uw, uh, w, h;
  } cases[] = {{1920, 1440, 1600, 1200},
               {2560, 1440, 1600, 1200},
               {1920, 1080, 1280, 960},
               {1280, 1024, 960, 720},
               {1024, 768, 640, 480},
               {800, 600, 640, 480},
               {320, 240, 320, 240},
               {340, 250, 320, 240},
               // Screens smaller than 320 x 240: the window fits in them whole, at 4:3.
               {320, 200, 266, 200},
               {200, 100, 133, 100},
               {300, 240, 300, 225}};
  for (const auto& c : cases) {
    const Rect r = DefaultWindowSize(c.uw, c.uh);
    EXPECT_EQ(r.w, c.w) << c.uw << "x" << c.uh;
    EXPECT_EQ(r.h, c.h) << c.uw << "x" << c.uh;
    const Rect least = MinimumWindowSize(c.uw, c.uh);
    EXPECT_LE(least.w, r.w);
    EXPECT_LE(least.h, r.h);
    EXPECT_LE(least.w, 320);
  }
  EXPECT_EQ(MinimumWindowSize(1920, 1440), (Rect{0, 0, 320, 240}));
  EXPECT_EQ(MinimumWindowSize(320, 200), (Rect{0, 0, 266, 200}));
}

TEST(ScalingTest, FourThreeAreaIsCentred) {
  EXPECT_EQ(FourThreeArea(1600, 1200), (Rect{0, 0, 1600, 1200}));
  EXPECT_EQ(FourThreeArea(1000, 700), (Rect{33, 0, 933, 700}));
  EXPECT_EQ(FourThreeArea(1280, 1000), (Rect{0, 20, 1280, 960}));
  EXPECT_EQ(FourThreeArea(800, 800), (Rect{0, 100, 800, 600}));
  EXPECT_EQ(FourThreeArea(0, 700), (Rect{}));
}

TEST(ScalingTest, WholeMultiplesSampleThePixelUnderEachCentre) {
  for (const auto& [src, dst] : {std::pair{320, 1600}, {200, 1200}, {200, 400}, {320, 3840}, {320, 320}}) {
    const AxisMap m = MapAxis(src, dst);
    ASSERT_EQ(m.size(), dst);
    for (int i = 0; i < dst; ++i) {
      EXPECT_EQ(m.first[i], i * src / dst) << src << "->" << dst << " at " << i;
      EXPECT_EQ(m.weight[i], 0);
    }
  }
}

// Elsewhere every source pixel covers the same share of the output within a tenth of a
// pixel (plain nearest sampling is half a pixel out), and only neighbours are mixed.
TEST(ScalingTest, OtherSizesGiveEverySourcePixelTheSameShare) {
  for (const auto& [src, dst] :
       {std::pair{200, 720}, {320, 933}, {200, 700}, {640, 1600}, {200, 2880}, {320, 300}}) {
    const AxisMap m = MapAxis(src, dst);
    ASSERT_EQ(m.size(), dst);
    std::vector<double> share(static_cast<size_t>(src), 0.0);
    for (int i = 0; i < dst; ++i) {
      ASSERT_LT(m.first[i], src);
      ASSERT_TRUE(m.second[i] == m.first[i] || m.second[i] == m.first[i] + 1) << i;
      if (i > 0) {
        ASSERT_GE(m.first[i], m.first[i - 1]);
      }
      share[m.first[i]] += 1.0 - m.weight[i] / 256.0;
      share[m.second[i]] += m.weight[i] / 256.0;
    }
    const double want = static_cast<double>(dst) / src;
    // The first and last pixels also take the half pixel beyond the picture's edge.
    for (int s = 1; s + 1 < src; ++s)
      EXPECT_NEAR(share[s], want, 0.1) << src << "->" << dst << " pixel " << s;
  }
}

std::vector<uint32_t> RandomPicture(int w, int h, std::mt19937& rng) {
  static const uint32_t kColours[] = {0x000000, 0x0000AA, 0x55FF55, 0xFF5555, 0xFFFF55, 0xFFFFFF};
  std::vector<uint32_t> p(static_cast<size_t>(w) * h);
  for (auto& c : p) c = kColours[rng() % 6];
  return p;
}

// What a partial update leaves must be what a whole redraw of the new picture gives, and the
// rectangle it reports must hold every destination pixel it changed.
TEST(ScalingTest, ScalingTheChangedRectangleEqualsScalingTheWholePicture) {
  struct {
    int sw, sh, ow, oh;
  } cases[] = {{320, 200, 1600, 1200}, {320, 200, 960, 720},   {320, 200, 1000, 700},
               {640, 400, 1600, 1200}, {320, 200, 1280, 1000}, {320, 200, 266, 200}};
  std::mt19937 rng(7);
  for (const auto& c : cases) {
    const Rect area = FourThreeArea(c.ow, c.oh);
    Scaler scaler;
    scaler.Plan(c.sw, c.sh, area);
    std::vector<uint32_t> before = RandomPicture(c.sw, c.sh, rng);
    std::vector<uint32_t> partial(static_cast<size_t>(c.ow) * c.oh, 0x123456);
    scaler.Scale(before.data(), 0, 0, c.sw, c.sh, partial.data(), c.ow * 4);
    for (int round = 0; round < 20; ++round) {
      std::vector<uint32_t> after = before;
      const int x0 = static_cast<int>(rng() % c.sw), y0 = static_cast<int>(rng() % c.sh);
      const int x1 = std::min(c.sw, x0 + 1 + static_cast<int>(rng() % 90));
      const int y1 = std::min(c.sh, y0 + 1 + static_cast<int>(rng() % 40));
      for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) after[static_cast<size_t>(y) * c.sw + x] = 0xFFFFFF - (x * 7 + y * 13);
      const std::vector<uint32_t> old = partial;
      const Rect r = scaler.Scale(after.data(), x0, y0, x1, y1, partial.data(), c.ow * 4);
      std::vector<uint32_t> whole(static_cast<size_t>(c.ow) * c.oh, 0x123456);
      scaler.Scale(after.data(), 0, 0, c.sw, c.sh, whole.data(), c.ow * 4);
      ASSERT_EQ(partial, whole) << c.sw << "x" << c.sh << " in " << c.ow << "x" << c.oh << " round " << round;
      for (int y = 0; y < c.oh; ++y)
        for (int x = 0; x < c.ow; ++x)
          if (old[static_cast<size_t>(y) * c.ow + x] != partial[static_cast<size_t>(y) * c.ow + x]) {
            ASSERT_TRUE(x >= r.x && x < r.x + r.w && y >= r.y && y < r.y + r.h)
                << "(" << x << "," << y << ") changed outside the reported rectangle";
          }
      before = after;
    }
  }
}

// A sprite moving two columns a frame over a still picture, as the jet flies, with now and
// then a few scattered pixels: the spans TakeChanges lists, each scaled on its own, leave the
// window exactly as scaling the whole new picture does, in windows of every kind of ratio.
TEST(ScalingTest, ScalingTheChangedSpansEqualsScalingTheWholePicture) {
  struct {
    int sw, sh, ow, oh, rounds;
  } cases[] = {{320, 200, 960, 720, 12}, {320, 200, 1600, 1200, 12}, {320, 200, 1000, 700, 12},
               {320, 200, 333, 250, 12}, {320, 200, 3840, 2880, 4},  {640, 400, 1600, 1200, 8},
               {640, 400, 960, 720, 8},  {320, 200, 266, 200, 12},   {640, 400, 320, 240, 8}};
  std::mt19937 rng(12);
  for (const auto& c : cases) {
    const Rect area = FourThreeArea(c.ow, c.oh);
    Scaler scaler;
    scaler.Plan(c.sw, c.sh, area);
    const std::vector<uint32_t> sprite = RandomPicture(81, 33, rng);
    std::vector<uint32_t> picture = RandomPicture(c.sw, c.sh, rng);
    std::vector<uint32_t> kept = picture;
    std::vector<uint32_t> window(static_cast<size_t>(c.ow) * c.oh, 0x123456);
    scaler.Scale(picture.data(), 0, 0, c.sw, c.sh, window.data(), c.ow * 4);
    const int sy = static_cast<int>(rng() % (c.sh - 33));
    std::vector<Rect> rects;
    for (int round = 0; round < c.rounds; ++round) {
      const int sx = 3 + 2 * round;
      for (int y = 0; y < 33; ++y)
        for (int x = 0; x < 81; ++x)
          picture[static_cast<size_t>(sy + y) * c.sw + sx + x] = sprite[y * 81 + x];
      Rect within{sx - 2, sy, 83, 33};
      if (round % 3 == 2) {
        for (int i = 0; i < 5; ++i)
          picture[static_cast<size_t>(rng() % c.sh) * c.sw + rng() % c.sw] = 0xFFFFFF - round;
        within = Rect{0, 0, c.sw, c.sh};
      }
      const std::vector<uint32_t> before = kept;
      TakeChanges(picture.data(), kept.data(), c.sw, within, rects);
      ASSERT_EQ(kept, picture) << "round " << round;
      for (size_t i = 0; i < picture.size(); ++i) {
        if (before[i] == picture[i]) continue;
        const int x = static_cast<int>(i % c.sw), y = static_cast<int>(i / c.sw);
        ASSERT_TRUE(std::any_of(
            rects.begin(), rects.end(),
            [&](const Rect& r) { return x >= r.x && x < r.x + r.w && y >= r.y && y < r.y + r.h; }))
            << "(" << x << "," << y << ") changed in no span listed, round " << round;
      }
      for (const Rect& r : rects)
        scaler.Scale(picture.data(), r.x, r.y, r.x + r.w, r.y + r.h, window.data(), c.ow * 4);
      std::vector<uint32_t> whole(static_cast<size_t>(c.ow) * c.oh, 0x123456);
      scaler.Scale(picture.data(), 0, 0, c.sw, c.sh, whole.data(), c.ow * 4);
      ASSERT_EQ(window, whole) << c.sw << "x" << c.sh << " in " << c.ow << "x" << c.oh << " round " << round;
    }
  }
}

// Changed pixels closer than kSpanGap share a span; a span like the one above it joins its
// rectangle; anything else starts one of its own.
TEST(ScalingTest, ChangesAreListedInSpansJoinedDownwards) {
  struct Case {
    std::vector<std::pair<int, int>> changed;  // (x, y) in a 40 x 4 picture
    std::vector<Rect> rects;
  } cases[] = {
      {{}, {}},
      {{{5, 1}}, {{5, 1, 1, 1}}},
      {{{5, 0}, {6 + kSpanGap, 0}}, {{5, 0, 1, 1}, {6 + kSpanGap, 0, 1, 1}}},
      {{{5, 0}, {5 + kSpanGap, 0}}, {{5, 0, kSpanGap + 1, 1}}},
      {{{2, 0}, {3, 0}, {2, 1}, {3, 1}, {2, 2}}, {{2, 0, 2, 2}, {2, 2, 1, 1}}},
      {{{2, 0}, {30, 0}, {2, 1}, {30, 1}, {30, 2}, {39, 3}}, {{2, 0, 1, 2}, {30, 0, 1, 3}, {39, 3, 1, 1}}},
      {{{0, 0}, {39, 0}, {0, 2}}, {{0, 0, 1, 1}, {39, 0, 1, 1}, {0, 2, 1, 1}}},
  };
  for (const Case& c : cases) {
    std::vector<uint32_t> kept(40 * 4, 7), picture = kept;
    for (const auto& [x, y] : c.changed) picture[y * 40 + x] = 9;
    std::vector<Rect> rects;
    TakeChanges(picture.data(), kept.data(), 40, Rect{0, 0, 40, 4}, rects);
    EXPECT_EQ(kept, picture);
    auto by_place = [](const Rect& a, const Rect& b) { return std::tie(a.y, a.x) < std::tie(b.y, b.x); };
    std::sort(rects.begin(), rects.end(), by_place);
    std::vector<Rect> want = c.rects;
    std::sort(want.begin(), want.end(), by_place);
    ASSERT_EQ(rects.size(), want.size()) << c.changed.size() << " changed";
    for (size_t i = 0; i < want.size(); ++i) {
      EXPECT_EQ(rects[i], want[i]) << "rect " << i << ": " << rects[i].x << "," << rects[i].y << " "
                                   << rects[i].w << "x" << rects[i].h;
    }
  }
  // Nothing outside the rectangle given is looked at or taken.
  std::vector<uint32_t> kept(40 * 4, 7), picture(40 * 4, 9);
  std::vector<Rect> rects;
  TakeChanges(picture.data(), kept.data(), 40, Rect{10, 1, 5, 2}, rects);
  ASSERT_EQ(rects.size(), 1u);
  EXPECT_EQ(rects[0], (Rect{10, 1, 5, 2}));
  EXPECT_EQ(std::count(kept.begin(), kept.end(), 9u), 10);
}

// Rectangles close together go as one where the pixels added cost less than the puts saved;
// whatever is joined, every pixel of the rectangles given stays covered.
TEST(ScalingTest, FewerRectsJoinsWhatCostsLessThanAPut) {
  struct Case {
    std::vector<Rect> given;
    int64_t put_cost;
    std::vector<Rect> want;
  } cases[] = {
      {{}, 100, {}},
      {{{5, 1, 3, 1}}, 100, {{5, 1, 3, 1}}},
      // Rows of one sprite, one under the other: one rectangle, at any cost of a put.
      {{{10, 0, 8, 1}, {10, 1, 8, 1}, {10, 2, 8, 1}}, 1, {{10, 0, 8, 3}}},
      // Side by side with a gap of 4: joined when 4 pixels cost less than a put.
      {{{0, 0, 2, 1}, {6, 0, 2, 1}}, 4, {{0, 0, 8, 1}}},
      {{{0, 0, 2, 1}, {6, 0, 2, 1}}, 3, {{0, 0, 2, 1}, {6, 0, 2, 1}}},
      // Far apart (a letter at the bottom, the jet at the top): each on its own.
      {{{200, 190, 8, 8}, {0, 0, 80, 30}}, 100, {{0, 0, 80, 30}, {200, 190, 8, 8}}},
      // Each rectangle taken in allows one put's worth more: the third joins the first two
      // (6 pixels added for two puts saved) when a put costs 3 pixels, not when it costs 2.
      {{{0, 0, 1, 1}, {3, 0, 1, 1}, {0, 2, 4, 1}}, 3, {{0, 0, 4, 3}}},
      {{{0, 0, 1, 1}, {3, 0, 1, 1}, {0, 2, 4, 1}}, 2, {{0, 0, 4, 1}, {0, 2, 4, 1}}},
  };
  for (const Case& c : cases) {
    std::vector<Rect> rects = c.given;
    FewerRects(rects, c.put_cost);
    ASSERT_EQ(rects.size(), c.want.size()) << c.given.size() << " given, put " << c.put_cost;
    for (size_t i = 0; i < rects.size(); ++i)
      EXPECT_EQ(rects[i], c.want[i]) << "rect " << i << ": " << rects[i].x << "," << rects[i].y << " "
                                     << rects[i].w << "x" << rects[i].h;
    for (const Rect& g : c.given)
      EXPECT_TRUE(std::any_of(rects.begin(), rects.end(),
                              [&](const Rect& r) {
                                return g.x >= r.x && g.y >= r.y && g.x + g.w <= r.x + r.w &&
                                       g.y + g.h <= r.y + r.h;
                              }))
          << g.x << "," << g.y << " no longer covered";
  }
}

// The borders beside the 4:3 area are never written.
TEST(ScalingTest, NothingOutsideTheAreaIsWritten) {
  std::mt19937 rng(3);
  const std::vector<uint32_t> picture = RandomPicture(320, 200, rng);
  std::vector<uint32_t> out(1000 * 700, 0x123456);
  Scaler scaler;
  const Rect area = FourThreeArea(1000, 700);
  scaler.Plan(320, 200, area);
  scaler.Scale(picture.data(), 0, 0, 320, 200, out.data(), 1000 * 4);
  for (int y = 0; y < 700; ++y)
    for (int x = 0; x < 1000; ++x)
      if (x < area.x || x >= area.x + area.w) {
        ASSERT_EQ(out[static_cast<size_t>(y) * 1000 + x], 0x123456u) << x;
      }
}

}  // namespace
}  // namespace zubs::scaling
