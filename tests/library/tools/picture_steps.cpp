// picture_steps: runs one picture step by step on the headless backend and reports what each
// step painted, the picture's extent, pen and colour after, and where its stated fill points landed.
//
// Build from the repository root, after building zubs_library, zubs_headless and zubs_display in BUILD:
//   g++ -std=c++20 -O1 -Isrc tests/library/tools/picture_steps.cpp BUILD/src/library/libzubs_library.a
//       BUILD/src/platform/libzubs_headless.a BUILD/src/display/libzubs_display.a -pthread -o picture_steps
// Run: picture_steps LETTER [ega|cga] [steps]   ("steps" lists every step's pixels). The pen starts at
// (110,50); offsets are printed from there. Exit status 1 when a stated number is not met.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "common/globals.h"
#include "display/machine.h"
#include "library/library.h"
#include "library/picture.h"
#include "platform/headless/headless_platform.h"

namespace {

using namespace zubs;

// Smallest rectangle around the points added, both ends inclusive. The starting bounds are inside
// out so that the first Add sets all four; until then count is 0 and the bounds mean nothing.
struct Box {
  int x0 = 9999, y0 = 9999, x1 = -9999, y1 = -9999;
  int count = 0;
  void Add(int x, int y) {
    x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x), y1 = std::max(y1, y);
    ++count;
  }
};

// Offsets from the pen's starting point, and the colour map slot whose colour the fill should
// leave there.
struct FillPoint {
  int dx, dy, slot;
};
// What a finished picture must measure, in offsets from the starting pen. Both x bounds come
// before the y bounds here, unlike in Box: letter 1 spans x 25..75 and y 20..78 and leaves the pen
// at (63,46).
struct Stated {
  int letter;
  int x0, x1, y0, y1;
  int pen_x, pen_y;
  std::vector<FillPoint> fills;
};

// The stated numbers of the pictures we draw ourselves (and the Apple, as a check of the tool).
// clang-format off
const std::vector<Stated> kStated = {
    {1, 25, 75, 20, 78, 63, 46, {{52, 34, 6}, {61, 43, 12}}},
    {3, 18, 87, 14, 80, 80, 26, {{80, 26, 14}}},
    {4, 9, 94, 28, 66, 87, 64, {{30, 42, 7}, {14, 38, 12}, {40, 54, 7}, {40, 49, 7}, {90, 49, 7}}},
    {5, 18, 83, 26, 75, 59, 54, {{53, 64, 15}, {53, 32, 15}, {49, 67, 14}, {58, 30, 7}}},
    {6, 19, 76, 29, 64, 30, 50, {{69, 46, 4}}},
    {8, 13, 90, 26, 75, 50, 62,
     {{51, 60, 14}, {51, 50, 1}, {51, 42, 1}, {51, 36, 9}, {51, 71, 9}, {71, 43, 15}}},
    {9, 28, 71, 16, 85, 81, 18, {{51, 77, 6}, {37, 38, 13}, {37, 50, 15}}},
};
// clang-format on

const char* KindName(pic::Step::Kind k) {
  switch (k) {
    case pic::Step::Kind::Circle:
      return "circle";
    case pic::Step::Kind::Fill:
      return "fill";
    case pic::Step::Kind::Draw:
      return "draw";
    case pic::Step::Kind::SetR:
      return "set r";
    case pic::Step::Kind::AddR:
      return "add r";
    case pic::Step::Kind::SetSlot:
      return "set slot";
    case pic::Step::Kind::Repeat:
      return "repeat";
  }
  return "?";
}

// Replays a picture's body on the machine, drawing on its screen and changing the shared colour
// map. It keeps references to the globals and the picture, so both must outlive it. Run goes
// through RunSteps, which expands the repeats, to Step, which executes and measures one step. A
// second Run would carry on from the pen, radius and colours left by the first and append to
// fills.
class Stepper {
 public:
  Stepper(Globals& g, const pic::Picture& p, Point origin, bool verbose)
      : g_(g), p_(p), origin_(origin), verbose_(verbose) {}

  void Run() { RunSteps(0, p_.body.size(), 0); }

  // What each fill left at its own point, right after it ran.
  struct FillResult {
    Point at;
    int paint, colour;
  };
  std::vector<FillResult> fills;

 private:
  // A slot is looked up when the step runs, so an earlier SetSlot affects later steps. The mask
  // keeps the index within 0..15.
  int Colour(const pic::Colour& c) const { return c.slot ? g_.colour_map()[c.value & 15] : c.value; }

  // Runs the steps in [begin, end). A nonzero round marks a repeated pass and affects only the
  // printed listing.
  void RunSteps(size_t begin, size_t end, int round) {
    for (size_t i = begin; i < end; ++i) {
      const pic::Step& s = p_.body[i];
      if (s.kind == pic::Step::Kind::Repeat) {
        // A Repeat reaches back over the run steps before it. With i = 5 and run = 3 it covers
        // steps 2..4; a run of zero or one longer than i gives an empty range, so nothing is
        // repeated.
        const size_t from = s.run > 0 && static_cast<size_t>(s.run) <= i ? i - s.run : i;
        // The loop starts at 1 because the steps have already run once: a count of 4 adds three
        // passes. The range ends before i, so a Repeat never re-enters itself, while one inside
        // the range is expanded again.
        for (int k = 1; k < s.count; ++k) RunSteps(from, i, k);
        continue;
      }
      Step(i, s, round);
    }
  }

  void Step(size_t index, const pic::Step& s, int round) {
    Machine& m = g_.machine;
    // The page is copied before drawing because the step's effect is found by comparing the two.
    std::vector<uint8_t> before(m.screen.active_data(), m.screen.active_data() + Screen::kPixels);
    // A fill's offsets count from the pen as it stood before the step, so it is saved before
    // anything can move it.
    const Point pen0 = m.screen.pen;
    switch (s.kind) {
      case pic::Step::Kind::Circle:
        m.DrawCircle(s.dx, s.dy, s.radius_is_r ? static_cast<float>(r_) : s.radius, Colour(s.colour), s.start,
                     s.end, s.aspect);
        break;
      case pic::Step::Kind::Fill:
        m.FloodFill(s.dx, s.dy, Colour(s.colour), Colour(s.border));
        break;
      case pic::Step::Kind::Draw:
        if (s.text) m.Draw(s.text);
        break;
      case pic::Step::Kind::SetR:
        r_ = s.value;
        break;
      case pic::Step::Kind::AddR:
        r_ += s.value;
        break;
      case pic::Step::Kind::SetSlot:
        g_.colour_map()[s.value & 15] = static_cast<int16_t>(g_.four_colour() ? s.four : s.sixteen);
        break;
      case pic::Step::Kind::Repeat:
        break;
    }
    // Only pixels whose value differs are counted; repainting a pixel in the colour it already had
    // does not show.
    Box changed;
    const uint8_t* now = m.screen.active_data();
    for (int y = 0; y < Screen::kHeight; ++y)
      for (int x = 0; x < Screen::kWidth; ++x)
        if (now[y * Screen::kWidth + x] != before[y * Screen::kWidth + x])
          changed.Add(x - origin_.x, y - origin_.y);
    // Recorded before the verbose check, since main needs the results without the listing too. The
    // pixel is read now because a later step may paint over it.
    if (s.kind == pic::Step::Kind::Fill) {
      const Point at{pen0.x + s.dx - origin_.x, pen0.y + s.dy - origin_.y};
      fills.push_back({at, m.screen.current_colour, m.screen.Pixel(origin_.x + at.x, origin_.y + at.y)});
    }
    if (!verbose_) return;
    // Steps are numbered from 1, and an apostrophe marks a pass made by a Repeat.
    std::printf("%3zu%s %-6s", index + 1, round ? "'" : " ", KindName(s.kind));
    if (s.kind == pic::Step::Kind::Fill)
      std::printf(" at (%d,%d) paint %d border %d", pen0.x + s.dx - origin_.x, pen0.y + s.dy - origin_.y,
                  Colour(s.colour), Colour(s.border));
    if (s.kind == pic::Step::Kind::Draw) std::printf(" \"%s\"", s.text);
    if (s.kind == pic::Step::Kind::Circle)
      std::printf(" r %g colour %d", s.radius_is_r ? static_cast<float>(r_) : s.radius, Colour(s.colour));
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
  // The running radius survives from step to step and through repeats, so an AddR inside a
  // repeated run grows it on each pass.
  int r_ = 0;
};

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: picture_steps LETTER [ega|cga] [steps]\n");
    return 2;
  }
  // Text that is not a number becomes 0 and is turned away by the range check below.
  const int letter = std::atoi(argv[1]);
  const bool four = argc > 2 && std::strcmp(argv[2], "cga") == 0;
  const bool verbose = argc > 3 && std::strcmp(argv[3], "steps") == 0;
  if (letter < 1 || letter > 26) return 2;

  HeadlessPlatform platform;
  Machine machine(platform);
  Globals g(machine);
  g.FourColourMode = four ? -1 : 0;
  machine.OpenGraphics(four ? Mode::Four : Mode::Sixteen);
  const Point origin{110, 50};
  // The steps work relative to the pen, so it has to be in place before the Stepper runs.
  machine.screen.pen = origin;

  const pic::Picture& p = pic::PictureOf(letter);
  int circles = 0, draws = 0, fills = 0, repeats = 0;
  // Counts the steps as listed in the body; a step that a Repeat runs again still counts once.
  for (const auto& s : p.body) {
    circles += s.kind == pic::Step::Kind::Circle;
    draws += s.kind == pic::Step::Kind::Draw;
    fills += s.kind == pic::Step::Kind::Fill;
    repeats += s.kind == pic::Step::Kind::Repeat;
  }
  std::printf("%s (%s): %d circles, %d draws, %d fills; %d repeats\n", p.word,
              four ? "four colours" : "sixteen", circles, draws, fills, repeats);

  // The four-colour replacements must be in the map before the first step looks up a slot.
  if (four)
    for (const auto& [slot, colour] : p.remap) g.colour_map()[slot & 15] = static_cast<int16_t>(colour);
  Stepper stepper(g, p, origin, verbose);
  stepper.Run();
  std::vector<int> mapped(16);
  // Taken after the run, so that SetSlot changes are included, and before the next line puts the
  // remapped slots back to their own numbers. Taken later, it would lose the four-colour
  // replacements that the fills are checked against.
  for (int k = 0; k < 16; ++k) mapped[k] = machine.screen.ClampColour(g.colour_map()[k]);
  for (const auto& [slot, colour] : p.remap) g.colour_map()[slot & 15] = static_cast<int16_t>(slot & 15);

  // The extent covers every pixel that is not 0, so anything painted in colour 0 does not widen
  // it.
  Box all;
  const uint8_t* page = machine.screen.active_data();
  for (int y = 0; y < Screen::kHeight; ++y)
    for (int x = 0; x < Screen::kWidth; ++x)
      if (page[y * Screen::kWidth + x]) all.Add(x - origin.x, y - origin.y);
  const Point pen{machine.screen.pen.x - origin.x, machine.screen.pen.y - origin.y};
  std::printf("extent x %d..%d, y %d..%d; pen after (%d,%d); colour after %d\n", all.x0, all.x1, all.y0,
              all.y1, pen.x, pen.y, machine.screen.current_colour);

  int faults = 0;
  // A letter without an entry in the table is only reported on: it yields no faults and exit
  // status 0.
  for (const Stated& st : kStated) {
    if (st.letter != letter) continue;
    if (all.x0 != st.x0 || all.x1 != st.x1 || all.y0 != st.y0 || all.y1 != st.y1) {
      std::printf("FAULT extent: stated x %d..%d, y %d..%d\n", st.x0, st.x1, st.y0, st.y1);
      ++faults;
    }
    if (pen.x != st.pen_x || pen.y != st.pen_y) {
      std::printf("FAULT pen after: stated (%d,%d)\n", st.pen_x, st.pen_y);
      ++faults;
    }
    for (const FillPoint& f : st.fills) {
      // The stated point must be some fill's point, and that fill must leave its paint there.
      bool found = false, ok = false;
      int got = -1;
      for (const auto& r : stepper.fills) {
        if (r.at.x != f.dx || r.at.y != f.dy) continue;
        found = true;
        got = r.colour;
        // Several fills can share a point, for example through a Repeat, and one good one is
        // enough. Both the pixel and the current colour after the fill must match, as the pixel
        // alone could have had that colour before. The printed colour is that of the last fill
        // there.
        ok = ok || (r.colour == mapped[f.slot] && r.paint == mapped[f.slot]);
      }
      // The final colour is shown for information and not judged. For the offset (52,34) it is the
      // pixel in column 162 of row 84.
      const int now = page[(origin.y + f.dy) * Screen::kWidth + origin.x + f.dx];
      std::printf("%s fill point (%d,%d): %s colour %d after its fill (slot %d = %d), %d at the end\n",
                  ok ? "ok   " : "FAULT", f.dx, f.dy, found ? "" : "no fill there;", got, f.slot,
                  mapped[f.slot], now);
      // A point that no fill used also counts, because ok is then still false.
      faults += !ok;
    }
  }
  std::printf("%d faults\n", faults);
  return faults ? 1 : 0;
}
