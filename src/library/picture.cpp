// DrawPicture: runs a picture's steps at the pen, with its four-colour re-mapping
// before and the identity restored after, and prints its word.
#include <array>
#include <cassert>
#include <functional>
#include <memory>
#include <span>

#include "common/colour_slots.h"
#include "library/library.h"
#include "library/picture.h"

namespace zubs {
namespace pic {

const Picture& PictureOf(int letter) {
  static constexpr std::array<const Picture*, kPictureCount> kPictures = {
      &kApple, &kBall,   &kCat,      &kDuck, &kElephant, &kFish,      &kGlobe,  &kHat,   &kIceCream,
      &kJet,   &kKey,    &kLock,     &kMop,  &kNail,     &kOctopus,   &kPencil, &kQueen, &kRing,
      &kShoe,  &kTurtle, &kUmbrella, &kVine, &kWagon,    &kXylophone, &kYoYo,   &kZebra};
  static constexpr Picture kNoPicture{"", {}, {}};
  return letter >= 1 && letter <= kPictureCount ? *kPictures[letter - 1] : kNoPicture;
}

}  // namespace pic

namespace {

class PictureRunner {
 public:
  using AfterStep = std::function<void(int, const pic::Step&)>;
  PictureRunner(Globals& g, const pic::Picture& p, const AfterStep& after_step)
      : g_(g), p_(p), after_step_(after_step) {}

  void Run() { RunSteps(0, p_.body.size()); }

 private:
  int Colour(const pic::Colour& c) const { return c.slot ? g_.colour_map()[c.value & 15] : c.value; }

  void RunSteps(size_t begin, size_t end) {
    for (size_t i = begin; i < end; ++i) {
      const pic::Step& s = p_.body[i];
      if (s.kind == pic::Step::Kind::Repeat) {
        const size_t from = s.run > 0 && static_cast<size_t>(s.run) <= i ? i - s.run : i;
        for (int k = 1; k < s.count; ++k) RunSteps(from, i);
        continue;
      }
      // Key traps run between the steps of a picture, never inside one.
      g_.machine.PollKeyTraps();
      Step(s);
      if (after_step_) after_step_(static_cast<int>(i), s);
    }
  }

  // Every step of every picture is well formed: a debug build stops at one that is not.
  static void WellFormed([[maybe_unused]] Error e) { assert(e == Error::None && "a picture step failed"); }

  void Step(const pic::Step& s) {
    Machine& m = g_.machine;
    switch (s.kind) {
      case pic::Step::Kind::Circle:
        WellFormed(m.DrawCircle(s.dx, s.dy, s.radius_is_r ? static_cast<float>(r_) : s.radius,
                                Colour(s.colour), s.start, s.end, s.aspect));
        break;
      case pic::Step::Kind::Fill:
        WellFormed(m.FloodFill(s.dx, s.dy, Colour(s.colour), Colour(s.border)));
        break;
      case pic::Step::Kind::Draw:
        if (s.text) WellFormed(m.Draw(s.text));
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
  }

  Globals& g_;
  const pic::Picture& p_;
  const AfterStep& after_step_;
  int r_ = 0;
};

}  // namespace

void DrawPicture(Globals& g, int letter) {
  DrawPictureWithSteps(g, letter, {});
}

void DrawPictureWithSteps(Globals& g, int letter,
                          const std::function<void(int, const pic::Step&)>& after_step) {
  if (letter < 1 || letter > pic::kPictureCount) return;
  const pic::Picture& p = pic::PictureOf(letter);
  // The word is printed while the slots are still pointed.
  const PointedSlots slots(g, std::span(p.remap.begin(), p.remap.size()));
  PictureRunner(g, p, after_step).Run();
  if (g.SuppressLabel != 1) {
    g.machine.MoveTextCursor(g.LabelRow, g.LabelColumn);
    g.machine.PrintText(p.word, true);
  }
}

}  // namespace zubs
