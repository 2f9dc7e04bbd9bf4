// The zubs-render script: drawing commands run one line at a time on the headless
// backend, with a clear error for every bad line.
#include "render/render_script.h"

#include <array>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include "common/globals.h"
#include "display/frame.h"
#include "display/machine.h"
#include "library/library.h"
#include "platform/headless/headless_platform.h"
#include "png/png_writer.h"
#include "render/gallery.h"
#include "script/output_file.h"
#include "script/script_error.h"
#include "script/script_words.h"

namespace zubs {
namespace {

// What a bad line throws; the runner adds the line.
struct LineFault {
  std::string message;
};

// The most words any command takes after its name.
constexpr size_t kMostArgs = 7;

// A command's words after its name, and the rest of the line for the commands that take it.
struct Args {
  std::array<std::string_view, kMostArgs> word{};
  size_t count = 0;
  std::string_view rest;  // after the last word taken, blanks included
  std::string_view operator[](size_t i) const { return word[i]; }
  size_t size() const { return count; }
};

// What a command needs before it runs (the bits of its needs), checked in this order.
constexpr unsigned kNone = 0, kFiles = 1, kMode = 2, kGraphics = 4;

class Renderer;

struct Command {
  std::string_view name;
  unsigned counts;         // bit n set: n words may follow the name
  bool takes_rest;         // the words after the largest count are the rest of the line, not counted
  std::string_view usage;  // what "NAME takes ..." says on a wrong count
  unsigned needs;
  void (Renderer::*run)(const Args&);
};

constexpr unsigned Counts(std::initializer_list<int> allowed) {
  unsigned mask = 0;
  for (int n : allowed) mask |= 1u << n;
  return mask;
}

constexpr int Largest(unsigned mask) {
  int n = 0;
  for (int i = 0; i <= static_cast<int>(kMostArgs); ++i)
    if (mask & (1u << i)) n = i;
  return n;
}

std::string Quoted(std::string_view s) {
  return "'" + std::string(s) + "'";
}

class Renderer {
 public:
  explicit Renderer(bool allow_files) : machine_(platform_), g_(machine_), allow_files_(allow_files) {}

  void Line(std::string_view raw);

  void OpenMode(const Args& a) {
    if (a[0] == "ega" || a[0] == "cga") {
      g_.OpenDisplay(a[0] == "cga");
    } else if (a[0] == "text") {
      machine_.OpenTextMode();
    } else {
      throw LineFault{"mode must be ega, cga or text"};
    }
  }
  void Pen(const Args& a) { machine_.screen.pen = {Coordinate(a[0]), Coordinate(a[1])}; }
  void Draw(const Args& a) { Check(machine_.Draw(std::string(Trim(a.rest)))); }
  void Circle(const Args& a) {
    std::optional<float> start, end, aspect;
    if (a.size() == 7) start = OptFloat(a[4]), end = OptFloat(a[5]), aspect = OptFloat(a[6]);
    Check(machine_.DrawCircle(Coordinate(a[0]), Coordinate(a[1]), Float(a[2]), Colour(a[3]), start, end,
                              aspect));
  }
  void Fill(const Args& a) {
    Check(machine_.FloodFill(Coordinate(a[0]), Coordinate(a[1]), Colour(a[2]), Colour(a[3])));
  }
  void Box(const Args& a) {
    Check(machine_.DrawBox({Coordinate(a[0]), Coordinate(a[1])}, {Coordinate(a[2]), Coordinate(a[3])},
                           Colour(a[4])));
  }
  void Map(const Args& a) { machine_.colour_map[Int(a[0], 0, 15)] = static_cast<int16_t>(Coordinate(a[1])); }
  void Text(const Args& a) {
    const int row = Int(a[0], 1, 25), col = Int(a[1], 1, machine_.screen.text_columns());
    // STRING is the rest of the line after one blank, trailing blanks included (a '\r' is the
    // line's end, not text).
    std::string_view text = a.rest;
    if (!text.empty() && text.back() == '\r') text.remove_suffix(1);
    if (!text.empty() && (text[0] == ' ' || text[0] == '\t')) text.remove_prefix(1);
    machine_.MoveTextCursor(row, col);
    machine_.PrintText(std::string(text), true);
  }
  void Clear(const Args&) { machine_.ClearScreen(); }
  void Dump(const Args& a) {
    std::string error;
    const std::string dump = machine_.screen.mode() == Mode::Text ? DumpText(machine_.screen)
                                                                  : DumpPage(machine_.screen.active_data());
    if (!WriteWholeFile(std::string(a[0]), dump, &error)) throw LineFault{error};
  }
  // png FILE [SCALE [X Y W H]]: the whole page, or the crop of it at (X, Y) of W x H.
  void Png(const Args& a) {
    const int scale = a.size() > 1 ? Int(a[1], 1, 16) : 1;
    std::vector<uint32_t> rgb;
    int w = 0, h = 0;
    if (machine_.screen.mode() == Mode::Text) {
      machine_.RenderFrame(rgb, w, h);
    } else {
      rgb = PageToRgb(machine_.screen.active_data(), machine_.screen.mode() == Mode::Four);
      w = Screen::kWidth, h = Screen::kHeight;
    }
    if (a.size() == 6) {
      const int x = Int(a[2], 0, w - 1), y = Int(a[3], 0, h - 1);
      const int cw = Int(a[4], 1, w - x), ch = Int(a[5], 1, h - y);
      std::vector<uint32_t> crop(static_cast<size_t>(cw) * ch);
      for (int r = 0; r < ch; ++r)
        for (int c = 0; c < cw; ++c) crop[r * cw + c] = rgb[(y + r) * w + x + c];
      rgb.swap(crop);
      w = cw, h = ch;
    }
    std::string err;
    if (!WritePng(std::string(a[0]), rgb.data(), w, h, scale, &err)) throw LineFault{err};
  }
  void State(const Args&) {
    const Screen& s = machine_.screen;
    std::printf("pen %d %d colour %d scale ", s.pen.x, s.pen.y, s.current_colour);
    if (s.draw_scale)
      std::printf("%d", s.draw_scale);
    else
      std::printf("none");
    std::printf(" map");
    for (int16_t v : machine_.colour_map) std::printf(" %d", v);
    std::printf("\n");
  }
  void Upper(const Args& a) { Letter(a, DrawUpperGlyph); }
  void Lower(const Args& a) { Letter(a, DrawLowerGlyph); }
  void Picture(const Args& a) {
    const int n = Coordinate(a[0]);
    g_.CurrentLetter = static_cast<int16_t>(n);
    DrawPicture(g_, n);
    Check(machine_.last_error());
  }
  void Lines(const Args& a) {
    if (a[0] == "short")
      DrawWritingLinesShort(g_);
    else if (a[0] == "medium")
      DrawWritingLinesMedium(g_);
    else if (a[0] == "long")
      DrawWritingLinesLong(g_);
    else
      throw LineFault{"lines takes short, medium or long"};
  }
  void Question(const Args&) { DrawQuestionMark(g_); }
  void Suppress(const Args& a) { g_.SuppressLabel = static_cast<int16_t>(Coordinate(a[0])); }
  void Label(const Args& a) {
    g_.LabelRow = static_cast<int16_t>(Int(a[0], 1, 25));
    g_.LabelColumn = static_cast<int16_t>(Int(a[1], 1, 40));
  }
  void Gallery(const Args& a) {
    const int scale = a.size() > 1 ? Int(a[1], 1, 8) : 2;
    std::string err;
    if (!WriteGalleries(std::string(a[0]), scale, &err)) throw LineFault{err};
  }

 private:
  void Letter(const Args& a, void (*draw)(Globals&)) {
    g_.CurrentLetter = static_cast<int16_t>(Coordinate(a[0]));
    draw(g_);
    Check(machine_.last_error());
  }
  void Need(unsigned needs) const {
    if ((needs & kFiles) && !allow_files_) throw LineFault{"writing files is turned off"};
    if ((needs & kMode) && machine_.screen.mode() == Mode::None)
      throw LineFault{"no mode is open (use mode ega|cga|text)"};
    if ((needs & kGraphics) && !machine_.screen.graphics()) throw LineFault{"Illegal function call"};
  }
  static void Check(Error e) {
    if (e != Error::None) throw LineFault{ErrorMessage(e)};
  }
  static int Int(std::string_view word, int lo, int hi) {
    const std::string s(word);
    char* end = nullptr;
    errno = 0;
    const long v = std::strtol(s.c_str(), &end, 10);
    // The whole word, a NUL inside it included, must be the number.
    if (s.empty() || end != s.c_str() + s.size() || errno != 0)
      throw LineFault{"not a whole number: " + Quoted(s)};
    if (v < lo || v > hi) throw LineFault{"number out of range: " + s};
    return static_cast<int>(v);
  }
  static int Coordinate(std::string_view word) { return Int(word, -32768, 32767); }
  static float Float(std::string_view word) {
    const std::string s(word);
    char* end = nullptr;
    const float v = std::strtof(s.c_str(), &end);
    if (s.empty() || end != s.c_str() + s.size()) throw LineFault{"not a number: " + Quoted(s)};
    return v;
  }
  static std::optional<float> OptFloat(std::string_view s) {
    if (s == "-") return std::nullopt;
    return Float(s);
  }
  // A colour: a number, or {k} for the value of ColourMap entry k.
  int Colour(std::string_view s) const {
    if (s.size() >= 3 && s.front() == '{' && s.back() == '}')
      return machine_.colour_map[Int(s.substr(1, s.size() - 2), 0, 15)];
    return Int(s, 0, 32767);
  }

  HeadlessPlatform platform_;
  Machine machine_;
  Globals g_;
  bool allow_files_;
};

// Every command: its name, how many words follow it, what it needs, and what runs it.
constexpr Command kCommands[] = {
    {"mode", Counts({1}), false, "ega|cga|text", kNone, &Renderer::OpenMode},
    {"pen", Counts({2}), false, "X Y", kGraphics, &Renderer::Pen},
    {"draw", Counts({0}), true, "DRAWSTRING", kGraphics, &Renderer::Draw},
    {"circle", Counts({4, 7}), false, "DX DY RADIUS COLOUR [START END ASPECT]", kGraphics, &Renderer::Circle},
    {"fill", Counts({4}), false, "DX DY PAINT BORDER", kGraphics, &Renderer::Fill},
    {"box", Counts({5}), false, "X1 Y1 X2 Y2 COLOUR", kGraphics, &Renderer::Box},
    {"map", Counts({2}), false, "SLOT COLOUR", kNone, &Renderer::Map},
    {"text", Counts({2}), true, "ROW COL STRING", kMode, &Renderer::Text},
    {"clear", Counts({0}), false, "no arguments", kMode, &Renderer::Clear},
    {"dump", Counts({1}), false, "FILE", kFiles | kMode, &Renderer::Dump},
    {"png", Counts({1, 2, 6}), false, "FILE [SCALE [X Y W H]]", kFiles | kMode, &Renderer::Png},
    {"state", Counts({0}), false, "no arguments", kNone, &Renderer::State},
    {"upper", Counts({1}), false, "LETTER", kGraphics, &Renderer::Upper},
    {"lower", Counts({1}), false, "LETTER", kGraphics, &Renderer::Lower},
    {"picture", Counts({1}), false, "LETTER", kGraphics, &Renderer::Picture},
    {"lines", Counts({1}), false, "short, medium or long", kGraphics, &Renderer::Lines},
    {"question", Counts({0}), false, "no arguments", kGraphics, &Renderer::Question},
    {"suppress", Counts({1}), false, "FLAG", kNone, &Renderer::Suppress},
    {"label", Counts({2}), false, "ROW COL", kNone, &Renderer::Label},
    {"gallery", Counts({1, 2}), false, "FILE [SCALE]", kFiles, &Renderer::Gallery},
};

void Renderer::Line(std::string_view raw) {
  Words words(raw);
  std::string_view name;
  if (!words.Next(name) || name[0] == '#') return;
  const Command* command = nullptr;
  for (const Command& c : kCommands)
    if (c.name == name) command = &c;
  if (!command) throw LineFault{"unknown command " + Quoted(name)};

  // Only as many words as the command can take are read; one more shows there are too many.
  Args args;
  const size_t most = static_cast<size_t>(Largest(command->counts));
  std::string_view word;
  while (args.count < most && words.Next(word)) args.word[args.count++] = word;
  args.rest = words.Rest();
  const bool too_many = !command->takes_rest && words.Next(word);
  if (too_many || !(command->counts & (1u << args.count)))
    throw LineFault{std::string(name) + " takes " + std::string(command->usage)};
  Need(command->needs);
  (this->*command->run)(args);
}

}  // namespace

int RunRenderScript(std::istream& in, std::string_view name, std::ostream& err, bool allow_files) {
  Renderer r(allow_files);
  LineReader reader(in);
  std::string line;
  for (;;) {
    ParseError error;
    switch (reader.Next(line)) {
      case LineReader::Status::End:
        return 0;
      case LineReader::Status::ReadError:
        error = {0, "", reader.ReadError()};
        break;
      case LineReader::Status::TooLong:
        error = reader.TooLong(line);
        break;
      case LineReader::Status::Line:
        try {
          r.Line(line);
          continue;
        } catch (const LineFault& fault) {
          error = {reader.number(), line, fault.message};
        }
        break;
    }
    err << FormatError(name, error);
    return 1;
  }
}

}  // namespace zubs
