// The pictures: every letter against its summary row (extent, pen after, colour, word,
// four-colour re-mapping) in both modes, the reference drawings of the pictures given step by
// step, the positions their descriptions name, and DrawPicture's edge cases.
#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "display/keyboard.h"
#include "glyph_rig.h"
#include "library/library.h"
#include "library/picture.h"
#include "probe/picture_summary.h"

namespace zubs {
namespace pic {
static void PrintTo(const SummaryRow& row, std::ostream* os) {
  *os << row.letter << " " << row.word;
}
}  // namespace pic

namespace {

using testing::Extent;
using testing::Rig;

constexpr Point kBox{110, 50};  // where SHAPES puts the pen; its frame is (110,50)-(210,150)
constexpr int kLabelRow = 4;
constexpr int kLabelColumn = 18;
constexpr int kTextColour = 14;

using PictureRow = pic::SummaryRow;
constexpr PictureRow::Kind kStep = PictureRow::Kind::StepByStep;
constexpr PictureRow::Kind kOurs = PictureRow::Kind::DrawnByUs;
const std::vector<PictureRow>& kPictures = pic::kSummary;

// A step-by-step picture's reference drawing is named after its word: "Yo-Yo" is yo_yo.
std::string ReferenceName(const PictureRow& row) {
  std::string name;
  for (const char* p = row.word; *p; ++p) {
    const unsigned char c = static_cast<unsigned char>(*p);
    if (c != ' ') name += std::isalnum(c) ? static_cast<char>(std::tolower(c)) : '_';
  }
  return name;
}

// The ColourMap while a picture in this mode draws: the identity, with the re-mapping in
// the four-colour mode.
ColourMap MapWhileDrawing(const PictureRow& row, bool four) {
  ColourMap m = IdentityColourMap();
  if (four)
    for (const auto& [slot, colour] : row.remap) m[slot] = static_cast<int16_t>(colour);
  return m;
}

// Records the ColourMap every time DrawPicture polls the key traps, which it does before
// each step, by pressing the trap's key again from inside its own handler.
class MapRecorder {
 public:
  explicit MapRecorder(Machine& m) : machine_(m) {
    machine_.DefineTrapKey(15, shift_state::kCtrl, scan::kS);
    machine_.SetTrapHandler(15, [this] {
      maps.push_back(machine_.colour_map);
      Arm();
    });
    machine_.EnableKeyTrap(15);
    Arm();
  }
  std::vector<ColourMap> maps;

 private:
  void Arm() { machine_.keyboard.Press(KeyPress{"", scan::kS, shift_state::kCtrl}); }
  Machine& machine_;
};

void PlaceAndDraw(Rig& rig, int letter, Point at, int suppress) {
  rig.PlacePen(at.x, at.y);
  rig.g.SuppressLabel = static_cast<int16_t>(suppress);
  rig.g.LabelRow = kLabelRow;
  rig.g.LabelColumn = kLabelColumn;
  rig.g.CurrentLetter = static_cast<int16_t>(letter);
  DrawPicture(rig.g, letter);
}

bool InWord(const PictureRow& row, int x, int y) {
  const int columns = static_cast<int>(std::string(row.word).size());
  return y >= 8 * (kLabelRow - 1) && y < 8 * kLabelRow && x >= 8 * (kLabelColumn - 1) &&
         x < 8 * (kLabelColumn - 1 + columns);
}

// The picture's pixels, leaving out the cells of its word.
Extent PictureExtent(const Rig& rig, const PictureRow& row) {
  Extent e;
  for (int y = 0; y < Screen::kHeight; ++y) {
    for (int x = 0; x < Screen::kWidth; ++x) {
      if (rig.Pixel(x, y) == 0 || InWord(row, x, y)) continue;
      if (e.empty) {
        e = {false, x, y, x, y};
      } else {
        e.left = std::min(e.left, x), e.right = std::max(e.right, x);
        e.top = std::min(e.top, y), e.bottom = std::max(e.bottom, y);
      }
    }
  }
  return e;
}

std::string ParamName(const PictureRow& row, bool four) {
  std::string name(1, static_cast<char>('A' + row.letter - 1));
  name += '_';
  for (const char* p = row.word; *p; ++p)
    if (std::isalnum(static_cast<unsigned char>(*p))) name += *p;
  return name + (four ? "_four" : "_sixteen");
}

using Param = std::tuple<PictureRow, bool>;  // the row, and whether the four-colour mode is open

std::string NameOf(const ::testing::TestParamInfo<Param>& info) {
  return ParamName(std::get<0>(info.param), std::get<1>(info.param));
}

class PictureSummary : public ::testing::TestWithParam<Param> {};

// One picture on an empty page with the pen at (110,50): the word printed for SuppressLabel 0
// and 2 and not for 1, everything else as its summary row says, the same each time.
TEST_P(PictureSummary, MatchesItsRow) {
  const auto& [row, four] = GetParam();
  SCOPED_TRACE(ParamName(row, four) + (row.kind == kOurs ? " (drawn by us)" : " (step by step)"));
  const pic::Picture& picture = pic::PictureOf(row.letter);
  ASSERT_FALSE(picture.body.empty()) << row.word << " (letter " << row.letter << ") is not drawn yet";
  EXPECT_EQ(std::string(picture.word), row.word);
  EXPECT_EQ(picture.remap, row.remap);

  std::vector<uint8_t> first_picture;
  for (int suppress : {0, 1, 2}) {
    SCOPED_TRACE("SuppressLabel " + std::to_string(suppress));
    Rig rig(four);
    if (!four) rig.machine.SetTextColour(kTextColour);
    rig.machine.MoveTextCursor(20, 7);
    MapRecorder recorder(rig.machine);
    PlaceAndDraw(rig, row.letter, kBox, suppress);

    EXPECT_EQ(rig.machine.last_error(), Error::None);
    EXPECT_EQ(rig.pen(), (Point{kBox.x + row.pen_after.x, kBox.y + row.pen_after.y}));
    EXPECT_EQ(rig.colour(), pic::ColourAfter(row, four));
    EXPECT_EQ(rig.machine.screen.draw_scale, row.letter == 10 ? 4 : 0) << "only the JET sets DrawScale";
    EXPECT_TRUE(rig.machine.colour_map == IdentityColourMap()) << "ColourMap is not the identity afterwards";
    ASSERT_FALSE(recorder.maps.empty());
    EXPECT_TRUE(recorder.maps.front() == MapWhileDrawing(row, four)) << "ColourMap when the first step runs";

    // Inside the extent, reaching each of its edges.
    const Extent e = PictureExtent(rig, row);
    ASSERT_FALSE(e.empty);
    EXPECT_EQ(e.left - kBox.x, row.left);
    EXPECT_EQ(e.right - kBox.x, row.right);
    EXPECT_EQ(e.top - kBox.y, row.top);
    EXPECT_EQ(e.bottom - kBox.y, row.bottom);
    // Within the SHAPES frame, but for the Yo-Yo's string one row above it.
    int outside_frame = 0;
    for (int y = 0; y < Screen::kHeight; ++y) {
      for (int x = 0; x < Screen::kWidth; ++x) {
        if (rig.Pixel(x, y) == 0 || InWord(row, x, y)) continue;
        const bool in_frame = x >= 110 && x <= 210 && y >= 50 && y <= 150;
        const bool string = row.letter == 25 && x == kBox.x + 49 && y == kBox.y - 1;
        outside_frame += !in_frame && !string;
      }
    }
    EXPECT_EQ(outside_frame, 0) << "pixels outside the frame (110,50)-(210,150)";
    if (four) {
      EXPECT_LE(*rig.ColoursUsed().rbegin(), 3);
    }

    // The word's cells: as PrintText alone leaves them, or untouched.
    Rig text(four);
    if (!four) text.machine.SetTextColour(kTextColour);
    if (suppress != 1) {
      text.machine.MoveTextCursor(kLabelRow, kLabelColumn);
      text.machine.PrintText(row.word, true);
    }
    int wrong_cells = 0;
    for (int y = 0; y < Screen::kHeight; ++y)
      for (int x = 0; x < Screen::kWidth; ++x)
        if (InWord(row, x, y)) wrong_cells += rig.Pixel(x, y) != text.Pixel(x, y);
    EXPECT_EQ(wrong_cells, 0) << "pixels of the word's cells";
    const Point cursor{rig.machine.screen.text_row(), rig.machine.screen.text_column()};
    EXPECT_EQ(cursor, suppress == 1 ? (Point{20, 7}) : (Point{kLabelRow + 1, 1}))
        << "text cursor (row, column)";

    // The word is the only difference between the three flags.
    std::vector<uint8_t> page = rig.Page();
    for (int y = 0; y < Screen::kHeight; ++y)
      for (int x = 0; x < Screen::kWidth; ++x)
        if (InWord(row, x, y)) page[y * Screen::kWidth + x] = 0;
    if (first_picture.empty()) first_picture = page;
    EXPECT_TRUE(page == first_picture) << "the picture differs from the one drawn with SuppressLabel 0";
  }
}

// Drawn at another pen position the picture is the same, shifted: no step places the pen
// absolutely.
TEST_P(PictureSummary, IsTheSameAtAnotherPen) {
  const auto& [row, four] = GetParam();
  SCOPED_TRACE(ParamName(row, four));
  ASSERT_FALSE(pic::PictureOf(row.letter).body.empty()) << row.word << " is not drawn yet";
  const Point other{17, 73};
  Rig a(four), b(four);
  PlaceAndDraw(a, row.letter, kBox, 1);
  PlaceAndDraw(b, row.letter, other, 1);
  EXPECT_EQ(b.pen(), (Point{a.pen().x - kBox.x + other.x, a.pen().y - kBox.y + other.y}));
  EXPECT_EQ(a.CountSet(), b.CountSet());
  int different = 0;
  for (int y = -2; y <= 100; ++y)
    for (int x = 0; x <= 100; ++x)
      different += a.Pixel(kBox.x + x, kBox.y + y) != b.Pixel(other.x + x, other.y + y);
  EXPECT_EQ(different, 0);
}

std::vector<Param> AllParams() {
  std::vector<Param> all;
  for (bool four : {false, true})
    for (const PictureRow& row : kPictures) all.emplace_back(row, four);
  return all;
}

INSTANTIATE_TEST_SUITE_P(AllPictures, PictureSummary, ::testing::ValuesIn(AllParams()), NameOf);

// The reference drawings of the pictures given step by step, at (110,50) without the word:
// any change to a line, arc or fill that moves one of their pixels shows here.
// tests/library/golden/regenerate.sh rewrites them after a deliberate change.
class PictureReference : public ::testing::TestWithParam<Param> {};

TEST_P(PictureReference, MatchesItsDrawing) {
  const auto& [row, four] = GetParam();
  const testing::Window window{kBox.x - 5, kBox.y - 5, 111, 111};
  Rig rig(four);
  PlaceAndDraw(rig, row.letter, kBox, 1);
  const std::string title =
      std::string(row.word) + (four ? ", four colours" : ", sixteen colours") + ", pen at (110,50)";
  const std::string path = std::string(ZUBS_SOURCE_DIR) + "/tests/library/golden/pictures/" +
                           ReferenceName(row) + (four ? "_four.txt" : "_sixteen.txt");
  EXPECT_EQ(testing::CompareWithReference(path, testing::DumpWindow(rig, window, title)), "");
  const Extent e = rig.SetExtent();
  EXPECT_GE(e.left, window.left);
  EXPECT_LT(e.right, window.left + window.width);
  EXPECT_GE(e.top, window.top);
  EXPECT_LT(e.bottom, window.top + window.height);
}

std::vector<Param> StepByStepParams() {
  std::vector<Param> all;
  for (bool four : {false, true})
    for (const PictureRow& row : kPictures)
      if (row.kind == kStep) all.emplace_back(row, four);
  return all;
}

INSTANTIATE_TEST_SUITE_P(StepByStep, PictureReference, ::testing::ValuesIn(StepByStepParams()), NameOf);

// Places the descriptions of the step-by-step pictures name: their fill points, stripes,
// strokes and the parts left unfilled, with the colour each has in either mode (0 = black).
struct Probe {
  int letter;
  Point at;  // offset from the pen
  int sixteen, four;
  const char* what;
};

const std::vector<Probe> kProbes = {
    {1, {52, 34}, 6, 1, "the stem, filled from its own point"},
    {1, {61, 41}, 12, 2, "the body beside the highlight"},
    {1, {63, 46}, 14, 3, "the highlight's last stroke, where the pen ends"},
    {2, {50, 28}, 12, 1, "stripe 1"},
    {2, {50, 37}, 2, 2, "stripe 2"},
    {2, {50, 42}, 14, 3, "stripe 3"},
    {2, {50, 52}, 7, 2, "stripe 4"},
    {2, {50, 62}, 13, 3, "stripe 5"},
    {2, {50, 71}, 12, 1, "stripe 6"},
    {2, {26, 50}, 1, 1, "the ball's outline"},
    {7, {50, 54}, 7, 3, "the first continent's outline, drawn without a colour command"},
    {7, {56, 61}, 2, 2, "the first continent"},
    {7, {36, 52}, 1, 1, "the sea"},
    {7, {45, 67}, 7, 3, "the stem"},
    {7, {52, 71}, 15, 3, "the foot"},
    {7, {28, 82}, 7, 3, "the foot's left end: R44 draws both end points"},
    {7, {72, 82}, 7, 3, "the foot's right end"},
    {7, {27, 82}, 0, 0, "left of the foot"},
    {7, {73, 82}, 0, 0, "right of the foot"},
    {10, {33, 59}, 9, 2, "the lower wing"},
    {10, {33, 46}, 9, 2, "the upper wing"},
    {10, {33, 53}, 13, 1, "the fuselage"},
    {10, {23, 48}, 13, 1, "the tail fin"},
    {10, {32, 49}, 7, 3, "the fuselage's top line, drawn without a colour command"},
    {10, {16, 57}, 15, 3, "the exhaust stroke's end"},
    {11, {71, 50}, 0, 0, "inside the ring: nothing is filled"},
    {11, {61, 48}, 4, 2, "the shank's upper edge"},
    {11, {20, 50}, 4, 2, "the shank's rounded end"},
    {11, {61, 52}, 4, 2, "the shank's lower edge, where the pen ends"},
    {14, {52, 20}, 7, 3, "the head"},
    {14, {49, 25}, 7, 3, "the shank's left edge"},
    {14, {55, 70}, 7, 3, "the shank's right edge"},
    {14, {52, 79}, 7, 3, "the point"},
    {15, {55, 46}, 10, 3, "the head, between the eyes"},
    {15, {57, 45}, 4, 2, "the right eye"},
    {15, {48, 45}, 4, 2, "the left eye"},
    {18, {51, 58}, 0, 0, "inside the band: nothing is filled"},
    {18, {51, 39}, 14, 3, "the band's top"},
    {18, {51, 26}, 0, 0, "inside the stone's top face"},
    {18, {54, 28}, 15, 1, "the last facet stroke, where the pen ends"},
    {25, {49, -1}, 7, 3, "the string's top, one row above the box"},
    {25, {49, -2}, 0, 0, "above the string"},
    {25, {40, 60}, 14, 3, "the axle"},
    {25, {40, 50}, 10, 1, "the face"},
    {25, {48, 46}, 9, 2, "the near side"},
    {25, {61, 56}, 9, 2, "the far side"},
};

TEST(StepByStepPictures, NamedPlacesHaveTheirColours) {
  for (bool four : {false, true}) {
    for (int letter : {1, 2, 7, 10, 11, 14, 15, 18, 25}) {
      Rig rig(four);
      PlaceAndDraw(rig, letter, kBox, 1);
      for (const Probe& p : kProbes) {
        if (p.letter != letter) continue;
        EXPECT_EQ(rig.Pixel(kBox.x + p.at.x, kBox.y + p.at.y), four ? p.four : p.sixteen)
            << kPictures[letter - 1].word << (four ? " (four colours)" : " (sixteen colours)") << " at P+("
            << p.at.x << "," << p.at.y << "): " << p.what;
      }
    }
  }
}

// The start-up capture draws the JET at (160,100) and keeps (170,140)-(250,172).
TEST(StepByStepPictures, JetLiesInTheCaptureRectangle) {
  for (bool four : {false, true}) {
    Rig rig(four);
    PlaceAndDraw(rig, 10, {160, 100}, 1);
    const Extent e = rig.SetExtent();
    EXPECT_EQ(e.left, 170);
    EXPECT_EQ(e.right, 249);
    EXPECT_EQ(e.top, 140);
    EXPECT_EQ(e.bottom, 170);
  }
}

// After the JET, DrawScale is 4 and lengths stay 1:1.
TEST(DrawPictureEdges, JetLeavesScaleFourAtOneToOne) {
  Rig rig;
  PlaceAndDraw(rig, 10, kBox, 1);
  EXPECT_EQ(rig.machine.screen.draw_scale, 4);
  rig.Clear();
  rig.machine.screen.draw_scale = 4;
  rig.machine.Draw("BM100,100C5R10");
  EXPECT_EQ(rig.pen(), (Point{110, 100}));
  EXPECT_EQ(rig.CountSet(), 11);
}

// A caller's ColourMap(12) = 4 draws the Apple's body in colour 4; step 5 then writes 12
// back, not the 4 it found.
TEST(DrawPictureEdges, CallersSlotValueIsUsedThenSetBackToIdentity) {
  Rig plain, remapped;
  PlaceAndDraw(plain, 1, kBox, 1);
  remapped.machine.colour_map[12] = 4;
  PlaceAndDraw(remapped, 1, kBox, 1);
  EXPECT_EQ(remapped.machine.colour_map[12], 12);
  int body = 0, wrong = 0;
  for (int y = 0; y < Screen::kHeight; ++y) {
    for (int x = 0; x < Screen::kWidth; ++x) {
      const int want = plain.Pixel(x, y) == 12 ? 4 : plain.Pixel(x, y);
      body += want == 4;
      wrong += remapped.Pixel(x, y) != want;
    }
  }
  EXPECT_GT(body, 1000);
  EXPECT_EQ(wrong, 0);
}

// In the four-colour mode the Apple's slots hold 2, 1 and 3 at every step and their own
// numbers afterwards; slots it does not list are left as the caller had them.
TEST(DrawPictureEdges, FourColourRemapHoldsWhileDrawing) {
  Rig rig(true);
  rig.machine.colour_map[9] = 1;
  MapRecorder recorder(rig.machine);
  PlaceAndDraw(rig, 1, kBox, 0);
  ASSERT_EQ(recorder.maps.size(), 11u);  // one poll before each of the Apple's steps
  for (const ColourMap& m : recorder.maps) {
    EXPECT_EQ(m[12], 2);
    EXPECT_EQ(m[6], 1);
    EXPECT_EQ(m[14], 3);
    EXPECT_EQ(m[9], 1);
  }
  EXPECT_EQ(rig.machine.colour_map[12], 12);
  EXPECT_EQ(rig.machine.colour_map[6], 6);
  EXPECT_EQ(rig.machine.colour_map[14], 14);
  EXPECT_EQ(rig.machine.colour_map[9], 1);
  EXPECT_EQ(rig.ColoursUsed(), (std::set<int>{1, 2, 3}));
}

// Letters outside 1..26 draw nothing and change nothing: not the page, the pen, the colour,
// the scale, the map (even a re-mapped one) or the text cursor.
TEST(DrawPictureEdges, LettersOutsideTheAlphabetChangeNothing) {
  for (bool four : {false, true}) {
    for (int letter : {0, 27, -1, 32767}) {
      SCOPED_TRACE(std::to_string(letter) + (four ? " four colours" : " sixteen colours"));
      Rig rig(four);
      rig.machine.Draw("C2BM30,30R20BM40,60");
      rig.machine.screen.draw_scale = 8;
      rig.machine.colour_map[12] = 3;
      rig.machine.MoveTextCursor(20, 7);
      const std::vector<uint8_t> page = rig.Page();
      const ColourMap map = rig.machine.colour_map;
      rig.g.SuppressLabel = 0;
      rig.g.LabelRow = kLabelRow;
      rig.g.LabelColumn = kLabelColumn;
      DrawPicture(rig.g, letter);
      EXPECT_TRUE(rig.Page() == page);
      EXPECT_EQ(rig.pen(), (Point{40, 60}));
      EXPECT_EQ(rig.colour(), 2);
      EXPECT_EQ(rig.machine.screen.draw_scale, 8);
      EXPECT_TRUE(rig.machine.colour_map == map);
      EXPECT_EQ(rig.machine.screen.text_row(), 20);
      EXPECT_EQ(rig.machine.screen.text_column(), 7);
    }
  }
}

// The table lookup is bounded: outside 1..26 it gives a picture without word, colours or steps
// (no wrap-around to the Apple, no read before the table).
TEST(DrawPictureEdges, PictureOfOutsideTheAlphabetIsEmpty) {
  for (int letter : {0, 27, -1, -25, 53, 32767}) {
    SCOPED_TRACE(letter);
    const pic::Picture& p = pic::PictureOf(letter);
    EXPECT_TRUE(p.body.empty());
    EXPECT_EQ(p.remap.size(), 0u);
    EXPECT_STREQ(p.word, "");
  }
  EXPECT_STREQ(pic::PictureOf(1).word, "Apple");
  EXPECT_STREQ(pic::PictureOf(26).word, "Zebra");
}

}  // namespace
}  // namespace zubs
