// The capital and small letter glyphs: their frames, exit points, colour, solidity and the
// pixel references that pin every glyph against later changes to lines, arcs and fills.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "glyph_rig.h"
#include "library/library.h"

namespace zubs {
namespace {

using testing::Extent;
using testing::Rig;

constexpr Point kAnchor{160, 100};

struct GlyphCase {
  char name;
  Point exit;       // pen left at anchor + exit
  int top, bottom;  // first and last row, from the anchor's row
  int holes;        // the letter's counters: the areas its solid shape encloses
};

// Rows of the capitals: top y-51 (y-50 for C, F, G, O, Q, S, T and U), bottom y+16
// (y+15 for J, K, T and Y).
const std::vector<GlyphCase> kCapitals = {
    {'A', {-2, -13}, -51, 16, 1},  {'B', {3, 13}, -51, 16, 2},    {'C', {16, 6}, -50, 16, 0},
    {'D', {-4, -47}, -51, 16, 1},  {'E', {-11, -20}, -51, 16, 0}, {'F', {-16, 14}, -50, 16, 0},
    {'G', {12, -40}, -50, 16, 0},  {'H', {-13, -17}, -51, 16, 0}, {'I', {0, 15}, -51, 16, 0},
    {'J', {-21, 1}, -51, 15, 0},   {'K', {-6, -15}, -51, 15, 0},  {'L', {-17, 14}, -51, 16, 0},
    {'M', {-20, 14}, -51, 16, 0},  {'N', {-18, 15}, -51, 16, 0},  {'O', {17, -17}, -50, 16, 1},
    {'P', {-17, -22}, -51, 16, 1}, {'Q', {6, 1}, -50, 16, 1},     {'R', {5, -17}, -51, 16, 1},
    {'S', {3, -46}, -50, 16, 0},   {'T', {-2, -18}, -50, 15, 0},  {'U', {15, -1}, -50, 16, 0},
    {'V', {-19, -49}, -51, 16, 0}, {'W', {-23, -49}, -51, 16, 0}, {'X', {-2, -20}, -51, 16, 0},
    {'Y', {-18, -49}, -51, 15, 0}, {'Z', {-16, -49}, -51, 16, 0},
};

// Rows of the small letters: the x-height band y-18..y+16, ascenders to y-51, t to y-34,
// the dots of i and j from y-31 and y-34, the points of v and w one and two rows low,
// and the descenders.
const std::vector<GlyphCase> kSmallLetters = {
    {'a', {9, -2}, -18, 16, 1},   {'b', {-13, -1}, -51, 16, 1},  {'c', {7, 8}, -18, 16, 0},
    {'d', {10, -2}, -51, 16, 1},  {'e', {2, 14}, -18, 16, 1},    {'f', {11, -44}, -51, 16, 0},
    {'g', {13, 14}, -18, 51, 1},  {'h', {-14, -18}, -51, 16, 0}, {'i', {-2, -28}, -31, 16, 0},
    {'j', {-2, -31}, -34, 46, 0}, {'k', {0, -3}, -51, 16, 0},    {'l', {-3, 13}, -51, 16, 0},
    {'m', {15, -7}, -18, 16, 0},  {'n', {-11, -9}, -18, 16, 0},  {'o', {11, -1}, -18, 16, 1},
    {'p', {-14, 0}, -18, 49, 1},  {'q', {10, 0}, -18, 48, 1},    {'r', {8, -14}, -18, 16, 0},
    {'s', {2, -13}, -18, 16, 0},  {'t', {-2, 3}, -34, 16, 0},    {'u', {10, 5}, -18, 16, 0},
    {'v', {12, -16}, -18, 17, 0}, {'w', {-19, -15}, -18, 18, 0}, {'x', {8, 9}, -18, 16, 0},
    {'y', {-7, 23}, -18, 42, 0},  {'z', {-15, -16}, -18, 16, 0},
};

int LetterOf(char name) {
  return name >= 'a' ? name - 'a' + 1 : name - 'A' + 1;
}
bool IsCapital(char name) {
  return name < 'a';
}

void DrawGlyphAt(Rig& rig, char name, Point at) {
  rig.PlacePen(at.x, at.y);
  rig.g.CurrentLetter = static_cast<int16_t>(LetterOf(name));
  if (IsCapital(name)) {
    DrawUpperGlyph(rig.g);
  } else {
    DrawLowerGlyph(rig.g);
  }
}

std::string Describe(char name) {
  return std::string(IsCapital(name) ? "capital " : "small ") + name;
}

std::vector<GlyphCase> AllGlyphs() {
  std::vector<GlyphCase> all = kCapitals;
  all.insert(all.end(), kSmallLetters.begin(), kSmallLetters.end());
  return all;
}

// Each glyph alone on a cleared page: exit point, frame, colour 1 only and current,
// solid apart from the letter's own counters, no error from its strings.
TEST(GlyphFrames, EveryGlyphMatchesItsTable) {
  for (const GlyphCase& c : AllGlyphs()) {
    SCOPED_TRACE(Describe(c.name));
    Rig rig;
    DrawGlyphAt(rig, c.name, kAnchor);
    EXPECT_EQ(rig.machine.last_error(), Error::None);
    EXPECT_EQ(rig.pen(), (Point{kAnchor.x + c.exit.x, kAnchor.y + c.exit.y}));
    EXPECT_EQ(rig.colour(), 1);
    EXPECT_EQ(rig.ColoursUsed(), std::set<int>{1});
    const Extent e = rig.SetExtent();
    ASSERT_FALSE(e.empty);
    EXPECT_EQ(e.top - kAnchor.y, c.top);
    EXPECT_EQ(e.bottom - kAnchor.y, c.bottom);
    const int left_limit = IsCapital(c.name) ? -25 : -26, right_limit = IsCapital(c.name) ? 21 : 25;
    EXPECT_GE(e.left - kAnchor.x, left_limit);
    EXPECT_LE(e.right - kAnchor.x, right_limit);
    EXPECT_EQ(rig.EnclosedHoles(), c.holes);
  }
}

TEST(GlyphFrames, CapitalAAtItsKeyChasePlace) {
  Rig rig;
  rig.PlacePen(190, 100);
  DrawUpperGlyphOf(rig.g, 1);
  const Extent e = rig.SetExtent();
  EXPECT_EQ(e.top, 49);
  EXPECT_EQ(e.bottom, 116);
  // The apex is one six-pixel run; both feet stand on row 116.
  std::vector<int> apex;
  for (int x = 0; x < Screen::kWidth; ++x)
    if (rig.Pixel(x, 49)) apex.push_back(x);
  EXPECT_EQ(apex, (std::vector<int>{185, 186, 187, 188, 189, 190}));
  std::vector<int> feet;
  for (int x = 0; x < Screen::kWidth; ++x)
    if (rig.Pixel(x, 116)) feet.push_back(x);
  EXPECT_EQ(feet, (std::vector<int>{168, 169, 170, 171, 172, 173, 202, 203, 204, 205, 206, 207}));
  EXPECT_EQ(rig.pen(), (Point{188, 87}));
}

TEST(GlyphFrames, CapitalIAndSmallL) {
  Rig rig;
  rig.PlacePen(190, 100);
  DrawUpperGlyphOf(rig.g, 9);
  Extent e = rig.SetExtent();
  EXPECT_EQ(e.left, 181);
  EXPECT_EQ(e.right, 194);
  EXPECT_EQ(e.top, 49);
  EXPECT_EQ(e.bottom, 116);
  EXPECT_EQ(rig.pen(), (Point{190, 115}));

  rig.Clear();
  rig.PlacePen(100, 100);
  DrawLowerGlyphOf(rig.g, 12);
  e = rig.SetExtent();
  EXPECT_EQ(e.left, 95);
  EXPECT_EQ(e.right, 100);
  EXPECT_EQ(e.top, 49);
  EXPECT_EQ(e.bottom, 116);
  EXPECT_EQ(rig.CountSet(), 6 * 68);  // the whole block, solid
  EXPECT_EQ(rig.pen(), (Point{97, 113}));
}

TEST(GlyphFrames, SmallOIsARingAboutItsCentre) {
  Rig rig;
  rig.PlacePen(100, 100);
  DrawLowerGlyphOf(rig.g, 15);
  const Extent e = rig.SetExtent();
  EXPECT_EQ(e.top, 82);
  EXPECT_EQ(e.bottom, 116);
  EXPECT_EQ(e.left + e.right, 2 * 98);
  EXPECT_EQ(e.top + e.bottom, 2 * 99);
  EXPECT_EQ(rig.Pixel(98, 99), 0);  // the counter
  EXPECT_EQ(rig.pen(), (Point{111, 99}));
}

// Every pixel set by `part` at `part_at` is also set by `whole` at `whole_at`.
void ExpectContains(char whole, Point whole_at, char part, Point part_at) {
  SCOPED_TRACE(Describe(whole) + " holds " + Describe(part));
  Rig a, b;
  DrawGlyphAt(a, whole, whole_at);
  DrawGlyphAt(b, part, part_at);
  int missing = 0;
  for (int y = 0; y < Screen::kHeight; ++y)
    for (int x = 0; x < Screen::kWidth; ++x)
      if (b.Pixel(x, y) && !a.Pixel(x, y)) ++missing;
  EXPECT_EQ(missing, 0);
}

// B and R are the P piece with parts added after its fill, so the P bowl stays solid in
// all three; the small bowl letters carry o's ring at their own centres.
TEST(GlyphPieces, SharedPiecesAppearWhole) {
  ExpectContains('B', kAnchor, 'P', kAnchor);
  ExpectContains('R', kAnchor, 'P', kAnchor);
  ExpectContains('Q', kAnchor, 'O', kAnchor);
  // Ring centres (x-4,y-1) a, (x,y-1) b, (x-3,y-1) d g q, (x-1,y-1) p; o's is (x-2,y-1).
  const std::vector<std::pair<char, int>> rings = {{'a', -4}, {'b', 0},  {'d', -3},
                                                   {'g', -3}, {'p', -1}, {'q', -3}};
  for (const auto& [name, centre] : rings) {
    ExpectContains(name, kAnchor, 'o', Point{kAnchor.x + centre + 2, kAnchor.y});
  }
}

TEST(GlyphDrawing, TwiceAtTheSameAnchorChangesNothing) {
  for (const GlyphCase& c : AllGlyphs()) {
    SCOPED_TRACE(Describe(c.name));
    Rig rig;
    DrawGlyphAt(rig, c.name, kAnchor);
    const std::vector<uint8_t> once = rig.Page();
    DrawGlyphAt(rig, c.name, kAnchor);
    EXPECT_TRUE(rig.Page() == once);
    EXPECT_EQ(rig.pen(), (Point{kAnchor.x + c.exit.x, kAnchor.y + c.exit.y}));
  }
}

// The four-colour mode draws the same pixels in colour 1, whatever the ColourMap holds,
// and the glyph leaves the map alone.
TEST(GlyphDrawing, FourColourModeUsesColourOneItself) {
  ColourMap scrambled{};
  for (int k = 0; k < 16; ++k) scrambled[k] = static_cast<int16_t>((k * 7 + 3) % 4);
  for (const GlyphCase& c : AllGlyphs()) {
    SCOPED_TRACE(Describe(c.name));
    Rig sixteen, four(true);
    four.machine.colour_map = scrambled;
    four.machine.Draw("C2");
    DrawGlyphAt(sixteen, c.name, kAnchor);
    DrawGlyphAt(four, c.name, kAnchor);
    EXPECT_TRUE(four.Page() == sixteen.Page());
    EXPECT_EQ(four.colour(), 1);
    EXPECT_TRUE(four.machine.colour_map == scrambled);
  }
}

TEST(GlyphDrawing, LettersOutsideTheAlphabetDrawNothing) {
  for (int letter : {0, 27, 255, -1}) {
    SCOPED_TRACE(letter);
    Rig rig;
    rig.machine.Draw("C5BM40,60");
    DrawUpperGlyphOf(rig.g, letter);
    DrawLowerGlyphOf(rig.g, letter);
    rig.g.CurrentLetter = static_cast<int16_t>(letter);
    DrawUpperGlyph(rig.g);
    DrawLowerGlyph(rig.g);
    EXPECT_EQ(rig.CountSet(), 0);
    EXPECT_EQ(rig.pen(), (Point{40, 60}));
    EXPECT_EQ(rig.colour(), 5);
  }
}

// The reference drawing of every glyph, anchored at (160,100): any change to a line, arc
// or fill that moves one of its pixels shows here. `tests/library/golden/regenerate.sh BUILD glyphs`
// rewrites them after a deliberate change.
TEST(GlyphReferences, EveryGlyphMatchesItsReference) {
  const testing::Window window{kAnchor.x - 30, kAnchor.y - 55, 61, 111};
  for (const GlyphCase& c : AllGlyphs()) {
    SCOPED_TRACE(Describe(c.name));
    Rig rig;
    DrawGlyphAt(rig, c.name, kAnchor);
    const std::string file = std::string(IsCapital(c.name) ? "upper_" : "lower_") + c.name + ".txt";
    const std::string path = std::string(ZUBS_SOURCE_DIR) + "/tests/library/golden/glyphs/" + file;
    EXPECT_EQ(testing::CompareWithReference(path, testing::DumpWindow(rig, window, Describe(c.name))), "");
    // Nothing outside the window, where the reference cannot see it.
    const Extent e = rig.SetExtent();
    EXPECT_GE(e.left, window.left);
    EXPECT_LT(e.right, window.left + window.width);
    EXPECT_GE(e.top, window.top);
    EXPECT_LT(e.bottom, window.top + window.height);
  }
}

}  // namespace
}  // namespace zubs
