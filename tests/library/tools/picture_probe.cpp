// picture_probe: draws one picture at (110,50) in both modes and checks it against its stated
// extent, pen after and fill points; writes a gridded close-up PNG of both modes side by side.
//
// Build (after building zubs_library, zubs_headless, zubs_display and zubs_tools_common in BUILD):
//   g++ -std=c++20 -O1 -I/work/main/src -I/work/main/tools tests/library/tools/picture_probe.cpp \
//       BUILD/tools/libzubs_tools_common.a BUILD/src/library/libzubs_library.a \
//       BUILD/src/platform/libzubs_headless.a BUILD/src/display/libzubs_display.a -lpng -pthread -o /tmp/picture_probe
// Run: picture_probe LETTER [PNG] [steps]
// A fill point is "ok" when, after the whole picture, its pixel has the fill's colour; every fill
// step's painted box is listed, so a fill that spreads into a neighbour's region shows at once.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "common/globals.h"
#include "common/png_writer.h"
#include "display/machine.h"
#include "library/library.h"
#include "library/picture.h"
#include "platform/headless/headless_platform.h"

namespace {

using namespace zubs;

// The bounds start inverted, so the first Add sets all four of them. While count is 0 the
// coordinates are still 9999 and -9999, so a caller that can meet an empty box has to test count
// first.
struct Box {
  int x0 = 9999, y0 = 9999, x1 = -9999, y1 = -9999;
  int count = 0;
  void Add(int x, int y) {
    x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x), y1 = std::max(y1, y);
    ++count;
  }
};

// The offset is from the pen's starting point. The slot is turned into a colour through the map of
// the mode being checked, so one entry serves both modes.
struct FillPoint {
  int dx, dy, slot;
};
// Bounds are inclusive offsets from the starting pen, listed as x0, x1, y0, y1, which is a
// different order from Box.
struct Stated {
  int letter;
  int x0, x1, y0, y1;
  int pen_x, pen_y;
  int last_slot;  // CurrentColour after is this slot's colour
  std::vector<FillPoint> fills;
};

// A letter without a row here still gets the comparison with DrawPicture and the ColourMap check,
// but no extent, pen, colour or fill point checks.
const std::vector<Stated> kStated = {
    {1, 25, 75, 20, 78, 63, 46, 14, {{52, 34, 6}, {61, 43, 12}}},
    {21, 22, 80, 16, 83, 75, 48, 9, {{27, 48, 4}, {45, 48, 11}, {60, 48, 13}, {75, 48, 9}}},
    {22, 14, 85, 17, 85, 63, 69, 10, {{83, 80, 6}, {44, 33, 10}, {78, 25, 10}, {17, 33, 10}, {26, 70, 10}, {63, 69, 10}}},
    {23, 12, 89, 22, 82, 37, 29, 12,
     {{33, 51, 12}, {68, 43, 12}, {33, 61, 4}, {48, 61, 4}, {58, 51, 7}, {81, 63, 1}, {50, 72, 1}, {29, 65, 15}}},
    {24, 17, 83, 25, 75, 79, 53, 13, {{79, 53, 13}}},
    {26, 18, 83, 12, 90, 42, 22, 7, {{57, 87, 15}, {57, 77, 15}, {57, 27, 15}, {34, 19, 15}, {35, 15, 15}}},
};

// Runs a picture's steps one at a time so that the effect of each can be measured. It neither
// applies the re-mapping nor prints the word: Probe sets the map before Run. Its handling of each
// step kind must agree with DrawPicture, because Probe compares the two pages.
class Stepper {
 public:
  Stepper(Globals& g, const pic::Picture& p, Point origin, bool verbose)
      : g_(g), p_(p), origin_(origin), verbose_(verbose) {}
  void Run() { RunSteps(0, p_.body.size(), 0); }
  std::vector<int> slot4_at_draws;

 private:
  // The map is read at the moment of the call, so a SetSlot step changes the colour of the
  // slot-based steps after it.
  int Colour(const pic::Colour& c) const { return c.slot ? g_.colour_map()[c.value & 15] : c.value; }
  // Runs the steps in [begin, end). Round 0 is the ordinary pass; a higher number marks a
  // repetition in the listing. Recursion lets a repeated stretch contain a Repeat of its own.
  void RunSteps(size_t begin, size_t end, int round) {
    for (size_t i = begin; i < end; ++i) {
      const pic::Step& s = p_.body[i];
      if (s.kind == pic::Step::Kind::Repeat) {
        // A run of zero, or one longer than the steps before it, gives an empty range, so nothing
        // is repeated.
        const size_t from = s.run > 0 && static_cast<size_t>(s.run) <= i ? i - s.run : i;
        // Counting starts at 1 because the ordinary pass has already run the stretch once. With
        // run 2 and count 3 at index 5, steps 3 and 4 run twice more, three times in all.
        for (int k = 1; k < s.count; ++k) RunSteps(from, i, k);
        continue;
      }
      Step(i, s, round);
    }
  }
  void Step(size_t index, const pic::Step& s, int round) {
    Machine& m = g_.machine;
    std::vector<uint8_t> before(m.screen.active_data(), m.screen.active_data() + Screen::kPixels);
    // dx and dy count from the pen as it was before the step. The step may move it, so the listing
    // needs this copy.
    const Point pen0 = m.screen.pen;
    const char* kind = "";
    switch (s.kind) {
      case pic::Step::Kind::Circle:
        kind = "circle";
        m.DrawCircle(s.dx, s.dy, s.radius_is_r ? static_cast<float>(r_) : s.radius, Colour(s.colour), s.start, s.end,
                     s.aspect);
        break;
      case pic::Step::Kind::Fill:
        kind = "fill";
        m.FloodFill(s.dx, s.dy, Colour(s.colour), Colour(s.border));
        break;
      case pic::Step::Kind::Draw:
        kind = "draw";
        // Taken before the text is drawn, with one entry for each Draw step executed, repetitions
        // included.
        slot4_at_draws.push_back(g_.colour_map()[4]);
        if (s.text) m.Draw(s.text);
        break;
      case pic::Step::Kind::SetR: kind = "set r"; r_ = s.value; break;
      case pic::Step::Kind::AddR: kind = "add r"; r_ += s.value; break;
      case pic::Step::Kind::SetSlot:
        kind = "set slot";
        g_.colour_map()[s.value & 15] = static_cast<int16_t>(g_.four_colour() ? s.four : s.sixteen);
        break;
      case pic::Step::Kind::Repeat: break;
    }
    if (!verbose_) return;
    Box changed;
    const uint8_t* now = m.screen.active_data();
    // Only pixels whose value changed are counted, so painting over a pixel in its own colour does
    // not show in the box.
    for (int i = 0; i < Screen::kPixels; ++i)
      if (now[i] != before[i]) changed.Add(i % Screen::kWidth - origin_.x, i / Screen::kWidth - origin_.y);
    std::printf("%3zu%s %-8s", index + 1, round ? "'" : " ", kind);
    if (s.kind == pic::Step::Kind::Fill)
      std::printf(" at (%d,%d) paint %d border %d", pen0.x + s.dx - origin_.x, pen0.y + s.dy - origin_.y,
                  Colour(s.colour), Colour(s.border));
    if (s.kind == pic::Step::Kind::Circle)
      std::printf(" at (%d,%d) r %g colour %d", pen0.x + s.dx - origin_.x, pen0.y + s.dy - origin_.y,
                  s.radius_is_r ? static_cast<float>(r_) : s.radius, Colour(s.colour));
    std::printf("  -> pen (%d,%d) colour %d", m.screen.pen.x - origin_.x, m.screen.pen.y - origin_.y,
                m.screen.current_colour);
    if (changed.count)
      std::printf("  %d px x %d..%d y %d..%d", changed.count, changed.x0, changed.x1, changed.y0, changed.y1);
    std::printf("\n");
  }

  Globals& g_;
  const pic::Picture& p_;
  Point origin_;
  bool verbose_;
  // Kept between repetitions, so a radius can grow. SetR 5, then a circle using r and AddR 2
  // repeated to a count of 3, draws radii 5, 7 and 9 and leaves 11.
  int r_ = 0;
};

struct Result {
  std::vector<uint8_t> page;
  int faults = 0;
};

// Draws the letter through the stepper, then through DrawPicture on a second machine, and counts
// the disagreements with each other and with the stated row.
Result Probe(int letter, bool four, bool verbose) {
  HeadlessPlatform platform;
  Machine machine(platform);
  Globals g(machine);
  g.FourColourMode = four ? -1 : 0;
  machine.OpenGraphics(four ? Mode::Four : Mode::Sixteen);
  const Point origin{110, 50};
  machine.screen.pen = origin;
  const pic::Picture& p = pic::PictureOf(letter);
  std::printf("== %s, %s\n", p.word, four ? "four colours" : "sixteen colours");
  if (four)
    for (const auto& [slot, colour] : p.remap) g.colour_map()[slot & 15] = static_cast<int16_t>(colour);
  std::vector<int> mapped(16);
  // Must come after the re-mapping and before Run, so that it holds the colours the picture starts
  // with, whatever SetSlot does later. The Apple's slot 12 gives 2 in four colours and 12 in
  // sixteen.
  for (int k = 0; k < 16; ++k) mapped[k] = machine.screen.ClampColour(g.colour_map()[k]);
  Stepper stepper(g, p, origin, verbose);
  stepper.Run();
  for (const auto& [slot, colour] : p.remap) g.colour_map()[slot & 15] = static_cast<int16_t>(slot & 15);
  Result res;
  res.page.assign(machine.screen.active_data(), machine.screen.active_data() + Screen::kPixels);

  // The real routine must draw the same pixels.
  {
    HeadlessPlatform p2;
    Machine m2(p2);
    Globals g2(m2);
    g2.FourColourMode = g.FourColourMode;
    m2.OpenGraphics(four ? Mode::Four : Mode::Sixteen);
    m2.screen.pen = origin;
    // The stepper prints no word, so the label has to be off here too or its pixels would count as
    // a difference.
    g2.SuppressLabel = 1;
    DrawPicture(g2, letter);
    if (std::memcmp(m2.screen.active_data(), res.page.data(), Screen::kPixels) != 0) {
      std::printf("FAULT DrawPicture differs from the stepper\n");
      ++res.faults;
    }
    // The comma keeps the count under the same condition as the message, giving one fault for each
    // slot that is not back to its own number.
    for (int k = 0; k < 16; ++k)
      if (m2.colour_map[k] != k) std::printf("FAULT ColourMap(%d) = %d after\n", k, m2.colour_map[k]), ++res.faults;
  }

  Box all;
  for (int i = 0; i < Screen::kPixels; ++i)
    if (res.page[i]) all.Add(i % Screen::kWidth - origin.x, i / Screen::kWidth - origin.y);
  const Point pen{machine.screen.pen.x - origin.x, machine.screen.pen.y - origin.y};
  std::printf("extent x %d..%d, y %d..%d; pen after (%d,%d); colour after %d\n", all.x0, all.x1, all.y0, all.y1,
              pen.x, pen.y, machine.screen.current_colour);
  if (letter == 23) {
    std::printf("ColourMap(4) at each draw step:");
    for (int v : stepper.slot4_at_draws) std::printf(" %d", v);
    std::printf("\n");
  }
  for (const Stated& st : kStated) {
    if (st.letter != letter) continue;
    if (all.x0 != st.x0 || all.x1 != st.x1 || all.y0 != st.y0 || all.y1 != st.y1) {
      std::printf("FAULT extent: stated x %d..%d, y %d..%d\n", st.x0, st.x1, st.y0, st.y1);
      ++res.faults;
    }
    if (pen.x != st.pen_x || pen.y != st.pen_y) {
      std::printf("FAULT pen after: stated (%d,%d)\n", st.pen_x, st.pen_y);
      ++res.faults;
    }
    if (machine.screen.current_colour != mapped[st.last_slot]) {
      std::printf("FAULT colour after: stated slot %d = %d\n", st.last_slot, mapped[st.last_slot]);
      ++res.faults;
    }
    for (const FillPoint& f : st.fills) {
      // Read from the finished page, so a later step that paints over the point also shows here.
      // The Apple's (52,34) is page pixel (162,84).
      const int got = res.page[(origin.y + f.dy) * Screen::kWidth + origin.x + f.dx];
      const bool ok = got == mapped[f.slot];
      if (!ok) ++res.faults;
      std::printf("%s fill point (%d,%d): colour %d, wants slot %d = %d\n", ok ? "ok   " : "FAULT", f.dx, f.dy, got,
                  f.slot, mapped[f.slot]);
    }
  }
  return res;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: picture_probe LETTER [PNG] [steps]\n");
    return 2;
  }
  const int letter = std::atoi(argv[1]);
  // atoi gives 0 for text that is not a number, so that is turned away here as well.
  if (letter < 1 || letter > 26) return 2;
  const bool verbose = argc > 3 && std::strcmp(argv[3], "steps") == 0;
  const Result sixteen = Probe(letter, false, verbose);
  const Result four = Probe(letter, true, verbose);
  std::printf("%d faults\n", sixteen.faults + four.faults);

  if (argc > 2) {
    // The 100 x 100 box from the pen, in both modes side by side, with a dim grid every 10 pixels.
    const int kBox = 100, kScale = 6, kGap = 4;
    // 204 page pixels by 100, at six to one, make an image of 1224 by 600. The background colour
    // stays visible only in the 24 columns between the two boxes.
    const int w = (2 * kBox + kGap) * kScale, h = kBox * kScale;
    std::vector<uint32_t> out(static_cast<size_t>(w) * h, 0x303030);
    for (int side = 0; side < 2; ++side) {
      const bool is_four = side == 1;
      const std::vector<uint32_t> rgb = PageToRgb((is_four ? four : sixteen).page.data(), is_four);
      for (int y = 0; y < kBox * kScale; ++y)
        for (int x = 0; x < kBox * kScale; ++x) {
          const int px = x / kScale, py = y / kScale;
          // 50 and 110 repeat the origin in Probe and have to change together with it.
          uint32_t c = rgb[(50 + py) * Screen::kWidth + 110 + px];
          const bool grid = (px % 10 == 0 && x % kScale == 0) || (py % 10 == 0 && y % kScale == 0);
          // Grid lines replace black only, so they never hide a drawn pixel. Every fifth line is
          // brighter: x = 300 is page column 50 and gets the lighter grey.
          if (grid && c == 0) c = (px % 50 == 0 && x % kScale == 0) || (py % 50 == 0 && y % kScale == 0) ? 0x606060 : 0x282828;
          out[static_cast<size_t>(y) * w + side * (kBox + kGap) * kScale + x] = c;
        }
    }
    std::string err;
    if (!WritePng(argv[2], out.data(), w, h, 1, &err)) std::fprintf(stderr, "%s\n", err.c_str());
  }
  return sixteen.faults + four.faults ? 1 : 0;
}
