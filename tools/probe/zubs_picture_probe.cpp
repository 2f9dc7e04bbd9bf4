// zubs-picture-probe: runs pictures through DrawPicture's own runner on the headless screen, reports
// what every step painted, and checks each picture against the catalogue's stated numbers.
//
// usage: zubs-picture-probe [--steps] [--four | --sixteen] [--png FILE] LETTER... | all
// A LETTER is 1..26 or A..Z. Both modes are run unless one is named; the pen starts at (110,50) and
// every position is printed as an offset from there. Checked: extent, pen after, colour after, the
// fill points (some fill step there paints the stated colour and leaves it) and, for the pictures
// given step by step, the listed steps by kind (the others' differences are only noted).
// --steps lists every step with its pen, colour and painted box; --png writes the box around the
// picture at scale 6, both modes side by side, with a grid every 10 pixels (brighter every 50) on
// the black. Exit status 1 when a stated number is not met, 2 for bad usage.
#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "common/globals.h"
#include "display/frame.h"
#include "display/machine.h"
#include "library/library.h"
#include "library/picture.h"
#include "platform/headless/headless_platform.h"
#include "platform/standard_streams.h"
#include "png/png_writer.h"
#include "probe/picture_details.h"
#include "probe/picture_summary.h"
#include "script/script_error.h"

namespace zubs {
namespace {

constexpr Point kOrigin{110, 50};  // where SHAPES puts the pen

struct Box {
  int x0 = 0, y0 = 0, x1 = -1, y1 = -1;
  int count = 0;
  void Add(int x, int y) {
    if (count++ == 0) {
      x0 = x1 = x, y0 = y1 = y;
      return;
    }
    x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x), y1 = std::max(y1, y);
  }
};

// The pixels that differ between two pages, as offsets from the origin.
Box Changed(const uint8_t* before, const uint8_t* after) {
  Box box;
  for (int i = 0; i < Screen::kPixels; ++i)
    if (before[i] != after[i]) box.Add(i % Screen::kWidth - kOrigin.x, i / Screen::kWidth - kOrigin.y);
  return box;
}

std::string Describe(const Box& box) {
  if (box.count == 0) return "nothing";
  char text[96];
  std::snprintf(text, sizeof text, "%d px x %d..%d y %d..%d", box.count, box.x0, box.x1, box.y0, box.y1);
  return text;
}

std::string Counted(int n, const char* one, const char* many) {
  return std::to_string(n) + " " + (n == 1 ? one : many);
}

// The body's steps by kind, written as the catalogue's summary writes them.
std::string StepCounts(const pic::Picture& p) {
  int circles = 0, draws = 0, fills = 0, set_slots = 0, repeats = 0;
  for (const pic::Step& s : p.body) {
    circles += s.kind == pic::Step::Kind::Circle;
    draws += s.kind == pic::Step::Kind::Draw;
    fills += s.kind == pic::Step::Kind::Fill;
    set_slots += s.kind == pic::Step::Kind::SetSlot;
    repeats += s.kind == pic::Step::Kind::Repeat;
  }
  std::vector<std::string> parts;
  if (circles) parts.push_back(Counted(circles, "circle", "circles"));
  if (draws) parts.push_back(Counted(draws, "draw", "draws"));
  if (fills) parts.push_back(Counted(fills, "fill", "fills"));
  if (set_slots) parts.push_back(Counted(set_slots, "set slot", "set slots"));
  std::string text;
  for (const std::string& part : parts) text += (text.empty() ? "" : ", ") + part;
  if (repeats) text += "; " + Counted(repeats, "repeat", "repeats");
  return text;
}

std::string ColourName(const pic::Colour& c) {
  return (c.slot ? "slot " : "colour ") + std::to_string(c.value);
}

// One fill step as it ran.
struct FillRun {
  int number;     // the step's number in the listing (repeat entries not counted)
  Point at;       // its point, from the origin
  int paint;      // the colour it painted, after the mode's colour range
  ColourMap map;  // ColourMap when it ran
  Box painted;
  int left;  // the pixel at its point right after it
};

struct ModeResult {
  std::vector<uint8_t> page;
  int faults = 0;
};

ModeResult ProbeMode(const pic::SummaryRow& row, const probe::PictureDetails* details, bool four,
                     bool list_steps) {
  HeadlessPlatform platform;
  Machine machine(platform);
  Globals g(machine);
  g.SuppressLabel = 1;
  g.OpenDisplay(four);
  machine.screen.pen = kOrigin;
  Screen& screen = machine.screen;
  const pic::Picture& picture = pic::PictureOf(row.letter);
  std::printf("-- %s colours\n", four ? "four" : "sixteen");

  // A step's number in the listing: its place in the body without the repeat entries before it.
  std::vector<int> numbers;
  int listed = 0;
  for (const pic::Step& s : picture.body)
    numbers.push_back(s.kind == pic::Step::Kind::Repeat ? listed : ++listed);

  std::vector<uint8_t> before(screen.active_data(), screen.active_data() + Screen::kPixels);
  std::vector<FillRun> fills;
  int r = 0, furthest = -1;
  const auto colour = [&](const pic::Colour& c) {
    return screen.ClampColour(c.slot ? g.colour_map()[c.value & 15] : c.value);
  };
  DrawPictureWithSteps(g, row.letter, [&](int index, const pic::Step& s) {
    const bool again = index <= furthest;  // a later round of a repeat
    furthest = std::max(furthest, index);
    const Box painted = Changed(before.data(), screen.active_data());
    before.assign(screen.active_data(), screen.active_data() + Screen::kPixels);
    const Point pen{screen.pen.x - kOrigin.x, screen.pen.y - kOrigin.y};
    const int number = numbers[index];
    std::string what;
    char text[160];
    switch (s.kind) {
      case pic::Step::Kind::Circle:
        std::snprintf(text, sizeof text, "circle at (%d,%d) radius %g colour %d", pen.x, pen.y,
                      s.radius_is_r ? static_cast<double>(r) : static_cast<double>(s.radius),
                      colour(s.colour));
        what = text;
        break;
      case pic::Step::Kind::Fill:
        std::snprintf(text, sizeof text, "fill at (%d,%d) paint %d border %d", pen.x, pen.y, colour(s.colour),
                      colour(s.border));
        what = text;
        fills.push_back({number, pen, colour(s.colour), machine.colour_map, painted,
                         screen.Pixel(screen.pen.x, screen.pen.y)});
        if (painted.count == 0)
          std::printf("note: fill step %d at (%d,%d) paints nothing\n", number, pen.x, pen.y);
        break;
      case pic::Step::Kind::Draw:
        what = std::string("draw \"") + (s.text ? s.text : "") + "\"";
        break;
      case pic::Step::Kind::SetR:
        r = s.value;
        what = "r := " + std::to_string(r);
        break;
      case pic::Step::Kind::AddR:
        r += s.value;
        what = "r := " + std::to_string(r);
        break;
      case pic::Step::Kind::SetSlot:
        what = "slot " + std::to_string(s.value) + " := " + std::to_string(g.colour_map()[s.value & 15]);
        break;
      case pic::Step::Kind::Repeat:
        break;
    }
    if (!list_steps) return;
    std::printf("%3d%s %s\n      -> pen (%d,%d) colour %d, painted %s\n", number, again ? "'" : " ",
                what.c_str(), pen.x, pen.y, screen.current_colour, Describe(painted).c_str());
  });

  ModeResult result;
  result.page.assign(screen.active_data(), screen.active_data() + Screen::kPixels);
  int& faults = result.faults;
  for (int k = 0; k < 16; ++k)
    if (machine.colour_map[k] != k)
      std::printf("FAULT ColourMap(%d) is %d after the picture\n", k, machine.colour_map[k]), ++faults;

  const std::vector<uint8_t> empty(Screen::kPixels, 0);
  const Box extent = Changed(empty.data(), result.page.data());
  const Point pen{screen.pen.x - kOrigin.x, screen.pen.y - kOrigin.y};
  std::printf("extent x %d..%d, y %d..%d; pen after (%d,%d); colour after %d\n", extent.x0, extent.x1,
              extent.y0, extent.y1, pen.x, pen.y, screen.current_colour);
  if (extent.count == 0 || extent.x0 != row.left || extent.x1 != row.right || extent.y0 != row.top ||
      extent.y1 != row.bottom) {
    std::printf("FAULT extent: stated x %d..%d, y %d..%d\n", row.left, row.right, row.top, row.bottom);
    ++faults;
  }
  if (!(pen == row.pen_after)) {
    std::printf("FAULT pen after: stated (%d,%d)\n", row.pen_after.x, row.pen_after.y);
    ++faults;
  }
  const int colour_after = pic::ColourAfter(row, four);
  if (screen.current_colour != colour_after) {
    std::printf("FAULT colour after: stated %s = %d\n", ColourName(row.last).c_str(), colour_after);
    ++faults;
  }
  if (!details) return result;

  for (const probe::FillPoint& f : details->fills) {
    std::string runs;
    bool ok = false, any = false;
    int wanted = -1;
    for (const FillRun& run : fills) {
      if (run.at.x != f.dx || run.at.y != f.dy) continue;
      // The stated colour as it stood when that fill ran (the Wagon re-points a slot on the way).
      const int want = screen.ClampColour(f.colour.slot ? run.map[f.colour.value & 15] : f.colour.value);
      if (!any || want == run.paint) wanted = want;
      any = true;
      ok = ok || (run.paint == want && run.left == want);
      char text[160];
      std::snprintf(text, sizeof text, "%sstep %d paints %d, %s, leaves %d", runs.empty() ? "" : "; ",
                    run.number, run.paint, Describe(run.painted).c_str(), run.left);
      runs += text;
    }
    const int now = result.page[(kOrigin.y + f.dy) * Screen::kWidth + kOrigin.x + f.dx];
    if (!any) {
      std::printf("FAULT fill point (%d,%d) for %s: no fill step there; %d at the end\n", f.dx, f.dy,
                  ColourName(f.colour).c_str(), now);
    } else {
      std::printf("%s fill point (%d,%d) for %s = %d: %s; %d at the end\n", ok ? "ok   " : "FAULT", f.dx,
                  f.dy, ColourName(f.colour).c_str(), wanted, runs.c_str(), now);
    }
    faults += !ok;
  }
  return result;
}

// The box around the picture, offsets -2..100 from the pen, of each mode side by side.
bool WriteCloseUp(const std::string& path, const std::vector<const ModeResult*>& modes,
                  const std::vector<bool>& four) {
  constexpr int kFrom = -2, kSize = 103, kScale = 6, kGap = 4;
  const int w = (static_cast<int>(modes.size()) * (kSize + kGap) - kGap) * kScale, h = kSize * kScale;
  std::vector<uint32_t> out(static_cast<size_t>(w) * h, 0x303030);
  for (size_t side = 0; side < modes.size(); ++side) {
    const std::vector<uint32_t> rgb = PageToRgb(modes[side]->page.data(), four[side]);
    for (int y = 0; y < kSize * kScale; ++y) {
      for (int x = 0; x < kSize * kScale; ++x) {
        const int ox = kFrom + x / kScale, oy = kFrom + y / kScale;
        const int sx = kOrigin.x + ox, sy = kOrigin.y + oy;
        uint32_t c = sx >= 0 && sy >= 0 && sx < Screen::kWidth && sy < Screen::kHeight
                         ? rgb[sy * Screen::kWidth + sx]
                         : 0;
        const bool on_x = x % kScale == 0 && ox % 10 == 0, on_y = y % kScale == 0 && oy % 10 == 0;
        if (c == 0 && (on_x || on_y))
          c = (on_x && ox % 50 == 0) || (on_y && oy % 50 == 0) ? 0x606060 : 0x282828;
        out[static_cast<size_t>(y) * w + side * (kSize + kGap) * kScale + x] = c;
      }
    }
  }
  std::string error;
  if (WritePng(path, out.data(), w, h, 1, &error)) return true;
  std::fprintf(stderr, "zubs-picture-probe: %s\n", Escaped(error).c_str());
  return false;
}

int Usage(const char* problem) {
  if (problem) std::fprintf(stderr, "zubs-picture-probe: %s\n", Escaped(problem).c_str());
  std::fprintf(problem ? stderr : stdout,
               "usage: zubs-picture-probe [--steps] [--four | --sixteen] [--png FILE] LETTER... | all\n"
               "  LETTER is 1..26 or A..Z. Checks extent, pen after, colour after, fill points and steps\n"
               "  against the stated numbers; exit status 1 when one is not met.\n"
               "  --steps     list every step: its pen and colour after and the box it painted\n"
               "  --four      only the four-colour mode; --sixteen only the sixteen-colour one\n"
               "  --png FILE  the picture's box at scale 6, both modes side by side, gridded every 10\n");
  return problem ? 2 : 0;
}

// 1..26, A..Z or a..z; 0 for anything else.
int ParseLetter(const std::string& arg) {
  if (arg.size() == 1 && std::isalpha(static_cast<unsigned char>(arg[0])))
    return std::toupper(static_cast<unsigned char>(arg[0])) - 'A' + 1;
  if (arg.empty() || arg.size() > 2) return 0;
  for (char c : arg)
    if (!std::isdigit(static_cast<unsigned char>(c))) return 0;
  const int n = std::atoi(arg.c_str());
  return n >= 1 && n <= 26 ? n : 0;
}

int Run(int argc, char** argv) {
  bool list_steps = false, sixteen = true, four = true;
  std::string png;
  std::vector<int> letters;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--steps") {
      list_steps = true;
    } else if (arg == "--four") {
      sixteen = false, four = true;
    } else if (arg == "--sixteen") {
      sixteen = true, four = false;
    } else if (arg == "--png") {
      if (++i == argc) return Usage("--png needs a file name");
      png = argv[i];
    } else if (arg == "--help" || arg == "-h") {
      return Usage(nullptr);
    } else if (arg == "all") {
      for (int k = 1; k <= 26; ++k) letters.push_back(k);
    } else if (const int letter = ParseLetter(arg)) {
      letters.push_back(letter);
    } else {
      return Usage(("not a letter or option: " + arg).c_str());
    }
  }
  if (letters.empty()) return Usage("no letter given");
  if (!png.empty() && letters.size() != 1) return Usage("--png takes one letter");

  std::vector<int> failed;
  for (int letter : letters) {
    const pic::SummaryRow& row = pic::kSummary[letter - 1];
    const pic::Picture& picture = pic::PictureOf(letter);
    const probe::PictureDetails* details = nullptr;
    for (const probe::PictureDetails& d : probe::kDetails)
      if (d.letter == letter) details = &d;
    const std::string steps = StepCounts(picture);
    std::printf("== %c %s (letter %d, %s): %s\n", 'A' + letter - 1, picture.word, letter,
                row.kind == pic::SummaryRow::Kind::StepByStep ? "step by step" : "drawn by us",
                steps.c_str());
    int faults = 0;
    // The steps are binding only for the pictures given step by step; the others' outlines are ours.
    if (details && steps != details->steps) {
      const bool binding = row.kind == pic::SummaryRow::Kind::StepByStep;
      std::printf("%s steps: stated %s\n", binding ? "FAULT" : "note:", details->steps);
      faults += binding;
    }
    std::vector<ModeResult> results;
    std::vector<bool> modes;
    for (bool is_four : {false, true}) {
      if (is_four ? !four : !sixteen) continue;
      results.push_back(ProbeMode(row, details, is_four, list_steps));
      modes.push_back(is_four);
      faults += results.back().faults;
    }
    std::printf("%d faults\n", faults);
    if (faults) failed.push_back(letter);
    if (!png.empty()) {
      std::vector<const ModeResult*> pages;
      pages.reserve(results.size());
      for (const ModeResult& r : results) pages.push_back(&r);
      if (!WriteCloseUp(png, pages, modes)) return 2;
    }
  }
  if (letters.size() > 1) {
    std::printf("== %zu pictures, %zu with faults", letters.size(), failed.size());
    for (size_t i = 0; i < failed.size(); ++i) std::printf("%s%c", i ? " " : ": ", 'A' + failed[i] - 1);
    std::printf("\n");
  }
  return failed.empty() ? 0 : 1;
}

}  // namespace
}  // namespace zubs

int main(int argc, char** argv) {
  zubs::EnsureStandardStreams();
  const int status = zubs::Run(argc, argv);
  // The report is the tool's result: one cut short by a full disk is a failure.
  if (!zubs::CloseStandardOutput("zubs-picture-probe")) return 2;
  return status;
}
