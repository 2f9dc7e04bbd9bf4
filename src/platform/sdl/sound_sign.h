// The sound-sign comfort on the desktop: a speaker (with waves, or crossed out) drawn over
// the presented picture for a second after Ctrl+S, never into the game's own screen.
#pragma once
#include <cstdint>
#include <limits>

struct SDL_Renderer;
struct SDL_Rect;

namespace zubs::sdl {

class SoundSign {
 public:
  static constexpr int64_t kShownUs = 1'000'000;

  void Show(bool sound_on, int64_t now_us) {
    sound_on_ = sound_on;
    until_us_ = now_us + kShownUs;
  }
  // When the sign is due to go (INT64_MAX when none shows).
  int64_t deadline_us() const { return until_us_; }
  // True once, when the shown sign has had its second: the window needs a redraw then.
  bool Expired(int64_t now_us) {
    if (until_us_ == kNone || now_us < until_us_) return false;
    until_us_ = kNone;
    return true;
  }
  // Draws the sign in the top-right corner of area while it is due to show.
  void Draw(SDL_Renderer* renderer, const SDL_Rect& area, int64_t now_us) const;

 private:
  static constexpr int64_t kNone = std::numeric_limits<int64_t>::max();
  bool sound_on_ = true;
  int64_t until_us_ = kNone;
};

}  // namespace zubs::sdl
