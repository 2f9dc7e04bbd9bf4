// Circles by perimeter position, arcs with both ends included, and the run-queue fill
// with its no-change rule.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "display/draw.h"
#include "display/screen.h"

namespace zubs {
namespace {

// Opens a fresh sixteen-colour screen for each test. Many expected positions rely on the pen
// starting at (160, 100), since circles and fills take their point relative to the pen.
class CircleFillTest : public ::testing::Test {
 protected:
  void SetUp() override { screen.OpenGraphics(Mode::Sixteen); }
  // The starting corners are inside out, so the first pixel found sets all four. With no pixel
  // found they stay so and count is 0.
  struct Box {
    int x0 = 9999, y0 = 9999, x1 = -1, y1 = -1, count = 0;
  };
  // With -1 this measures pixels of any colour but 0. Background is skipped first, so asking for
  // colour 0 finds nothing.
  Box Extent(int colour = -1) const {
    Box b;
    for (int y = 0; y < Screen::kHeight; ++y)
      for (int x = 0; x < Screen::kWidth; ++x) {
        const int p = screen.Pixel(x, y);
        if (p && (colour < 0 || p == colour)) {
          b.x0 = std::min(b.x0, x), b.y0 = std::min(b.y0, y), b.x1 = std::max(b.x1, x),
          b.y1 = std::max(b.y1, y);
          ++b.count;
        }
      }
    return b;
  }
  std::vector<uint8_t> Page() const { return {screen.active_data(), screen.active_data() + Screen::kPixels}; }
  Screen screen;
  ColourMap map = IdentityColourMap();
};

TEST_F(CircleFillTest, RadiiAndAspects) {
  struct Case {
    float radius;
    std::optional<float> aspect;
    int half_width, half_height;
  };
  // F is the aspect in 256ths, and the shorter half is radius * F / 256, rounded. By default 20 *
  // 213 / 256 = 16.6 gives 17. For an aspect above 1 the width shrinks instead: 256 / 3.5 gives
  // 73, and 20 * 73 / 256 = 5.7 gives 6.
  const std::vector<Case> cases = {
      {20, std::nullopt, 20, 17},                     // default aspect: F = 213
      {20, 1.0f, 20, 20},         {20, 3.5f, 6, 20},  // swapped: F = 73
      {20, 0.4f, 20, 8},                              // F = 102
      {7.5f, 1.0f, 8, 8},                             // halves round to even
      {8.5f, 1.0f, 8, 8},
  };
  for (const Case& c : cases) {
    screen.ClearScreen();
    ASSERT_EQ(DrawCircle(screen, 0, 0, c.radius, 2, std::nullopt, std::nullopt, c.aspect), Error::None);
    const Box b = Extent();
    EXPECT_EQ(b.x0, 160 - c.half_width) << c.radius;
    EXPECT_EQ(b.x1, 160 + c.half_width) << c.radius;
    EXPECT_EQ(b.y0, 100 - c.half_height) << c.radius;
    EXPECT_EQ(b.y1, 100 + c.half_height) << c.radius;
  }
}

TEST_F(CircleFillTest, SmallestCircles) {
  ASSERT_EQ(DrawCircle(screen, 0, 0, 0, 3, std::nullopt, std::nullopt, 1.0f), Error::None);
  EXPECT_EQ(Extent().count, 1);
  EXPECT_EQ(screen.Pixel(160, 100), 3);
  screen.ClearScreen();
  ASSERT_EQ(DrawCircle(screen, 0, 0, 1, 3, std::nullopt, std::nullopt, 1.0f), Error::None);
  EXPECT_EQ(Extent().count, 4);
  EXPECT_EQ(screen.Pixel(160, 100), 0);
  EXPECT_EQ(screen.Pixel(161, 100), 3);
  EXPECT_EQ(screen.Pixel(160, 99), 3);
}

TEST_F(CircleFillTest, QuarterArcIncludesBothEnds) {
  // Angles start at the right and run anticlockwise, so 0 is (170, 100) and 1.571, about a quarter
  // turn, is (160, 90), above the centre.
  ASSERT_EQ(DrawCircle(screen, 0, 0, 10, 2, 0.0f, 1.571f, 1.0f), Error::None);
  EXPECT_EQ(screen.Pixel(170, 100), 2);
  EXPECT_EQ(screen.Pixel(160, 90), 2);
  const Box b = Extent();
  EXPECT_EQ(b.x0, 160);
  EXPECT_EQ(b.x1, 170);
  EXPECT_EQ(b.y0, 90);
  EXPECT_EQ(b.y1, 100);
}

TEST_F(CircleFillTest, ArcThroughAngleZeroAndArcToTheEnd) {
  // The start is greater than the end, so the arc runs on through angle 0. 5.68 is about 0.6 short
  // of a full turn, which puts its leftmost pixel near column 176.
  ASSERT_EQ(DrawCircle(screen, 0, 0, 20, 2, 5.68f, 0.04f, 1.0f), Error::None);
  Box b = Extent();
  EXPECT_EQ(b.x1, 180);
  EXPECT_GT(b.x0, 170);  // only the part near angle 0 is set
  EXPECT_EQ(screen.Pixel(140, 100), 0);
  screen.ClearScreen();
  // Without an end the arc runs to the full turn. 4.4 lies a little before the bottom at about
  // 4.71, so row 120 is included.
  ASSERT_EQ(DrawCircle(screen, 0, 0, 20, 2, 4.4f, std::nullopt, 1.0f), Error::None);
  b = Extent();
  EXPECT_EQ(b.y1, 120);  // from just left of the bottom...
  EXPECT_EQ(b.x1, 180);  // ...round to angle 0
  EXPECT_EQ(b.y0, 100);
}

TEST_F(CircleFillTest, CircleMovesPenAndSetsColourForTheNextString) {
  screen.pen = {100, 50};
  // The offset is added to the pen, 100 + 10, and the pen stays at the new centre. The next string
  // has no C command, so it draws in the circle's colour.
  ASSERT_EQ(DrawCircle(screen, 10, 0, 5, 4), Error::None);
  EXPECT_EQ(screen.pen, (Point{110, 50}));
  ASSERT_EQ(Draw(screen, map, "R5"), Error::None);
  for (int x = 110; x <= 115; ++x) EXPECT_EQ(screen.Pixel(x, 50), 4);
}

TEST_F(CircleFillTest, CircleErrors) {
  EXPECT_EQ(DrawCircle(screen, 0, 0, -1, 1), Error::IllegalFunctionCall);
  // Angles may not exceed a full turn, about 6.283, in either direction.
  EXPECT_EQ(DrawCircle(screen, 0, 0, 5, 1, 7.0f), Error::IllegalFunctionCall);
  EXPECT_EQ(DrawCircle(screen, 0, 0, 5, 1, std::nullopt, -6.3f), Error::IllegalFunctionCall);
  // 40000 does not fit a signed 16-bit number, whose highest value is 32767, so the error is
  // Overflow. The 30000 below does fit.
  EXPECT_EQ(DrawCircle(screen, 0, 0, 40000, 1), Error::Overflow);
  EXPECT_EQ(Extent().count, 0);
  // A huge legal circle is clipped, not refused.
  EXPECT_EQ(DrawCircle(screen, 0, 0, 30000, 1), Error::None);
}

TEST_F(CircleFillTest, CircleColourIsClampedInFourColourMode) {
  screen.OpenGraphics(Mode::Four);
  ASSERT_EQ(DrawCircle(screen, 0, 0, 10, 12), Error::None);
  // Equal counts mean that no pixel was set in a colour other than 3.
  EXPECT_EQ(Extent(3).count, Extent().count);
  EXPECT_EQ(screen.current_colour, 3);
  // A fill with border 15 stops at colour 3.
  ASSERT_EQ(FloodFill(screen, 0, 0, 2, 15), Error::None);
  EXPECT_EQ(screen.Pixel(160, 100), 2);
  EXPECT_EQ(screen.Pixel(100, 50), 0);
}

TEST_F(CircleFillTest, FillOfTheWholeScreen) {
  // No pixel has the border colour 1, so nothing stops the fill short of the screen edges.
  ASSERT_EQ(FloodFill(screen, 0, 0, 9, 1), Error::None);
  EXPECT_EQ(Extent(9).count, Screen::kPixels);
  EXPECT_EQ(screen.pen, (Point{160, 100}));
  EXPECT_EQ(screen.current_colour, 9);
}

TEST_F(CircleFillTest, FillPointOffScreenOrOnBorder) {
  screen.current_colour = 7;
  ASSERT_EQ(FloodFill(screen, 500, 0, 9, 1), Error::None);
  EXPECT_EQ(screen.current_colour, 7);  // off the screen only the pen moves
  EXPECT_EQ(screen.pen, (Point{660, 100}));
  screen.pen = {10, 10};
  // The start pixel itself now has the border colour. Nothing is painted, yet the fill colour
  // still becomes the current one, unlike the start off the screen above.
  screen.SetPixel(10, 10, 1);
  ASSERT_EQ(FloodFill(screen, 0, 0, 9, 1), Error::None);
  EXPECT_EQ(screen.current_colour, 9);
  EXPECT_EQ(Extent(9).count, 0);
}

// A closed outline in colour 2 with a full-width line of colour 10 across its inside.
class OutlineFill : public CircleFillTest {
 protected:
  void SetUp() override {
    // The base must open the graphics mode first, because Draw fails without one.
    CircleFillTest::SetUp();
    screen.pen = {50, 50};
    // The outline runs from (50, 50) to (90, 90) and back to its start. The line on row 70 then
    // covers columns 51 to 89, the whole inside width, so it leaves no gap at the sides.
    ASSERT_EQ(Draw(screen, map, "C2R40D40L40U40BM51,70C10R38"), Error::None);
  }
};

TEST_F(OutlineFill, ALineInTheFillColourStopsTheFill) {
  screen.pen = {60, 60};
  // Row 70 already holds colour 10, so painting it changes nothing and the fill does not go on
  // below it, though the border colour is 2.
  ASSERT_EQ(FloodFill(screen, 0, 0, 10, 2), Error::None);
  EXPECT_EQ(screen.Pixel(60, 60), 10);
  EXPECT_EQ(screen.Pixel(60, 80), 0);
  EXPECT_EQ(screen.Pixel(20, 20), 0);
}

TEST_F(OutlineFill, AnotherColourPaintsBothPartsAndTheLine) {
  screen.pen = {60, 60};
  // Colour 10 is now neither border nor fill colour, so the line is painted over and the fill
  // passes through it.
  ASSERT_EQ(FloodFill(screen, 0, 0, 14, 2), Error::None);
  EXPECT_EQ(screen.Pixel(60, 60), 14);
  EXPECT_EQ(screen.Pixel(60, 70), 14);
  EXPECT_EQ(screen.Pixel(60, 80), 14);
  EXPECT_EQ(screen.Pixel(20, 20), 0);
  EXPECT_EQ(screen.Pixel(50, 60), 2);
}

TEST_F(CircleFillTest, FillWithItsOwnColourAsBorderPaintsExactlyTheInside) {
  ASSERT_EQ(DrawCircle(screen, 0, 0, 20, 5, std::nullopt, std::nullopt, 1.0f), Error::None);
  const int outline = Extent(5).count;
  ASSERT_EQ(FloodFill(screen, 0, 0, 5, 5), Error::None);
  const Box b = Extent();
  EXPECT_EQ(b.x0, 140);
  EXPECT_EQ(b.x1, 180);
  // Outline and paint share a colour, so the count has to show that the inside was painted: a disc
  // of radius 20 has about 1257 pixels, well over five times its outline.
  EXPECT_GT(b.count, outline * 5);
  EXPECT_EQ(screen.Pixel(100, 100), 0);
}

TEST_F(CircleFillTest, FillSpreadsAroundObstaclesInAllDirections) {
  // A comb of vertical teeth hanging from a bar: the fill must go down between the teeth,
  // back up behind them and around both ends.
  screen.pen = {100, 40};
  ASSERT_EQ(Draw(screen, map, "C1R60"), Error::None);
  // The teeth stand six columns apart, which leaves gaps five wide. The start at column 103 is in
  // the first gap and the check at column 157 is in the last.
  for (int x = 100; x <= 160; x += 6) screen.DrawLine(x, 40, x, 80, 1);
  screen.pen = {103, 45};
  ASSERT_EQ(FloodFill(screen, 0, 0, 4, 1), Error::None);
  EXPECT_EQ(screen.Pixel(157, 45), 4);
  EXPECT_EQ(screen.Pixel(130, 20), 4);
  EXPECT_EQ(screen.Pixel(130, 90), 4);
  EXPECT_EQ(Extent(4).count + Extent(1).count, Screen::kPixels);
}

TEST_F(CircleFillTest, APageOfBricksFillsWholeWithinTheQueueBound) {
  // Border pixels every fourth column, shifted by two on odd rows: well over a million runs
  // are queued in all, a few thousand at a time.
  for (int y = 0; y < Screen::kHeight; ++y)
    for (int x = 0; x < Screen::kWidth; ++x)
      if ((x + 2 * (y % 2)) % 4 == 0) screen.SetPixel(x, y, 1);
  // The usual start (160, 100) is a border pixel here, as 160 divides by 4 and row 100 is even, so
  // the pen moves one column right.
  screen.pen = {161, 100};
  ASSERT_EQ(FloodFill(screen, 0, 0, 6, 1), Error::None);
  EXPECT_EQ(Extent(6).count + Extent(1).count, Screen::kPixels);
}

TEST_F(CircleFillTest, ColoursAboveTheHighestDrawAsTheHighest) {
  ASSERT_EQ(DrawCircle(screen, 0, 0, 5, 300), Error::None);
  EXPECT_EQ(screen.current_colour, 15);
  // Fill and border both come down to 15, the colour of the circle just drawn, so the fill stays
  // inside it.
  ASSERT_EQ(FloodFill(screen, 0, 0, 1000, 20000), Error::None);
  EXPECT_EQ(screen.Pixel(160, 100), 15);
  // Negative colours are refused, not clamped.
  EXPECT_EQ(DrawCircle(screen, 0, 0, 5, -2), Error::IllegalFunctionCall);
  EXPECT_EQ(FloodFill(screen, 0, 0, -1, 2), Error::IllegalFunctionCall);
}

}  // namespace
}  // namespace zubs
