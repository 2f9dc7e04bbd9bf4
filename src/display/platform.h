// The one seam between the game and the machine it runs on. The game never sees a window library:
// a backend (SDL, headless, the browser) implements this. The machine layer owns it; the backends
// in platform/ include it, never the other way round.
#pragma once
#include <cstdint>
#include <limits>
#include <string_view>
#include <vector>

#include "display/keyboard.h"
#include "display/pointer.h"
#include "display/speaker.h"

namespace zubs {

// Thrown out of any wait when the program must end (window closed, quit answered).
struct ProgramExit {
  int status = 0;
};

// The deadline of a wait that only input ends (a key wait with nothing sounding).
constexpr int64_t kNoDeadline = std::numeric_limits<int64_t>::max();

// Where a frame differs from the one presented before it: columns [x0, x1) of rows [y0, y1),
// nothing when either is empty. whole: the frame before it is not to be built on (the first
// frame, a new size or a new set of colours); every pixel is new.
struct FrameChange {
  bool whole = true;
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  bool none() const { return !whole && (x0 >= x1 || y0 >= y1); }
};

// One row of a frame that differs from the frame before it: columns [x0, x1) of row y.
struct RowChange {
  int y = 0;
  int x0 = 0, x1 = 0;
};

// What the screen shows, as 0xRRGGBB pixels: 320 x 200 in graphics, 640 x 400 in text.
// Either way it is shown in a 4:3 area. rgb is always the whole frame; change says where it
// differs from the last one, so that a backend keeping that one need only take the part.
// rows, when given (row_count of them, top to bottom, all inside change's box), are the rows
// that differ and where in each: a backend can take just those without comparing anything.
struct Frame {
  int width = 0;
  int height = 0;
  const uint32_t* rgb = nullptr;
  FrameChange change;
  const RowChange* rows = nullptr;
  int row_count = 0;
};

class InputSink {
 public:
  virtual ~InputSink() = default;
  virtual void OnKey(const KeyPress& press) = 0;
};

class Platform {
 public:
  virtual ~Platform() = default;

  // Whether the display can show the sixteen-colour mode (the start-up probe asks).
  virtual bool CanShowSixteenColours() = 0;
  // Shows a frame. Called only when something changed.
  virtual void Present(const Frame& frame) = 0;
  // False when the backend only counts frames and never looks at their pixels (the headless
  // one by default): the frame then comes without pixels and is not rendered at all.
  virtual bool WantsPixels() { return true; }
  // Sleeps until input arrives or the monotonic clock reaches deadline_us, whichever is
  // first; any input is delivered to the sink before it returns. Never spins. kNoDeadline:
  // only input (or the window closing) ends the sleep, which may last for ever.
  virtual void WaitUntil(int64_t deadline_us) = 0;
  // Monotonic microseconds.
  virtual int64_t NowMicros() = 0;
  // The wall clock: seconds since local midnight.
  virtual double SecondsSinceMidnight() = 0;
  // The display's refresh period; one paced image placement per period.
  virtual int64_t FramePeriodMicros() { return 16667; }
  // Where key presses go.
  virtual void AttachInput(InputSink* sink) = 0;
  // The speaker the backend sounds (audio callback) or drains on its clock.
  virtual void AttachSpeaker(Speaker* speaker) = 0;
  // The places a pointer can press on the screen in view; offered whenever the game waits
  // for a key with none waiting (PointerDesk keeps them).
  virtual void OfferPointerTargets(const PointerTargets& /*targets*/) {}
  // The user closed the window: the game ends with status 0.
  virtual bool QuitRequested() = 0;
  // Ctrl+S has just switched the answer tunes on or off (the sound-sign comfort): a backend
  // that can shows a sign over the presented frame for a second, never in the frame itself.
  virtual void ShowSoundSign(bool /*sound_on*/) {}
  // The voice comfort: says text aloud on the backend's own time and returns at once; the game
  // never waits for it. A new text cuts the one still being said, and "" only hushes it. A
  // letter standing alone in the text (the "A" of "A. Apple.") is said as that letter's name.
  // The loudness follows the speaker's volume. The first call, a hush too, lets the backend
  // ready its synthesizer; a backend without one says nothing.
  virtual void Say(std::string_view /*text*/) {}
};

}  // namespace zubs
