// The draw-string interpreter: moves, colour changes, fills and the scale, read one
// command at a time against the screen's shared pen state.
#include "display/draw.h"

#include <cctype>
#include <cstdint>

namespace zubs {
namespace {

bool IsBlank(char c) {
  return c == ' ' || c == '\t';
}
bool IsLetter(char c) {
  return std::isalpha(static_cast<unsigned char>(c)) != 0;
}

class Interpreter {
 public:
  Interpreter(Screen& screen, const ColourMap& map, std::string_view text)
      : screen_(screen), map_(map), text_(text) {}

  Error Run() {
    while (true) {
      SkipBlanks();
      if (AtEnd()) return Error::None;
      const char command = Upper(text_[pos_++]);
      Error e = Command(command);
      if (e != Error::None) return e;
    }
  }

 private:
  static char Upper(char c) { return static_cast<char>(std::toupper(static_cast<unsigned char>(c))); }
  bool AtEnd() const { return pos_ >= text_.size(); }
  void SkipBlanks() {
    while (!AtEnd() && IsBlank(text_[pos_])) ++pos_;
  }
  // The next non-blank character, or '\0' at the end; not consumed.
  char Peek() {
    SkipBlanks();
    return AtEnd() ? '\0' : text_[pos_];
  }

  // A number: "=" and a ColourMapRef "{k}", a sign and a number, or up to four digits
  // ("no digit" reads as 0). A semicolon right after the digits ends the number. Signs
  // are counted in a loop, so no run of them can exhaust the stack.
  Error Number(int64_t& out) {
    bool negative = false;
    char c = Peek();
    while (c == '+' || c == '-') {
      if (c == '-') negative = !negative;
      ++pos_;
      c = Peek();
    }
    int64_t v = 0;
    if (c == '=') {
      ++pos_;
      // The reference sits directly after "="; it is never read as characters.
      if (AtEnd() || text_[pos_] != '{') return Error::IllegalFunctionCall;
      size_t p = pos_ + 1;
      int slot = 0, digits = 0;
      while (p < text_.size() && std::isdigit(static_cast<unsigned char>(text_[p])) && digits < 3) {
        slot = slot * 10 + (text_[p] - '0');
        ++p, ++digits;
      }
      if (digits == 0 || p >= text_.size() || text_[p] != '}' || slot > 15) return Error::IllegalFunctionCall;
      pos_ = p + 1;
      v = map_[slot];
    } else {
      while (Peek() != '\0' && std::isdigit(static_cast<unsigned char>(text_[pos_]))) {
        v = v * 10 + (text_[pos_] - '0');
        ++pos_;
        if (v > kInt16Max) return Error::Overflow;
      }
      if (!AtEnd() && text_[pos_] == ';') ++pos_;
    }
    out = negative ? -v : v;
    return Error::None;
  }

  // The optional length of a move: 1 when the string ends or a letter follows.
  Error Length(int64_t& out) {
    const char c = Peek();
    if (c == '\0' || IsLetter(c)) {
      out = 1;
      return Error::None;
    }
    return Number(out);
  }

  // A colour argument: a number from 0; above the mode's highest it draws as the highest.
  Error ColourArg(int64_t& out) {
    Error e = Number(out);
    if (e != Error::None) return e;
    if (out < 0) return Error::IllegalFunctionCall;
    out = screen_.ClampColour(static_cast<int>(out));
    return Error::None;
  }

  Error MoveTo(int64_t x, int64_t y) {
    if (!FitsInt16(x) || !FitsInt16(y)) return Error::Overflow;
    if (!no_draw_)
      screen_.DrawLine(screen_.pen.x, screen_.pen.y, static_cast<int>(x), static_cast<int>(y),
                       screen_.current_colour);
    screen_.pen = {static_cast<int>(x), static_cast<int>(y)};
    no_draw_ = false;
    return Error::None;
  }

  Error MoveBy(int64_t dx, int64_t dy) {
    if (screen_.draw_scale != 0) {
      // Lengths scale by DrawScale / 4, truncated toward zero.
      dx = dx * screen_.draw_scale / 4;
      dy = dy * screen_.draw_scale / 4;
      if (!FitsInt16(dx) || !FitsInt16(dy)) return Error::Overflow;
    }
    return MoveTo(screen_.pen.x + dx, screen_.pen.y + dy);
  }

  Error Command(char command) {
    int64_t n = 0;
    switch (command) {
      case 'U':
      case 'D':
      case 'L':
      case 'R':
      case 'E':
      case 'F':
      case 'G':
      case 'H': {
        if (Error e = Length(n); e != Error::None) return e;
        switch (command) {
          case 'U':
            return MoveBy(0, -n);
          case 'D':
            return MoveBy(0, n);
          case 'L':
            return MoveBy(-n, 0);
          case 'R':
            return MoveBy(n, 0);
          case 'E':
            return MoveBy(n, -n);
          case 'F':
            return MoveBy(n, n);
          case 'G':
            return MoveBy(-n, n);
          default:
            return MoveBy(-n, -n);
        }
      }
      case 'M': {
        const char first = Peek();
        if (first == '\0') return Error::IllegalFunctionCall;
        // Only the sign on x decides: "BM-0,-1" is relative, "BM0,0" absolute.
        const bool relative = first == '+' || first == '-';
        int64_t x = 0, y = 0;
        if (Error e = Number(x); e != Error::None) return e;
        if (Peek() != ',') return Error::IllegalFunctionCall;
        ++pos_;
        if (Peek() == '\0') return Error::IllegalFunctionCall;
        if (Error e = Number(y); e != Error::None) return e;
        return relative ? MoveBy(x, y) : MoveTo(x, y);
      }
      case 'B':
        no_draw_ = true;
        return Error::None;
      case 'C': {
        const char c = Peek();
        if (c == '\0' || IsLetter(c)) return Error::IllegalFunctionCall;
        if (Error e = ColourArg(n); e != Error::None) return e;
        screen_.current_colour = static_cast<int>(n);
        return Error::None;
      }
      case 'S': {
        const char c = Peek();
        if (c == '\0' || IsLetter(c)) return Error::IllegalFunctionCall;
        if (Error e = Number(n); e != Error::None) return e;
        if (n < 1 || n > 255) return Error::IllegalFunctionCall;
        screen_.draw_scale = static_cast<int>(n);
        return Error::None;
      }
      case 'P': {
        int64_t paint = 0, border = 0;
        if (Peek() == '\0') return Error::IllegalFunctionCall;
        if (Error e = ColourArg(paint); e != Error::None) return e;
        if (Peek() != ',') return Error::IllegalFunctionCall;
        ++pos_;
        if (Peek() == '\0') return Error::IllegalFunctionCall;
        if (Error e = ColourArg(border); e != Error::None) return e;
        return FillAtPen(screen_, static_cast<int>(paint), static_cast<int>(border));
      }
      default:
        return Error::IllegalFunctionCall;
    }
  }

  Screen& screen_;
  const ColourMap& map_;
  std::string_view text_;
  size_t pos_ = 0;
  bool no_draw_ = false;
};

}  // namespace

Error Draw(Screen& screen, const ColourMap& colour_map, std::string_view text) {
  if (!screen.graphics()) return Error::IllegalFunctionCall;
  return Interpreter(screen, colour_map, text).Run();
}

}  // namespace zubs
