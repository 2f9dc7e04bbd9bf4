// The writing guide lines in their three widths and the question mark: every pixel of the
// lines, their colour in both modes, the pen they leave, and the question mark's frame.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "glyph_rig.h"
#include "library/library.h"

namespace zubs {
namespace {

using testing::Extent;
using testing::Rig;

struct LinesCase {
  const char* name;
  void (*draw)(Globals&);
  Point anchor;
  int left, right;         // columns of the top and base lines
  int first_dash, dashes;  // the dashed line: 6-pixel dashes every 8 columns
  Point pen;               // where the pen is left
};

// The places the game draws them, with the columns each routine covers there.
const std::vector<LinesCase> kLines = {
    {"long at the missing-letter row", DrawWritingLinesLong, {160, 115}, 1, 319, 1, 40, {321, 97}},
    {"medium at the title and reward", DrawWritingLinesMedium, {162, 115}, 83, 235, 83, 19, {232, 97}},
    {"medium at the key-chase pair", DrawWritingLinesMedium, {215, 100}, 136, 288, 136, 19, {285, 82}},
    {"short at the lower left answer", DrawWritingLinesShort, {42, 172}, 17, 62, 17, 6, {62, 120}},
    {"short at the upper left answer", DrawWritingLinesShort, {42, 145}, 17, 62, 17, 6, {62, 93}},
    {"short at the question place", DrawWritingLinesShort, {155, 52}, 130, 175, 130, 6, {175, 0}},
    {"short at the lower right answer", DrawWritingLinesShort, {268, 172}, 243, 288, 243, 6, {288, 120}},
    {"short at the middle answer", DrawWritingLinesShort, {155, 145}, 130, 175, 130, 6, {175, 93}},
};

// The page the lines should leave on a cleared screen.
std::vector<uint8_t> ExpectedLines(const LinesCase& c, int colour) {
  std::vector<uint8_t> page(Screen::kPixels, 0);
  auto set = [&](int x, int y) {
    if (Screen::OnScreen(x, y)) page[y * Screen::kWidth + x] = static_cast<uint8_t>(colour);
  };
  for (int x = c.left; x <= c.right; ++x) {
    set(x, c.anchor.y - 52);
    set(x, c.anchor.y + 17);
  }
  for (int d = 0; d < c.dashes; ++d)
    for (int x = c.first_dash + 8 * d; x < c.first_dash + 8 * d + 6; ++x) set(x, c.anchor.y - 18);
  return page;
}

std::string FirstDifference(const std::vector<uint8_t>& got, const std::vector<uint8_t>& want) {
  for (int i = 0; i < Screen::kPixels; ++i) {
    if (got[i] != want[i]) {
      return "(" + std::to_string(i % Screen::kWidth) + "," + std::to_string(i / Screen::kWidth) + ") is " +
             std::to_string(got[i]) + ", expected " + std::to_string(want[i]);
    }
  }
  return "";
}

TEST(GuideLines, EveryPixelInBothModes) {
  for (bool four : {false, true}) {
    for (const LinesCase& c : kLines) {
      SCOPED_TRACE(std::string(c.name) + (four ? ", four colours" : ", sixteen colours"));
      Rig rig(four);
      rig.PlacePen(c.anchor.x, c.anchor.y);
      c.draw(rig.g);
      const int colour = four ? 3 : 7;
      EXPECT_EQ(FirstDifference(rig.Page(), ExpectedLines(c, colour)), "");
      EXPECT_EQ(rig.pen(), c.pen);
      EXPECT_EQ(rig.colour(), colour);
      EXPECT_TRUE(rig.machine.colour_map == IdentityColourMap());
      EXPECT_EQ(rig.machine.last_error(), Error::None);
    }
  }
}

// The lines are drawn through entry 7 as it stands: the four-colour mode points it at 3
// for the drawing and both modes set it back to 7 afterwards.
TEST(GuideLines, EntrySevenIsSetBack) {
  for (bool four : {false, true}) {
    SCOPED_TRACE(four ? "four colours" : "sixteen colours");
    Rig rig(four);
    rig.machine.colour_map[7] = 2;
    rig.PlacePen(162, 115);
    DrawWritingLinesMedium(rig.g);
    EXPECT_EQ(rig.Pixel(83, 63), four ? 3 : 2);
    EXPECT_EQ(rig.machine.colour_map[7], 7);
  }
}

TEST(QuestionMark, FrameColoursAndPenInBothModes) {
  for (bool four : {false, true}) {
    SCOPED_TRACE(four ? "four colours" : "sixteen colours");
    Rig rig(four);
    rig.PlacePen(110, 50);
    DrawQuestionMark(rig.g);
    const int outline = four ? 2 : 4, fill = four ? 1 : 14;
    EXPECT_EQ(rig.machine.last_error(), Error::None);
    EXPECT_EQ(rig.pen(), (Point{162, 130}));
    EXPECT_EQ(rig.colour(), fill);
    EXPECT_TRUE(rig.machine.colour_map == IdentityColourMap());
    EXPECT_EQ(rig.ColoursUsed(), (std::set<int>{outline, fill}));
    const Extent e = rig.SetExtent();
    EXPECT_EQ(e.left, 110 + 34);
    EXPECT_EQ(e.right, 110 + 71);
    EXPECT_EQ(e.top, 50 + 16);
    EXPECT_EQ(e.bottom, 50 + 84);
    // Hook, stem and dot are filled; the dot stands apart below the stem's foot.
    EXPECT_EQ(rig.EnclosedHoles(), 0);
    EXPECT_EQ(rig.Pixel(162, 130), fill);
    EXPECT_EQ(rig.Pixel(149, 74), fill);
    for (int x = 140; x < 190; ++x) {
      EXPECT_EQ(rig.Pixel(x, 124), 0) << x;
      EXPECT_EQ(rig.Pixel(x, 125), 0) << x;
    }
  }
}

// The same mark in both modes, pixel for pixel apart from the colours.
TEST(QuestionMark, FourColourShapeIsTheSame) {
  Rig sixteen, four(true);
  for (Rig* rig : {&sixteen, &four}) {
    rig->PlacePen(110, 50);
    DrawQuestionMark(rig->g);
  }
  const std::vector<uint8_t> a = sixteen.Page(), b = four.Page();
  int differing = 0;
  for (int i = 0; i < Screen::kPixels; ++i) {
    const int mapped = a[i] == 4 ? 2 : a[i] == 14 ? 1 : a[i];
    differing += mapped != b[i];
  }
  EXPECT_EQ(differing, 0);
}

TEST(QuestionMark, MatchesItsReference) {
  Rig rig;
  rig.PlacePen(110, 50);
  DrawQuestionMark(rig.g);
  const testing::Window window{110 + 30, 50 + 12, 46, 77};
  const std::string path = std::string(ZUBS_SOURCE_DIR) + "/tests/library/golden/glyphs/question_mark.txt";
  EXPECT_EQ(
      testing::CompareWithReference(path, testing::DumpWindow(rig, window, "question mark at (110,50)")), "");
}

}  // namespace
}  // namespace zubs
