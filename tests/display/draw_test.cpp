// Draw strings: the grammar, pen and colour rules, lines with their 3/4 bias, and errors.
#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "display/draw.h"
#include "display/screen.h"

namespace zubs {
namespace {

using Pixels = std::set<std::pair<int, int>>;

class DrawTest : public ::testing::Test {
 protected:
  void SetUp() override { screen.OpenGraphics(Mode::Sixteen); }
  Error Run(const std::string& text) { return Draw(screen, map, text); }
  Pixels Set() const {
    Pixels p;
    for (int y = 0; y < Screen::kHeight; ++y)
      for (int x = 0; x < Screen::kWidth; ++x)
        if (screen.Pixel(x, y)) p.insert({x, y});
    return p;
  }
  Screen screen;
  ColourMap map = IdentityColourMap();
};

struct LineCase {
  Point from, to;
  Pixels expected;
};

TEST_F(DrawTest, LinesUseTheThreeQuarterBiasAndTheSamePixelsBothWays) {
  const std::vector<LineCase> cases = {
      {{0, 0}, {4, 1}, {{0, 0}, {1, 1}, {2, 1}, {3, 1}, {4, 1}}},
      {{4, 1}, {0, 0}, {{0, 0}, {1, 1}, {2, 1}, {3, 1}, {4, 1}}},
      {{0, 1}, {4, 0}, {{0, 1}, {1, 0}, {2, 0}, {3, 0}, {4, 0}}},
      {{10, 10}, {10, 10}, {{10, 10}}},
      {{0, 0}, {3, 3}, {{0, 0}, {1, 1}, {2, 2}, {3, 3}}},
      // steep: column = x0 + floor(j * dx / |dy| + 3/4)
      {{0, 0}, {1, 4}, {{0, 0}, {1, 1}, {1, 2}, {1, 3}, {1, 4}}},
      {{1, 4}, {0, 0}, {{0, 0}, {1, 1}, {1, 2}, {1, 3}, {1, 4}}},
  };
  for (const LineCase& c : cases) {
    screen.ClearScreen();
    screen.DrawLine(c.from.x, c.from.y, c.to.x, c.to.y, 2);
    EXPECT_EQ(Set(), c.expected) << "line " << c.from.x << "," << c.from.y << " to " << c.to.x << ","
                                 << c.to.y;
  }
}

TEST_F(DrawTest, LinesAreClippedAndThePenMayLieOffTheScreen) {
  screen.pen = {-10, 5};
  ASSERT_EQ(Run("C4R20"), Error::None);
  EXPECT_EQ(screen.pen, (Point{10, 5}));
  Pixels expected;
  for (int x = 0; x <= 10; ++x) expected.insert({x, 5});
  EXPECT_EQ(Set(), expected);
}

// Lines that reach far off the screen are clipped before they are walked: the pixels on the
// screen are those of the whole walk, found step by step here, and the pen ends where the
// move ends. Each edge and corner is crossed, shallow and steep, in both directions.
TEST_F(DrawTest, LinesFarOffTheScreenSetThePixelsOfTheWholeWalk) {
  const auto whole_walk = [](Point a, Point b) {
    if (b.x < a.x || (b.x == a.x && b.y < a.y)) std::swap(a, b);
    const int64_t dx = b.x - a.x, dy = b.y - a.y, ady = dy < 0 ? -dy : dy, s = dy < 0 ? -1 : 1;
    Pixels p;
    const auto put = [&p](int64_t x, int64_t y) {
      if (Screen::OnScreen(static_cast<int>(x), static_cast<int>(y)))
        p.insert({static_cast<int>(x), static_cast<int>(y)});
    };
    if (ady < dx)
      for (int64_t i = 0; i <= dx; ++i) put(a.x + i, a.y + s * ((4 * i * ady + 3 * dx) / (4 * dx)));
    else
      for (int64_t j = 0; j <= ady; ++j) put(a.x + (4 * j * dx + 3 * ady) / (4 * ady), a.y + s * j);
    return p;
  };
  const std::vector<std::pair<Point, Point>> lines = {
      {{160, 100}, {160, -32667}},   {{160, 100}, {160, 32767}},   {{-32768, 100}, {32767, 100}},
      {{-5, -3}, {330, 210}},        {{-300, -7}, {700, 205}},     {{319, -40}, {-1, 250}},
      {{-20000, 150}, {500, -90}},   {{12, -32768}, {300, 32767}}, {{-7, 3}, {2, 199}},
      {{318, -1}, {321, 203}},       {{0, 200}, {319, 200}},       {{-1, 0}, {-1, 199}},
      {{-100, -100}, {-1, -1}},      {{320, 0}, {32767, 32767}},   {{-32768, -32768}, {32767, 32767}},
      {{100, -32768}, {101, 32767}},
  };
  for (const auto& [a, b] : lines) {
    for (const auto& [from, to] : {std::pair{a, b}, std::pair{b, a}}) {
      screen.ClearScreen();
      screen.DrawLine(from.x, from.y, to.x, to.y, 2);
      EXPECT_EQ(Set(), whole_walk(from, to)) << from.x << "," << from.y << " to " << to.x << "," << to.y;
    }
  }
  // The pen goes where the moves take it, far off the screen and back.
  screen.ClearScreen();
  screen.pen = {160, 100};
  ASSERT_EQ(Run("C3U32767"), Error::None);
  EXPECT_EQ(screen.pen, (Point{160, -32667}));
  ASSERT_EQ(Run("D32767L32767R32767"), Error::None);
  EXPECT_EQ(screen.pen, (Point{160, 100}));
  Pixels expected;
  for (int y = 0; y <= 100; ++y) expected.insert({160, y});
  for (int x = 0; x <= 160; ++x) expected.insert({x, 100});
  EXPECT_EQ(Set(), expected);
}

TEST_F(DrawTest, DashesAndGaps) {
  screen.pen = {10, 10};
  ASSERT_EQ(Run("R5"), Error::None);
  EXPECT_EQ(screen.pen, (Point{15, 10}));
  ASSERT_EQ(Run("R5BR3R5BR3"), Error::None);
  EXPECT_EQ(screen.Pixel(15, 10), 15);
  EXPECT_EQ(screen.Pixel(20, 10), 15);
  EXPECT_EQ(screen.Pixel(21, 10), 0);
  EXPECT_EQ(screen.Pixel(22, 10), 0);
  EXPECT_EQ(screen.Pixel(23, 10), 15);
}

struct PenCase {
  const char* text;
  Point start, end;
  bool draws;
};

TEST_F(DrawTest, MovesResolveRelativeOrAbsoluteBySignOfX) {
  const std::vector<PenCase> cases = {
      {"BM-0,-1", {100, 100}, {100, 99}, false},
      {"BM +52,+35", {100, 100}, {152, 135}, false},
      {"BM 15,40", {100, 100}, {15, 40}, false},
      {"BM0,0", {100, 100}, {0, 0}, false},
      {"BM+0,+32", {100, 100}, {100, 132}, false},
      {"bm103,115", {1, 1}, {103, 115}, false},
      {"BM220,105BM-5,-5", {1, 1}, {215, 100}, false},
      {"U5D2L3R1E2F1G4H1", {50, 50}, {50 - 3 + 1 + 2 + 1 - 4 - 1, 50 - 5 + 2 - 2 + 1 + 4 - 1}, true},
      {"R 1 2", {50, 50}, {62, 50}, true},  // blanks between digits are skipped
      {"R5;U2", {50, 50}, {55, 48}, true},  // a semicolon after the digits ends the number
      // No digit reads as 0, and the semicolon where the digits end is skipped: "R;" is a move
      // of length 0, which sets the pen's own pixel.
      {"R;", {50, 50}, {50, 50}, true},
      {"R;U2", {50, 50}, {50, 48}, true},
      {"RU", {50, 50}, {51, 49}, true},  // a letter after a move gives length 1
      {"M+3,-4", {50, 50}, {53, 46}, true},
  };
  for (const PenCase& c : cases) {
    screen.ClearScreen();
    screen.pen = c.start;
    ASSERT_EQ(Run(c.text), Error::None) << c.text;
    EXPECT_EQ(screen.pen, c.end) << c.text;
    EXPECT_EQ(!Set().empty(), c.draws) << c.text;
  }
}

TEST_F(DrawTest, ColourRulesAndReferences) {
  screen.pen = {10, 10};
  map[7] = 3;
  ASSERT_EQ(Run("C={7}R2"), Error::None);
  EXPECT_EQ(screen.Pixel(11, 10), 3);
  map[7] = 7;
  ASSERT_EQ(Run("c={7}R2"), Error::None);
  EXPECT_EQ(screen.Pixel(13, 10), 7);
  // Above the highest colour draws as the highest, however high.
  ASSERT_EQ(Run("C99R1"), Error::None);
  EXPECT_EQ(screen.current_colour, 15);
  ASSERT_EQ(Run("C300"), Error::None);
  EXPECT_EQ(screen.current_colour, 15);
  // C stays in force for later strings.
  ASSERT_EQ(Run("C4"), Error::None);
  ASSERT_EQ(Run("D1"), Error::None);
  EXPECT_EQ(screen.Pixel(15, 11), 4);
}

TEST_F(DrawTest, FourColourModeClampsToThree) {
  screen.OpenGraphics(Mode::Four);
  screen.pen = {10, 10};
  ASSERT_EQ(Run("C12R1"), Error::None);
  EXPECT_EQ(screen.Pixel(10, 10), 3);
  EXPECT_EQ(screen.current_colour, 3);
}

TEST_F(DrawTest, FillCommandNeverMovesThePenAndSetsItsColourEvenOffScreen) {
  screen.pen = {-5, -5};
  ASSERT_EQ(Run("P1,1"), Error::None);
  EXPECT_EQ(screen.current_colour, 1);
  EXPECT_TRUE(Set().empty());
  // Two closed boxes four pixels apart, filled from one string.
  screen.pen = {20, 20};
  ASSERT_EQ(Run("C2R2D2L2U2BR4R2D2L2U2BM+1,+1P5,2BL4P6,2"), Error::None);
  EXPECT_EQ(screen.Pixel(25, 21), 5);
  EXPECT_EQ(screen.Pixel(21, 21), 6);
  EXPECT_EQ(screen.pen, (Point{21, 21}));
}

TEST_F(DrawTest, ScaleAppliesToRelativeMovesOnly) {
  screen.pen = {100, 100};
  ASSERT_EQ(Run("S8R5"), Error::None);
  EXPECT_EQ(screen.pen, (Point{110, 100}));
  ASSERT_EQ(Run("S2R3"), Error::None);  // 3 * 2 / 4 truncates to 1
  EXPECT_EQ(screen.pen, (Point{111, 100}));
  ASSERT_EQ(Run("BM20,20"), Error::None);
  EXPECT_EQ(screen.pen, (Point{20, 20}));
  ASSERT_EQ(Run("S4R5"), Error::None);
  EXPECT_EQ(screen.pen, (Point{25, 20}));
}

TEST_F(DrawTest, NoDrawFlagSurvivesColourAndScaleButNotTheNextMove) {
  screen.pen = {10, 10};
  ASSERT_EQ(Run("BC3S4R4R2"), Error::None);
  EXPECT_EQ(screen.Pixel(12, 10), 0);
  EXPECT_EQ(screen.Pixel(15, 10), 3);
  // Each Draw starts with the flag clear.
  ASSERT_EQ(Run("B"), Error::None);
  ASSERT_EQ(Run("D2"), Error::None);
  EXPECT_EQ(screen.Pixel(16, 12), 3);
}

TEST_F(DrawTest, MalformedStringsStopWithIllegalFunctionCallAndKeepWhatWasDrawn) {
  const std::vector<std::pair<const char*, Error>> cases = {
      {"R3,", Error::IllegalFunctionCall},
      {"R3;;", Error::IllegalFunctionCall},
      {"R3Q", Error::IllegalFunctionCall},
      {"R3M5", Error::IllegalFunctionCall},
      {"R3M5,", Error::IllegalFunctionCall},
      {"R3M", Error::IllegalFunctionCall},
      {"R3P1", Error::IllegalFunctionCall},
      {"R3P1,", Error::IllegalFunctionCall},
      {"R3C", Error::IllegalFunctionCall},
      {"R3CR", Error::IllegalFunctionCall},
      {"R3S0", Error::IllegalFunctionCall},
      {"R3S256", Error::IllegalFunctionCall},
      {"R3SU", Error::IllegalFunctionCall},
      {"R3C=", Error::IllegalFunctionCall},
      {"R3C={16}", Error::IllegalFunctionCall},
      {"R3C={7", Error::IllegalFunctionCall},
      {"R3C=7", Error::IllegalFunctionCall},
      {"R3C-1", Error::IllegalFunctionCall},
      {"R3N5", Error::IllegalFunctionCall},
      {"R3A1", Error::IllegalFunctionCall},
      {"R3R99999", Error::Overflow},
      {"R3BM32000,0R9000", Error::Overflow},
  };
  for (const auto& [text, error] : cases) {
    screen.ClearScreen();
    screen.pen = {10, 10};
    EXPECT_EQ(Run(text), error) << text;
    EXPECT_EQ(screen.Pixel(13, 10), 15) << text << ": the line before the error stays";
  }
}

TEST_F(DrawTest, SignsMayRepeatWithoutLimit) {
  screen.pen = {100, 100};
  // Signs fold: an even number of minus signs is a plus.
  ASSERT_EQ(Run("BM+--3,+-+2"), Error::None);
  EXPECT_EQ(screen.pen, (Point{103, 98}));
  // A run of two million signs is read in a loop, not one call a sign.
  const std::string signs = "R" + std::string(2000000, '-') + "1";
  screen.pen = {100, 100};
  ASSERT_EQ(Run(signs), Error::None);
  EXPECT_EQ(screen.pen, (Point{101, 100}));
}

TEST_F(DrawTest, DrawNeedsAGraphicsMode) {
  Screen text;
  text.OpenTextMode();
  EXPECT_EQ(Draw(text, map, "R1"), Error::IllegalFunctionCall);
}

}  // namespace
}  // namespace zubs
