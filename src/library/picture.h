// Pictures held as data: a word, a four-colour re-mapping and a body of steps that one
// routine runs (DrawPicture). Offsets are from the pen; colours name ColourMap slots.
#pragma once
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <optional>
#include <span>
#include <utility>
#include <vector>

namespace zubs::pic {

// A colour as a step names it: ColourMap slot k (read when the step runs) or a bare number.
struct Colour {
  int16_t value = 0;
  bool slot = false;
};
constexpr Colour Slot(int k) {
  return {static_cast<int16_t>(k), true};
}
constexpr Colour Bare(int c) {
  return {static_cast<int16_t>(c), false};
}

constexpr std::nullopt_t kNone = std::nullopt;
using Angle = std::optional<float>;

// One step of a picture's body. The steps are constant data: every table below is laid out
// by the compiler, nothing is built when the game runs.
struct Step {
  enum class Kind : uint8_t { Circle, Fill, Draw, SetR, AddR, SetSlot, Repeat };
  Kind kind = Kind::Draw;
  bool radius_is_r = false;  // the circle uses the picture's radius variable r
  int16_t dx = 0, dy = 0;
  float radius = 0;
  Colour colour{}, border{};
  Angle start, end, aspect;
  const char* text = nullptr;     // draw string; a ColourMapRef is written "={k}"
  int16_t value = 0;              // SetR / AddR constant; SetSlot slot
  uint8_t four = 0, sixteen = 0;  // SetSlot values
  uint8_t run = 0, count = 0;     // Repeat: the `run` steps before it are done `count` times in all
};

// circle (dx,dy) radius, colour, optional start, end, aspect
constexpr Step Circle(int dx, int dy, float radius, Colour c, Angle start = kNone, Angle end = kNone,
                      Angle aspect = kNone) {
  Step s;
  s.kind = Step::Kind::Circle;
  s.dx = static_cast<int16_t>(dx), s.dy = static_cast<int16_t>(dy);
  s.radius = radius, s.colour = c, s.start = start, s.end = end, s.aspect = aspect;
  return s;
}
// circle with radius r
constexpr Step CircleR(int dx, int dy, Colour c, Angle start = kNone, Angle end = kNone,
                       Angle aspect = kNone) {
  Step s = Circle(dx, dy, 0, c, start, end, aspect);
  s.radius_is_r = true;
  return s;
}
constexpr Step Fill(int dx, int dy, Colour fill, Colour border) {
  Step s;
  s.kind = Step::Kind::Fill;
  s.dx = static_cast<int16_t>(dx), s.dy = static_cast<int16_t>(dy), s.colour = fill, s.border = border;
  return s;
}
constexpr Step Draw(const char* text) {
  Step s;
  s.kind = Step::Kind::Draw;
  s.text = text;
  return s;
}
constexpr Step SetR(int v) {
  Step s;
  s.kind = Step::Kind::SetR;
  s.value = static_cast<int16_t>(v);
  return s;
}
constexpr Step AddR(int v) {
  Step s;
  s.kind = Step::Kind::AddR;
  s.value = static_cast<int16_t>(v);
  return s;
}
constexpr Step SetSlot(int slot, int four, int sixteen) {
  Step s;
  s.kind = Step::Kind::SetSlot;
  s.value = static_cast<int16_t>(slot), s.four = static_cast<uint8_t>(four),
  s.sixteen = static_cast<uint8_t>(sixteen);
  return s;
}
// The `run` steps just before this one are done `count` times in all.
constexpr Step Repeat(int run, int count) {
  Step s;
  s.kind = Step::Kind::Repeat;
  s.run = static_cast<uint8_t>(run), s.count = static_cast<uint8_t>(count);
  return s;
}

// A picture's four-colour re-mapping: one to eight (slot, colour) pairs, in order.
class Remap {
 public:
  // The standard container names, so that tests print a re-mapping as a list.
  using value_type = std::pair<int, int>;    // NOLINT(readability-identifier-naming)
  using const_iterator = const value_type*;  // NOLINT(readability-identifier-naming)
  using iterator = const_iterator;           // NOLINT(readability-identifier-naming)

  constexpr Remap(std::initializer_list<value_type> pairs) {
    for (const value_type& p : pairs) pairs_[size_++] = p;  // a ninth pair does not compile
  }
  constexpr const_iterator begin() const { return pairs_; }
  constexpr const_iterator end() const { return pairs_ + size_; }
  constexpr size_t size() const { return size_; }

  friend bool operator==(const Remap& a, const std::vector<value_type>& b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end());
  }

 private:
  value_type pairs_[8] = {};
  size_t size_ = 0;
};

struct Picture {
  const char* word = "";
  Remap remap;
  std::span<const Step> body;
};

// The catalogue, one constant per letter, defined across the catalogue's files.
extern const Picture kApple, kBall, kCat, kDuck, kElephant, kFish, kGlobe, kHat, kIceCream, kJet, kKey, kLock,
    kMop, kNail, kOctopus, kPencil, kQueen, kRing, kShoe, kTurtle, kUmbrella, kVine, kWagon, kXylophone,
    kYoYo, kZebra;

constexpr int kPictureCount = 26;

// The picture of letter 1..26; any other letter gives a picture without word, colours or steps.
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
