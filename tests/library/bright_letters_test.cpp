// The bright-letters comfort: every glyph keeps its exact shape and pen, and only its own
// pixels change from colour 1 to colour 9; colour-1 pixels already there (a picture's
// outline) stay; in four colours nothing changes at all.
#include <gtest/gtest.h>

#include "glyph_rig.h"
#include "library/library.h"

namespace zubs::testing {
namespace {

struct Drawn {
  std::vector<uint8_t> page;
  Point pen;
  int colour;
};

// The glyph of letter at (160,100) over a backdrop of guide lines and a colour-1 bar that
// passes just under the anchor (a picture's outline in colour 1, say).
Drawn DrawOn(bool four_colours, bool bright, bool capital, int letter) {
  Rig rig(four_colours);
  rig.g.comforts.bright_letters = bright;
  rig.PlacePen(160, 100);
  DrawWritingLinesMedium(rig.g);
  rig.machine.Draw("C1BM100,130R120");
  rig.PlacePen(160, 100);
  capital ? DrawUpperGlyphOf(rig.g, letter) : DrawLowerGlyphOf(rig.g, letter);
  return {rig.Page(), rig.pen(), rig.colour()};
}

TEST(BrightLetters, EveryGlyphKeepsItsShapeInLightBlue) {
  for (const bool capital : {true, false}) {
    for (int letter = 1; letter <= 26; ++letter) {
      SCOPED_TRACE(std::string(1, static_cast<char>((capital ? 'A' : 'a') + letter - 1)));
      const Drawn faithful = DrawOn(false, false, capital, letter);
      const Drawn bright = DrawOn(false, true, capital, letter);
      EXPECT_EQ(bright.pen, faithful.pen);
      EXPECT_EQ(bright.colour, faithful.colour);
      // The bar at y = 130 was colour 1 before the glyph: it stays so.
      const Drawn backdrop = DrawOn(false, false, capital, 0);
      int changed = 0, wrong = 0;
      for (size_t i = 0; i < faithful.page.size(); ++i) {
        const uint8_t want = faithful.page[i] == 1 && backdrop.page[i] != 1 ? 9 : faithful.page[i];
        changed += want != faithful.page[i];
        wrong += bright.page[i] != want;
      }
      EXPECT_EQ(wrong, 0);
      EXPECT_GT(changed, 200);  // the smallest, i, has some 250 pixels
    }
  }
}

TEST(BrightLetters, FourColoursAreUntouched) {
  for (int letter = 1; letter <= 26; ++letter) {
    EXPECT_EQ(DrawOn(true, true, true, letter).page, DrawOn(true, false, true, letter).page) << letter;
    EXPECT_EQ(DrawOn(true, true, false, letter).page, DrawOn(true, false, false, letter).page) << letter;
  }
}

}  // namespace
}  // namespace zubs::testing
