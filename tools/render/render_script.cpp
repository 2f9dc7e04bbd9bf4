// The zubs-render script: drawing commands run one line at a time on the headless
// backend, with a clear error for every bad line.
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "common/globals.h"
#include "common/png_writer.h"
#include "display/machine.h"
#include "library/library.h"
#include "platform/headless/headless_platform.h"
#include "render/gallery.h"
#include "render/render_script.h"

namespace zubs {
namespace {

struct ScriptError {
  std::string message;
};

}  // namespace

std::string Trim(const std::string& s) {
  const size_t a = s.find_first_not_of(" \t\r");
  if (a == std::string::npos) return "";
  const size_t b = s.find_last_not_of(" \t\r");
  return s.substr(a, b - a + 1);
}

class Renderer {
 public:
  explicit Renderer(bool allow_files) : machine_(platform_), g_(machine_), allow_files_(allow_files) {}

  void Line(const std::string& raw) {
    std::string line = Trim(raw);
    if (line.empty() || line[0] == '#') return;
    std::istringstream in(line);
    std::string cmd;
    in >> cmd;
    const std::string rest = Trim(line.substr(cmd.size()));
    std::vector<std::string> args;
    for (std::string a; in >> a;) args.push_back(a);

    if (cmd == "mode") {
      Want(args, 1, 1);
      if (args[0] == "ega") {
        g_.FourColourMode = 0;
        machine_.OpenGraphics(Mode::Sixteen);
      } else if (args[0] == "cga") {
        g_.FourColourMode = -1;
        machine_.OpenGraphics(Mode::Four);
      } else if (args[0] == "text") {
        machine_.OpenTextMode();
      } else {
        throw ScriptError{"mode must be ega, cga or text"};
      }
    } else if (cmd == "pen") {
      Want(args, 2, 2);
      NeedGraphics();
      machine_.screen.pen = {Int(args[0], -32768, 32767), Int(args[1], -32768, 32767)};
    } else if (cmd == "draw") {
      NeedGraphics();
      Check(machine_.Draw(rest));
    } else if (cmd == "circle") {
      if (args.size() != 4 && args.size() != 7)
        throw ScriptError{"circle takes DX DY RADIUS COLOUR [START END ASPECT]"};
      NeedGraphics();
      std::optional<float> start, end, aspect;
      if (args.size() == 7) start = OptFloat(args[4]), end = OptFloat(args[5]), aspect = OptFloat(args[6]);
      Check(machine_.DrawCircle(Int(args[0], -32768, 32767), Int(args[1], -32768, 32767), Float(args[2]),
                                Colour(args[3]), start, end, aspect));
    } else if (cmd == "fill") {
      Want(args, 4, 4);
      NeedGraphics();
      Check(machine_.FloodFill(Int(args[0], -32768, 32767), Int(args[1], -32768, 32767), Colour(args[2]),
                               Colour(args[3])));
    } else if (cmd == "box") {
      Want(args, 5, 5);
      NeedGraphics();
      Check(machine_.DrawBox({Int(args[0], -32768, 32767), Int(args[1], -32768, 32767)},
                             {Int(args[2], -32768, 32767), Int(args[3], -32768, 32767)}, Colour(args[4])));
    } else if (cmd == "map") {
      Want(args, 2, 2);
      machine_.colour_map[Int(args[0], 0, 15)] = static_cast<int16_t>(Int(args[1], -32768, 32767));
    } else if (cmd == "text") {
      if (args.size() < 2) throw ScriptError{"text takes ROW COL STRING"};
      NeedMode();
      const int row = Int(args[0], 1, 25), col = Int(args[1], 1, machine_.screen.text_columns());
      // STRING is the rest of the raw line after one blank, trailing blanks included.
      std::string text = raw;
      if (!text.empty() && text.back() == '\r') text.pop_back();
      std::istringstream again(text);
      std::string c, a, b;
      again >> c >> a >> b;
      const std::streampos at = again.tellg();
      text = at < 0 ? std::string() : text.substr(static_cast<size_t>(at));
      if (!text.empty() && (text[0] == ' ' || text[0] == '\t')) text.erase(0, 1);
      machine_.MoveTextCursor(row, col);
      machine_.PrintText(text, true);
    } else if (cmd == "clear") {
      NeedMode();
      machine_.ClearScreen();
    } else if (cmd == "dump") {
      Want(args, 1, 1);
      NeedFiles();
      NeedMode();
      std::ofstream f(args[0]);
      f << (machine_.screen.mode() == Mode::Text ? DumpText(machine_.screen)
                                                 : DumpPage(machine_.screen.active_data()));
      if (!f) throw ScriptError{"cannot write " + args[0]};
    } else if (cmd == "png") {
      // png FILE [SCALE [X Y W H]]: the whole page, or the crop of it at (X, Y) of W x H.
      if (args.size() != 1 && args.size() != 2 && args.size() != 6)
        throw ScriptError{"png takes FILE [SCALE [X Y W H]]"};
      NeedFiles();
      NeedMode();
      const int scale = args.size() > 1 ? Int(args[1], 1, 16) : 1;
      std::vector<uint32_t> rgb;
      int w = 0, h = 0;
      if (machine_.screen.mode() == Mode::Text) {
        machine_.RenderFrame(rgb, w, h);
      } else {
        rgb = PageToRgb(machine_.screen.active_data(), machine_.screen.mode() == Mode::Four);
        w = Screen::kWidth, h = Screen::kHeight;
      }
      if (args.size() == 6) {
        const int x = Int(args[2], 0, w - 1), y = Int(args[3], 0, h - 1);
        const int cw = Int(args[4], 1, w - x), ch = Int(args[5], 1, h - y);
        std::vector<uint32_t> crop(static_cast<size_t>(cw) * ch);
        for (int r = 0; r < ch; ++r)
          for (int c = 0; c < cw; ++c) crop[r * cw + c] = rgb[(y + r) * w + x + c];
        rgb.swap(crop);
        w = cw, h = ch;
      }
      std::string err;
      if (!WritePng(args[0], rgb.data(), w, h, scale, &err)) throw ScriptError{err};
    } else if (cmd == "state") {
      Want(args, 0, 0);
      const Screen& s = machine_.screen;
      std::printf("pen %d %d colour %d scale ", s.pen.x, s.pen.y, s.current_colour);
      if (s.draw_scale)
        std::printf("%d", s.draw_scale);
      else
        std::printf("none");
      std::printf(" map");
      for (int16_t v : machine_.colour_map) std::printf(" %d", v);
      std::printf("\n");
    } else if (cmd == "upper" || cmd == "lower" || cmd == "picture") {
      Want(args, 1, 1);
      NeedGraphics();
      const int n = Int(args[0], -32768, 32767);
      g_.CurrentLetter = static_cast<int16_t>(n);
      if (cmd == "upper")
        DrawUpperGlyph(g_);
      else if (cmd == "lower")
        DrawLowerGlyph(g_);
      else
        DrawPicture(g_, n);
      Check(machine_.last_error());
    } else if (cmd == "lines") {
      Want(args, 1, 1);
      NeedGraphics();
      if (args[0] == "short")
        DrawWritingLinesShort(g_);
      else if (args[0] == "medium")
        DrawWritingLinesMedium(g_);
      else if (args[0] == "long")
        DrawWritingLinesLong(g_);
      else
        throw ScriptError{"lines takes short, medium or long"};
    } else if (cmd == "question") {
      Want(args, 0, 0);
      NeedGraphics();
      DrawQuestionMark(g_);
    } else if (cmd == "suppress") {
      Want(args, 1, 1);
      g_.SuppressLabel = static_cast<int16_t>(Int(args[0], -32768, 32767));
    } else if (cmd == "label") {
      Want(args, 2, 2);
      g_.LabelRow = static_cast<int16_t>(Int(args[0], 1, 25));
      g_.LabelColumn = static_cast<int16_t>(Int(args[1], 1, 40));
    } else if (cmd == "gallery") {
      Want(args, 1, 2);
      NeedFiles();
      const int scale = args.size() > 1 ? Int(args[1], 1, 8) : 2;
      std::string err;
      if (!WriteGalleries(args[0], scale, &err)) throw ScriptError{err};
    } else {
      throw ScriptError{"unknown command '" + cmd + "'"};
    }
  }

 private:
  static void Want(const std::vector<std::string>& args, size_t lo, size_t hi) {
    if (args.size() < lo || args.size() > hi) throw ScriptError{"wrong number of arguments"};
  }
  void NeedFiles() const {
    if (!allow_files_) throw ScriptError{"writing files is turned off"};
  }
  void NeedMode() const {
    if (machine_.screen.mode() == Mode::None) throw ScriptError{"no mode is open (use mode ega|cga|text)"};
  }
  void NeedGraphics() const {
    if (!machine_.screen.graphics()) throw ScriptError{"Illegal function call"};
  }
  static void Check(Error e) {
    if (e != Error::None) throw ScriptError{ErrorMessage(e)};
  }
  static int Int(const std::string& s, int lo, int hi) {
    char* end = nullptr;
    errno = 0;
    const long v = std::strtol(s.c_str(), &end, 10);
    if (s.empty() || *end != '\0' || errno != 0) throw ScriptError{"not a whole number: '" + s + "'"};
    if (v < lo || v > hi) throw ScriptError{"number out of range: " + s};
    return static_cast<int>(v);
  }
  static float Float(const std::string& s) {
    char* end = nullptr;
    const float v = std::strtof(s.c_str(), &end);
    if (s.empty() || *end != '\0') throw ScriptError{"not a number: '" + s + "'"};
    return v;
  }
  static std::optional<float> OptFloat(const std::string& s) {
    if (s == "-") return std::nullopt;
    return Float(s);
  }
  // A colour: a number, or {k} for the value of ColourMap entry k.
  int Colour(const std::string& s) const {
    if (s.size() >= 3 && s.front() == '{' && s.back() == '}')
      return machine_.colour_map[Int(s.substr(1, s.size() - 2), 0, 15)];
    return Int(s, 0, 32767);
  }

  HeadlessPlatform platform_;
  Machine machine_;
  Globals g_;
  bool allow_files_;
};

int RunRenderScript(std::istream& in, std::ostream& err, bool allow_files) {
  Renderer r(allow_files);
  std::string line;
  int number = 0;
  while (std::getline(in, line)) {
    ++number;
    try {
      r.Line(line);
    } catch (const ScriptError& e) {
      err << "error: line " << number << ": " << e.message << "\n";
      return 1;
    }
  }
  return 0;
}

}  // namespace zubs
