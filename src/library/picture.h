// Pictures held as data: a word, a four-colour re-mapping and a body of steps that one
// routine runs (DrawPicture). Offsets are from the pen; colours name ColourMap slots.
#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

namespace zubs::pic {

// A colour as a step names it: ColourMap slot k (read when the step runs) or a bare number.
struct Colour {
  int value = 0;
  bool slot = false;
};
constexpr Colour Slot(int k) {
  return {k, true};
}
constexpr Colour Bare(int c) {
  return {c, false};
}

constexpr std::nullopt_t kNone = std::nullopt;
using Angle = std::optional<float>;

struct Step {
  enum class Kind { Circle, Fill, Draw, SetR, AddR, SetSlot, Repeat };
  Kind kind = Kind::Draw;
  int dx = 0, dy = 0;
  float radius = 0;
  bool radius_is_r = false;  // the circle uses the picture's radius variable r
  Colour colour{}, border{};
  Angle start, end, aspect;
  const char* text = nullptr;  // draw string; a ColourMapRef is written "={k}"
  int value = 0;               // SetR / AddR constant; SetSlot slot
  int four = 0, sixteen = 0;   // SetSlot values
  int run = 0, count = 0;      // Repeat: the `run` steps before it are done `count` times in all
};

// circle (dx,dy) radius, colour, optional start, end, aspect
inline Step Circle(int dx, int dy, float radius, Colour c, Angle start = kNone, Angle end = kNone,
                   Angle aspect = kNone) {
  Step s;
  s.kind = Step::Kind::Circle;
  s.dx = dx, s.dy = dy, s.radius = radius, s.colour = c, s.start = start, s.end = end, s.aspect = aspect;
  return s;
}
// circle with radius r
inline Step CircleR(int dx, int dy, Colour c, Angle start = kNone, Angle end = kNone, Angle aspect = kNone) {
  Step s = Circle(dx, dy, 0, c, start, end, aspect);
  s.radius_is_r = true;
  return s;
}
inline Step Fill(int dx, int dy, Colour fill, Colour border) {
  Step s;
  s.kind = Step::Kind::Fill;
  s.dx = dx, s.dy = dy, s.colour = fill, s.border = border;
  return s;
}
inline Step Draw(const char* text) {
  Step s;
  s.kind = Step::Kind::Draw;
  s.text = text;
  return s;
}
inline Step SetR(int v) {
  Step s;
  s.kind = Step::Kind::SetR;
  s.value = v;
  return s;
}
inline Step AddR(int v) {
  Step s;
  s.kind = Step::Kind::AddR;
  s.value = v;
  return s;
}
inline Step SetSlot(int slot, int four, int sixteen) {
  Step s;
  s.kind = Step::Kind::SetSlot;
  s.value = slot, s.four = four, s.sixteen = sixteen;
  return s;
}
// The `run` steps just before this one are done `count` times in all.
inline Step Repeat(int run, int count) {
  Step s;
  s.kind = Step::Kind::Repeat;
  s.run = run, s.count = count;
  return s;
}

struct Picture {
  const char* word = "";
  std::vector<std::pair<int, int>> remap;  // (slot, colour) for the four-colour mode
  std::vector<Step> body;
};

// The catalogue: one function per letter, defined across the catalogue's files.
Picture Apple();
Picture Ball();
Picture Cat();
Picture Duck();
Picture Elephant();
Picture Fish();
Picture Globe();
Picture Hat();
Picture IceCream();
Picture Jet();
Picture Key();
Picture Lock();
Picture Mop();
Picture Nail();
Picture Octopus();
Picture Pencil();
Picture Queen();
Picture Ring();
Picture Shoe();
Picture Turtle();
Picture Umbrella();
Picture Vine();
Picture Wagon();
Picture Xylophone();
Picture YoYo();
Picture Zebra();

// The picture of letter 1..26 (built once).
const Picture& PictureOf(int letter);

}  // namespace zubs::pic

namespace zubs {

struct Globals;

// DrawPicture with a look after each step: after_step(index, step) runs each time a step of the
// body has run, index counting from 0 in the body (repeat entries included), once per round of a
// repeat. Tools use it to see what every step drew; DrawPicture is this with no callback.
void DrawPictureWithSteps(Globals& g, int letter,
                          const std::function<void(int step, const pic::Step&)>& after_step);

}  // namespace zubs
