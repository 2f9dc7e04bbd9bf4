// The code page 437 tables rasterised at build time: a few glyphs checked pixel by pixel against the PC's
// character images, and the placement properties that a wrong baseline or a wrong code point would break.
#include "display/font.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <ostream>
#include <string>

namespace zubs {
namespace {

// A cell as rows of '#' (ink) and '.' (paper), one line per row, so a failure shows the glyph it got.
std::string Picture(const uint8_t* rows, int height) {
  std::string out;
  for (int r = 0; r < height; ++r) {
    for (int bit = 7; bit >= 0; --bit) out += (rows[r] >> bit) & 1 ? '#' : '.';
    out += '\n';
  }
  return out;
}

std::string Lines(const std::string& rows) {
  std::string out;
  for (size_t i = 0; i < rows.size(); i += 8) out += rows.substr(i, 8) + '\n';
  return out;
}

const uint8_t* Glyph(int height, int byte) {
  return height == 8 ? kFont8x8[byte] : kFont8x16[byte];
}

struct GlyphCase {
  int byte;
  int height;
  const char* rows;  // the cell's rows one after another, 8 characters each
};

void PrintTo(const GlyphCase& c, std::ostream* os) {
  *os << "character " << c.byte << " in 8x" << c.height;
}

// The bytes the game's own texts use besides ASCII, in both cell sizes, and a letter with a descender.
const GlyphCase kGlyphCases[] = {
    {'A', 8,
     "..##...."
     ".####..."
     "##..##.."
     "##..##.."
     "######.."
     "##..##.."
     "##..##.."
     "........"},
    {'g', 8,
     "........"
     "........"
     ".###.##."
     "##..##.."
     "##..##.."
     ".#####.."
     "....##.."
     "#####..."},
    {3, 8,
     ".##.##.."
     "#######."
     "#######."
     "#######."
     ".#####.."
     "..###..."
     "...#...."
     "........"},
    {201, 8,
     "........"
     "........"
     "..######"
     "..##...."
     "..##.###"
     "..##.##."
     "..##.##."
     "..##.##."},
    {205, 8,
     "........"
     "........"
     "########"
     "........"
     "########"
     "........"
     "........"
     "........"},
    {188, 8,
     "..##.##."
     "..##.##."
     "####.##."
     ".....##."
     "#######."
     "........"
     "........"
     "........"},
    {176, 8,
     "..#...#."
     "#...#..."
     "..#...#."
     "#...#..."
     "..#...#."
     "#...#..."
     "..#...#."
     "#...#..."},
    {247, 8,
     "........"
     ".###.##."
     "##.###.."
     "........"
     ".###.##."
     "##.###.."
     "........"
     "........"},
    {'A', 16,
     "........"
     "........"
     "...#...."
     "..###..."
     ".##.##.."
     "##...##."
     "##...##."
     "#######."
     "##...##."
     "##...##."
     "##...##."
     "##...##."
     "........"
     "........"
     "........"
     "........"},
    {'g', 16,
     "........"
     "........"
     "........"
     "........"
     "........"
     ".###.##."
     "##..##.."
     "##..##.."
     "##..##.."
     "##..##.."
     "##..##.."
     ".#####.."
     "....##.."
     "##..##.."
     ".####..."
     "........"},
    {3, 16,
     "........"
     "........"
     "........"
     "........"
     ".##.##.."
     "#######."
     "#######."
     "#######."
     "#######."
     ".#####.."
     "..###..."
     "...#...."
     "........"
     "........"
     "........"
     "........"},
    {187, 16,
     "........"
     "........"
     "........"
     "........"
     "........"
     "#######."
     ".....##."
     "####.##."
     "..##.##."
     "..##.##."
     "..##.##."
     "..##.##."
     "..##.##."
     "..##.##."
     "..##.##."
     "..##.##."},
    {176, 16,
     "...#...#"
     ".#...#.."
     "...#...#"
     ".#...#.."
     "...#...#"
     ".#...#.."
     "...#...#"
     ".#...#.."
     "...#...#"
     ".#...#.."
     "...#...#"
     ".#...#.."
     "...#...#"
     ".#...#.."
     "...#...#"
     ".#...#.."},
};

class FontGlyphTest : public testing::TestWithParam<GlyphCase> {};

TEST_P(FontGlyphTest, MatchesThePcCharacterImage) {
  const GlyphCase& c = GetParam();
  ASSERT_EQ(std::strlen(c.rows), 8u * c.height) << "the expected picture has the wrong number of pixels";
  EXPECT_EQ(Picture(Glyph(c.height, c.byte), c.height), Lines(c.rows))
      << "character " << c.byte << " of the 8x" << c.height << " font";
}

INSTANTIATE_TEST_SUITE_P(Cp437, FontGlyphTest, testing::ValuesIn(kGlyphCases));

class FontTableTest : public testing::TestWithParam<int> {
 protected:
  int height() const { return GetParam(); }
  uint8_t Row(int byte, int row) const { return Glyph(height(), byte)[row]; }
  bool Blank(int byte) const {
    for (int r = 0; r < height(); ++r) {
      if (Row(byte, r)) return false;
    }
    return true;
  }
};

TEST_P(FontTableTest, BlanksAreBlankAndEveryPrintableCharacterHasInk) {
  for (int byte : {0, 32, 255}) {
    EXPECT_TRUE(Blank(byte)) << "character " << byte;
  }
  for (int byte = 1; byte < 256; ++byte) {
    if (byte != 32 && byte != 255) {
      EXPECT_FALSE(Blank(byte)) << "character " << byte;
    }
  }
}

TEST_P(FontTableTest, BlockCharactersFillTheirPartOfTheCell) {
  // Full, lower, left, right and upper blocks show whether the glyphs fill the cell from its top row to its
  // bottom row, neither shifted nor cut off. The VGA ROM splits its half blocks 7 rows over 9.
  const int lower_starts = height() == 8 ? 4 : 7;
  for (int r = 0; r < height(); ++r) {
    EXPECT_EQ(Row(219, r), 0xFF) << "row " << r;
    EXPECT_EQ(Row(220, r), r >= lower_starts ? 0xFF : 0x00) << "row " << r;
    EXPECT_EQ(Row(221, r), 0xF0) << "row " << r;
    EXPECT_EQ(Row(222, r), 0x0F) << "row " << r;
    EXPECT_EQ(Row(223, r), r < lower_starts ? 0xFF : 0x00) << "row " << r;
  }
}

TEST_P(FontTableTest, DoubleFrameCharactersJoinAcrossCells) {
  // A frame printed as 201 205 187 / 186 . 186 / 200 205 188 only closes if the strokes meet at the cell
  // edges: the horizontal rows of the corners match 205's, the vertical columns match 186's.
  const uint8_t left_edge = 0x80, right_edge = 0x01;
  for (int r = 0; r < height(); ++r) {
    const bool horizontal = Row(205, r) == 0xFF;
    EXPECT_TRUE(Row(205, r) == 0xFF || Row(205, r) == 0x00) << "row " << r;
    // The top corners continue 205 to their right or left; the bottom corners too.
    EXPECT_EQ((Row(201, r) & right_edge) != 0, horizontal) << "201 row " << r;
    EXPECT_EQ((Row(200, r) & right_edge) != 0, horizontal) << "200 row " << r;
    EXPECT_EQ((Row(187, r) & left_edge) != 0, horizontal) << "187 row " << r;
    EXPECT_EQ((Row(188, r) & left_edge) != 0, horizontal) << "188 row " << r;
    EXPECT_EQ(Row(186, r), Row(186, 0)) << "186 row " << r;
  }
  // The corners reach the bottom or top edge with exactly 186's columns.
  const int last = height() - 1;
  EXPECT_EQ(Row(201, last), Row(186, 0));
  EXPECT_EQ(Row(187, last), Row(186, 0));
  EXPECT_EQ(Row(200, 0), Row(186, 0));
  EXPECT_EQ(Row(188, 0), Row(186, 0));
  EXPECT_EQ(Row(201, 0), 0);
  EXPECT_EQ(Row(200, last), 0);
}

INSTANTIATE_TEST_SUITE_P(BothSizes, FontTableTest, testing::Values(8, 16),
                         [](const testing::TestParamInfo<int>& info) {
                           return "Cell8x" + std::to_string(info.param);
                         });

}  // namespace
}  // namespace zubs
