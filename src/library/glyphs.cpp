// The 26 capital and 26 small letter glyphs: fixed lists of strokes, arcs and fills in
// colour 1, anchored at the pen and leaving the pen where their last step ends.
#include <array>
#include <optional>
#include <string_view>
#include <vector>

#include "library/library.h"

namespace zubs {
namespace {

using Angle = std::optional<float>;
constexpr std::nullopt_t kNoAngle = std::nullopt;

// The three kinds of glyph step, all in colour 1 itself: the glyphs look the same in both
// display modes whatever the ColourMap holds.
class GlyphPen {
 public:
  explicit GlyphPen(Machine& machine) : machine_(machine) {}

  void Draw(std::string_view text) { machine_.Draw(text); }
  // The centre becomes the pen, so a following relative step starts from it.
  void Arc(int dx, int dy, float radius, Angle start, Angle end, Angle aspect) {
    machine_.DrawCircle(dx, dy, radius, 1, start, end, aspect);
  }
  // A ring: the same arc step with the outer and then the inner radius. The first arc moves
  // the pen to the centre, so a (0,0) offset keeps both about one centre.
  void Ring(int dx, int dy, float radius1, float radius2, Angle start, Angle end, Angle aspect) {
    Arc(dx, dy, radius1, start, end, aspect);
    Arc(dx, dy, radius2, start, end, aspect);
  }
  void Fill(int dx, int dy) { machine_.FloodFill(dx, dy, 1, 1); }

 private:
  Machine& machine_;
};

using GlyphRoutine = void (*)(GlyphPen&);

// ---- Capitals. Each lies in columns x-25..x+21 and rows y-51..y+16 of its anchor (x,y).

// The upright stem and upper bowl shared by P, B and R; its one fill paints both.
void CapitalPShape(GlyphPen& p) {
  p.Draw("C1BM-20,+16U67R20BD16");
  p.Ring(0, 0, 16, 11, 4.712f, 1.571f, 1);
  p.Draw("BD16L15D35L5BM+5,-40R16BU22L16D22BM-2,+2P1,1");
}

// The full oval ring shared by O and Q.
void CapitalOShape(GlyphPen& p) {
  p.Draw("BM-3,-17");
  p.Ring(0, 0, 33, 27, kNoAngle, kNoAngle, 1.5f);
  p.Draw("BR20P1,1");
}

// The middle fill lands on the left leg, already painted, and changes nothing; the last
// fill paints the bar.
void UpperA(GlyphPen& p) {
  p.Draw("C1Bm-22,+16M+17,-67R5M+17,+67L5M-15,-60BR1M-15,+60L5BM+10,-26P1,1R18U5L18BL2P1,1BM+12,+2P1,1");
}

void UpperB(GlyphPen& p) {
  CapitalPShape(p);
  p.Arc(21, 19, 19, 4.712f, 1.571f, 1.3f);
  p.Arc(0, 0, 14, 4.712f, 1.571f, 1.3f);
  p.Draw("BU14M-1,-1U1BD35L18BU5R18BD2P1,1");
}

void UpperC(GlyphPen& p) {
  p.Draw("BM-0,-17");
  p.Ring(0, 0, 33, 27, 0.785f, 5.497f, 1.35f);
  p.Draw("BU22BR19M-4,+4BD38M+3,+3BL2P1,1");
}

void UpperD(GlyphPen& p) {
  p.Draw("BM-7,-17");
  p.Ring(0, 0, 34, 28, 4.886922f, 1.396264f, 1.5f);
  p.Draw("BM+3,-34L7M-2,+2U2L5D67R5U2M+2,+2R7BU5L9U56R9BU2P1,1");
}

void UpperE(GlyphPen& p) {
  p.Draw("C1Bm-18,+16U67R5D62R29D5L34BM+2,-2P1,1BU65BR3R29D5L29BM+2,-2P1,1BM-2,+2BD21BD2R26D5L26BM+2,-2P1,1");
}

void UpperF(GlyphPen& p) {
  p.Draw("C1BM-18,+16U66R34D5L29D23R20D5L20D33L5BM+2,-2P1,1");
}

void UpperG(GlyphPen& p) {
  p.Draw("BM-2,-17");
  p.Ring(0, 0, 33, 27, 0.785f, 5.76f, 1.5f);
  p.Draw("BM+16,+13L6U5R10D24L5U6BR2P1,1BM-4,-45M+4,-4BL3P1,1");
}

void UpperH(GlyphPen& p) {
  p.Draw("C1BM-15,+16U67L5D67R5BM-1,-31P1,1BR1R24D31R5U67L5D32L24BM+2,+2P1,1");
}

void UpperI(GlyphPen& p) {
  p.Draw("C1BM-0,+16R4U5L4U57R4U5L13D5R4D57L4D5R9BU1P1,1");
}

void UpperJ(GlyphPen& p) {
  p.Draw("BM-8,-3");
  p.Ring(0, 0, 18, 11, 3.316f, kNoAngle, 1.2f);
  p.Draw("BR9U42L13U6R32D6L13D42BM-24,+2L6BM+2,+2P1,1");
}

void UpperK(GlyphPen& p) {
  p.Draw(
      "C1BM-20,+15U65R6D65L6BM+1,-36P1,1BM+5,+5D1R5U7L5BM+4,+1P1,1BM+1,-1M+20,-29R5D3M-20,+29D2M+20,+30D2L5"
      "M-20,-30BR3P1,1");
}

void UpperL(GlyphPen& p) {
  p.Draw("C1BM-19,+16U67R5D62R29D5L34BM+2,-2P1,1");
}

void UpperM(GlyphPen& p) {
  p.Draw("C1BM-22,+16U67R5M+15,+31M+15,-31R5D67L5U57M-15,+30M-15,-30D57L5BM+2,-2P1,1");
}

void UpperN(GlyphPen& p) {
  p.Draw("C1BM-20,+16U67R5M+24,+62U62R5D67L7M-22,-55D55L5BM+2,-1P1,1");
}

void UpperO(GlyphPen& p) {
  CapitalOShape(p);
}

void UpperP(GlyphPen& p) {
  CapitalPShape(p);
}

void UpperQ(GlyphPen& p) {
  CapitalOShape(p);
  p.Draw("BM+0,+32U3M-12,-15L3D3M+12,+15R4BM-2,-2P1,1BM-10,-12P1,1");
}

void UpperR(GlyphPen& p) {
  CapitalPShape(p);
  p.Draw("BM+17,+3M+12,+35R5M-12,-35BD2P1,1");
}

// Eight arcs about different centres, a disc at each end and short strokes between
// the arcs; its first arc makes colour 1 current for the strokes.
void UpperS(GlyphPen& p) {
  p.Arc(-7, -33, 17, 1.271f, 4.712f, 1.2f);
  p.Arc(0, 0, 11, 1.571f, 4.712f, 1.3f);
  p.Draw("BM+6,+31");
  p.Ring(0, 0, 18, 11, 4.091f, 1.571f, 1.15f);
  p.Arc(-8, 3, 11, 3.091f, 4.571f, 1.15f);
  p.Arc(4, -5, 11, 3.591f, 4.571f, 1.15f);
  p.Arc(-12, 6, 3, kNoAngle, kNoAngle, 1.15f);
  p.Fill(0, 0);
  p.Draw("BM+16,-15M-5,-3BM-2,-6M+6,+1BM+2,-5");
  // The same step twice: the second arc's centre lies (-3,5) beyond the first's.
  p.Arc(-3, 5, 28, 0.991f, 1.571f, 1.15f);
  p.Arc(-3, 5, 28, 0.991f, 1.571f, 1.15f);
  p.Arc(14, -26, 3, kNoAngle, kNoAngle, 1.15f);
  p.Draw("P1,1BM-5,-4P1,1");
}

void UpperT(GlyphPen& p) {
  p.Draw("C1BM-5,+15U59L15U6R36D6L15D59L6BM+3,-33P1,1");
}

void UpperU(GlyphPen& p) {
  p.Draw("BM-2,-18");
  p.Ring(0, 0, 34, 28, 3.752f, 5.66f, 1.5f);
  p.Draw("BM-14,+18U50L5D51M+1,+1BM+32,-2U50R5D51BM-2,-2P1,1");
}

void UpperV(GlyphPen& p) {
  p.Draw("C1BM-22,-51M+17,+67R6M+17,-67L6M-16,+60BR3M-14,-60L6BM+2,+2P1,1");
}

void UpperW(GlyphPen& p) {
  p.Draw("C1BM-25,-51M+12,+67R5M+6,-36M+6,+36R5M+12,-67L6M-9,+54M-5,-30L6m-5,+30M-9,-54L6BM+2,+2P1,1");
}

// Two crossing bars; five fills paint the four arms and the small middle piece.
void UpperX(GlyphPen& p) {
  p.Draw(
      "C1BM-19,-51R5M+29,+67L5M-29,-67BD67M+29,-67R5M-29,+67L5BM+2,-1P1,1BU65P1,1BR29BD1P1,1BD63P1,1BU34BL14"
      "P1,1");
}

void UpperY(GlyphPen& p) {
  p.Draw("C1BM-20,-51M+15,+33D33R5U33M+14,-33L5M-12,+26M-12,-26L5BM+2,+2P1,1");
}

void UpperZ(GlyphPen& p) {
  p.Draw("C1BM-17,-51R32D8M-29,+53R29D6L34U8M+29,-53L28U6BM+2,+2P1,1");
}

constexpr std::array<GlyphRoutine, 26> kUpperGlyphs = {
    UpperA, UpperB, UpperC, UpperD, UpperE, UpperF, UpperG, UpperH, UpperI, UpperJ, UpperK, UpperL, UpperM,
    UpperN, UpperO, UpperP, UpperQ, UpperR, UpperS, UpperT, UpperU, UpperV, UpperW, UpperX, UpperY, UpperZ};

// ---- Small letters. Bodies in rows y-18..y+16, ascenders to y-51, within columns x-26..x+25.

// The ring about the pen that a, b, d, g, o, p and q are built on.
void SmallBowl(GlyphPen& p) {
  p.Ring(0, 0, 17, 12, kNoAngle, kNoAngle, 1.1f);
}

// The upper half of the same ring, for h and n.
void SmallArch(GlyphPen& p) {
  p.Ring(0, 0, 17, 12, kNoAngle, 3.141593f, 1.1f);
}

void LowerA(GlyphPen& p) {
  p.Draw("BM-4,-1");
  SmallBowl(p);
  p.Draw("BR17U17L5D6BD22D6R5U18BL1P1,1BL3P1,1");
}

void LowerB(GlyphPen& p) {
  p.Draw("BM-0,-1");
  SmallBowl(p);
  p.Draw("BL17U50R5D40BD22D5L5U17BR1P1,1BR3P1,1");
}

void LowerC(GlyphPen& p) {
  p.Draw("BM-1,-1");
  p.Ring(0, 0, 17, 12, 0.785f, 5.498f, 1.1f);
  p.Draw("BE8E3BD22H3BD1P1,1");
}

void LowerD(GlyphPen& p) {
  p.Draw("BM-3,-1");
  SmallBowl(p);
  p.Draw("BR17U50L5D40BD20D7R5U18BL1P1,1BL3P1,1");
}

void LowerE(GlyphPen& p) {
  p.Draw("BM-3,-1");
  p.Ring(0, 0, 17, 12, 0.175f, 4.95f, 1.1f);
  p.Draw("BM-12,-1R27U1BL3U2L24BF2P1,1BM+13,+14R5U1BM+3,+1");
  p.Arc(0, 0, 2, 5.497788f, 2.530728f, 1);
  p.Draw("BD3G1L2D1L3BU2P1,1");
}

void LowerF(GlyphPen& p) {
  p.Draw("c1Bu3D19L5U31L10U5R10U11BR5D11R8D5L8D19BM+4,-46");
  p.Ring(0, 0, 4, 9, kNoAngle, 3.142f, 1);
  p.Draw("bl4d11bl5u11br13r5bh2p1,1");
}

// The first fill starts on the stroke just drawn up the stem and paints nothing.
void LowerG(GlyphPen& p) {
  p.Draw("BM-3,-1");
  SmallBowl(p);
  p.Draw("BR17U17L5D5BD24D26BL10");
  p.Arc(0, 0, 9, 3.141593f, kNoAngle, 1);
  p.Arc(0, 0, 14, 3.142f, kNoAngle, 1);
  p.Arc(-12, 0, 2, kNoAngle, 3.141593f, 1);
  p.Draw("BR27U40P1,1L1BL3P1,1BE3P1,1BD20P1,1");
}

void LowerH(GlyphPen& p) {
  p.Draw("BM-2,-1");
  SmallArch(p);
  p.Draw("BM+16,-4D21L5U17BL26D17R5U17U4BM-5,+4U50R5D45BL1P1,1BM+5,-5BU1P1,1BH6P1,1");
}

void LowerI(GlyphPen& p) {
  p.Draw("C1bu1D17L5U34R5D17BL2P1,1BU27");
  p.Arc(0, 0, 3, kNoAngle, kNoAngle, 1);
  p.Draw("P1,1");
}

void LowerJ(GlyphPen& p) {
  p.Draw("C1bu1U17L5D51BL8");
  p.Ring(0, 0, 8, 13, 3.14f, kNoAngle, 1);
  p.Arc(-10, 0, 2, kNoAngle, 3.141593f, 1);
  p.Draw("BR23U34BL2P1,1BU30");
  p.Arc(0, 0, 3, kNoAngle, kNoAngle, 1);
  p.Draw("P1,1");
}

void LowerK(GlyphPen& p) {
  p.Draw("C1BM-11,+16U67L5D67R5BH3P1,1BM+3,-12M+23,-15U4L3M-20,+13BR2P1,1BM+11,-1M+10,+22L5M-10,-22BF3P1,1");
}

void LowerL(GlyphPen& p) {
  p.Draw("C1BD16U67L5D67R5BH3P1,1");
}

// Two smaller arches side by side.
void LowerM(GlyphPen& p) {
  p.Draw("BM-11,-6");
  p.Ring(0, 0, 12, 7, kNoAngle, 3.142f, 1.1f);
  p.Draw("BM+11,-1D23L5U22BL18D22R5U26BM-5,+4U12R5D2BL1P1,1BD5P1,1BM+25,+4");
  p.Ring(0, 0, 6, 11, kNoAngle, 3.142f, 1);
  p.Draw("BR6D23R5U23BL2P1,1");
}

void LowerN(GlyphPen& p) {
  p.Draw("BM-0,-1");
  SmallArch(p);
  p.Draw("BM+15,-4D21L5U20BL25D20R5U24BM-5,+4U14R5D4BL1P1,1BD5P1,1");
}

void LowerO(GlyphPen& p) {
  p.Draw("BM-2,-1");
  SmallBowl(p);
  p.Draw("BR13P1,1");
}

void LowerP(GlyphPen& p) {
  p.Draw("BM-1,-1");
  SmallBowl(p);
  p.Draw("BL17D50R5U40BU22U5L5D18BR1P1,1BR3P1,1");
}

void LowerQ(GlyphPen& p) {
  p.Draw("BM-3,-1");
  SmallBowl(p);
  p.Draw("BR17U17L5D6BD22D30BR8");
  p.Ring(0, 0, 8, 2, 3.142f, kNoAngle, 1);
  p.Arc(5, 0, 2, kNoAngle, 3.141593f, 1);
  p.Draw("BL8U40BL1P1,1BL3P1,1");
}

void LowerR(GlyphPen& p) {
  p.Draw("C1bm-8,-1D17L5U34R5D17BL2P1,1");
  p.Arc(12, -7, 10, 0.785f, 2.618f, 1);
  p.Arc(0, 5, 10, 0.873f, 2.618f, 1);
  p.Draw("BM+7,-8U3BL1P1,1");
}

// Twelve arcs about several centres, two small discs, three fills.
void LowerS(GlyphPen& p) {
  p.Draw("BM-2,-1");
  p.Ring(0, 0, 12, 17, 1, 2.112f, 1);
  p.Ring(0, 0, 12, 17, 4.0124f, 5.231f, 1);
  p.Arc(5, 7, 8, 5.031f, 1.531f, 1);
  p.Arc(-1, 0, 4, 5.031f, 1.431f, 1);
  p.Arc(-6, -15, 4, 1.431f, 5.031f, 1);
  p.Arc(-2, -1, 8, 1.431f, 4.031f, 1);
  p.Draw("BM-2,-10");
  // The same step twice: the second arc's centre lies (5,2) beyond the first's.
  p.Arc(5, 2, 17, 4.212f, 4.54f, 1);
  p.Arc(5, 2, 17, 4.212f, 4.54f, 1);
  p.Arc(4, -6, 19, 4.212f, 4.54f, 1);
  p.Arc(-1, 5, 19, 4.01f, 4.54f, 1);
  p.Draw("BM-36,+48");
  // Two discs, each (18,-22) beyond the last, filled at their centres.
  for (int disc = 0; disc < 2; ++disc) {
    p.Arc(18, -22, 2, kNoAngle, kNoAngle, kNoAngle);
    p.Fill(0, 0);
  }
  p.Fill(-3, 0);
}

void LowerT(GlyphPen& p) {
  p.Draw("C1BD3D13L5U31L11U5R11U14R5D14R11D5L11D18BL2P1,1");
}

void LowerU(GlyphPen& p) {
  p.Draw("BM-2,-1");
  p.Ring(0, 0, 17, 12, 3.142f, kNoAngle, 1.1f);
  p.Draw("BR15U17L5D17D3BL20U20L5D18BM+30,+6D10L5U5BF2P1,1BU8P1,1");
}

void LowerV(GlyphPen& p) {
  p.Draw("C1Bm-19,-17M+17,+34M+18,-35L5M-15,+29BM+2,-4M-11,-23M-1,-2L5BM+3,+2P1,1BR28P1,1");
}

void LowerW(GlyphPen& p) {
  p.Draw("C1Bm-23,-18M+11,+36M+11,-34BL2M+11,+34M+11,-36L5M-6,+21M-6,-21L8M-6,+21M-6,-21L4BF3P1,1");
}

void LowerX(GlyphPen& p) {
  p.Draw("C1Bm-18,-14F30R3U4H30L3D4bm+3,+30E30U4L3G30D4R3BM+1,-3P1,1BE12P1,1BE8P1,1BL14P1,1BF16P1,1");
}

// The second fill starts on the right arm, which the first has already painted, and
// changes nothing.
void LowerY(GlyphPen& p) {
  p.Draw(
      "C1BM-20,-17M+17,+40M+17,-40U1L6D1M-11,+25M-11,-24M-1,-2L6BM+3,+2P1,1BR28P1,1Bm-11,+34M-12,+24L6M+12,-"
      "24"
      "M+10,-20BM-10,+25P1,1");
}

void LowerZ(GlyphPen& p) {
  p.Draw("C1BM-17,-18R31D6M-22,+22R23D6L32U6M+22,-22L22U6BF2P1,1");
}

constexpr std::array<GlyphRoutine, 26> kLowerGlyphs = {
    LowerA, LowerB, LowerC, LowerD, LowerE, LowerF, LowerG, LowerH, LowerI, LowerJ, LowerK, LowerL, LowerM,
    LowerN, LowerO, LowerP, LowerQ, LowerR, LowerS, LowerT, LowerU, LowerV, LowerW, LowerX, LowerY, LowerZ};

void DrawGlyph(Globals& g, const std::array<GlyphRoutine, 26>& glyphs, int letter) {
  if (letter < 1 || letter > 26) return;
  GlyphPen pen(g.machine);
  if (!g.comforts.bright_letters || g.four_colour()) {
    glyphs[letter - 1](pen);
    return;
  }
  // bright-letters: the glyph is drawn exactly as ever, in colour 1, so its fills stop
  // where they always did; then the pixels it turned to colour 1 become light blue.
  Screen& screen = g.machine.screen;
  const uint8_t* page = screen.active_data();
  const std::vector<uint8_t> before(page, page + Screen::kWidth * Screen::kHeight);
  glyphs[letter - 1](pen);
  uint8_t* after = screen.active_data();
  for (size_t i = 0; i < before.size(); ++i)
    if (after[i] == 1 && before[i] != 1) after[i] = 9;
  screen.MarkChanged();
}

}  // namespace

void DrawUpperGlyphOf(Globals& g, int letter) {
  DrawGlyph(g, kUpperGlyphs, letter);
}
void DrawLowerGlyphOf(Globals& g, int letter) {
  DrawGlyph(g, kLowerGlyphs, letter);
}
void DrawUpperGlyph(Globals& g) {
  DrawUpperGlyphOf(g, g.CurrentLetter);
}
void DrawLowerGlyph(Globals& g) {
  DrawLowerGlyphOf(g, g.CurrentLetter);
}

}  // namespace zubs
