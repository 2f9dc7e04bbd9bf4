// The display and sound services the game is written against: screen, text, images,
// keyboard, clock, random numbers and tunes, on top of one platform backend.
#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "display/frame.h"
#include "display/keyboard.h"
#include "display/platform.h"
#include "display/pointer.h"
#include "display/screen.h"
#include "display/speaker.h"
#include "display/tune.h"
#include "display/types.h"

namespace zubs {

// Sees what the game does; the replay harness logs it.
class MachineObserver {
 public:
  virtual ~MachineObserver() = default;
  virtual void OnMode(Mode) {}
  virtual void OnText(int /*row*/, int /*column*/, int /*colour*/, std::string_view /*cp437*/) {}
  virtual void OnTune(bool /*foreground*/, std::string_view /*tune*/) {}
  virtual void OnPages(int /*active*/, int /*visible*/) {}
  virtual void OnSay(std::string_view /*text*/) {}
};

class Machine : public InputSink {
 public:
  explicit Machine(Platform& platform);
  ~Machine() override;

  Screen screen;
  Keyboard keyboard;
  Speaker speaker;
  PlayerState tune_state;
  ColourMap colour_map = IdentityColourMap();

  void SetObserver(MachineObserver* observer) { observer_ = observer; }
  // Hears every press as it enters the game, whichever backend or pointer made it (the
  // recorder); empty for none.
  void SetKeyListener(std::function<void(const KeyPress&)> listener) { key_listener_ = std::move(listener); }
  // Hears every reading of the wall clock the game makes (the recorder); empty for none.
  void SetClockListener(std::function<void(double seconds)> listener) {
    clock_listener_ = std::move(listener);
  }
  Platform& platform() { return platform_; }

  // Display.
  void OpenTextMode();
  // False when the display cannot show the mode (the sixteen-colour probe).
  bool OpenGraphics(Mode mode, int active = 0, int visible = 0);
  void SelectPages(int active, int visible);
  void ClearScreen();
  void SetTextColour(int foreground, int background = 0);
  void MoveTextCursor(int row, int column);
  void PrintText(std::string_view cp437, bool line_end = true);
  Error DrawBox(Point a, Point b, int colour);
  Error GetImage(Point a, Point b, ImageBlock& out);
  // Placements onto the shown page are paced, one per display frame, so motion is seen.
  Error PutImage(Point at, const ImageBlock& block, PutAction action);
  Error Draw(std::string_view text);
  Error DrawCircle(int dx, int dy, float radius, int colour, std::optional<float> start = std::nullopt,
                   std::optional<float> end = std::nullopt, std::optional<float> aspect = std::nullopt);
  Error FloodFill(int dx, int dy, int fill, int border);

  // Keyboard. ReadKey looks and never waits: "" at once when no key is waiting.
  std::string ReadKey();
  // The wait between two looks at the keyboard: returns at once if a key is waiting, else
  // sleeps until one arrives (or the window is closed), however long that takes.
  void WaitForKeyOrIdle();
  // The line input's blinking cursor (display/line_input.h reads lines).
  void ShowLineCursor(int row, int column);
  void HideLineCursor();
  void SetSoftKey(int number, std::string_view text) { keyboard.SetSoftKey(number, std::string(text)); }
  // zubs never shows a function-key line: the bottom row is always the game's own, so there is
  // nothing to hide. Start-up still asks for it, as the display services promise.
  void HideSoftKeyLine() {}
  void DefineTrapKey(int number, uint8_t shift, uint8_t scan_code) {
    keyboard.DefineTrapKey(number, shift, scan_code);
  }
  void SetTrapHandler(int number, std::function<void()> handler) {
    keyboard.SetTrapHandler(number, std::move(handler));
  }
  void EnableKeyTrap(int number) { keyboard.EnableKeyTrap(number); }
  void PollKeyTraps() { keyboard.PollKeyTraps(); }

  // Pointer places of the screen in view (display/pointer.h), set by the screen that draws
  // them; a cleared screen or a new mode has none.
  void SetPointerTargets(const PointerTargets& targets) { pointer_targets_ = targets; }

  // Clock and numbers.
  double ClockSeconds();
  void SeedRandom(double seed);
  double RandomFraction();

  // Sound.
  Error PlayTune(std::string_view tune);
  // The voice (Platform::Say): the words are said on the backend's time; "" hushes it.
  void Say(std::string_view text);

  // Waiting: shows what changed, then sleeps until input or the deadline.
  int64_t NowMicros() { return platform_.NowMicros(); }
  void WaitUntil(int64_t deadline_us);
  // Shows the frame now if anything changed since the last one.
  void Present();
  // True while the game sleeps between two looks that found no key (the replay harness ends
  // a finished script there).
  bool waiting_for_key() const { return waiting_for_key_; }
  // The last error of the drawing languages, for the tools.
  Error last_error() const { return last_error_; }

  // InputSink.
  void OnKey(const KeyPress& press) override;

  // The shown page as RGB, with the line-input cursor when it is on (display/frame.h).
  void RenderFrame(std::vector<uint32_t>& rgb, int& width, int& height) const;

 private:
  Error Note(Error e);
  void CheckQuit();

  Platform& platform_;
  MachineObserver* observer_ = nullptr;
  std::function<void(const KeyPress&)> key_listener_;
  std::function<void(double)> clock_listener_;
  Error last_error_ = Error::None;
  uint64_t presented_version_ = ~0ull;
  FrameKeeper frame_;  // the frame last presented, kept to present only what changes
  int64_t next_put_us_ = 0;
  uint64_t random_state_ = 0;
  // The blinking line-input cursor.
  bool cursor_on_ = false;
  int cursor_row_ = 0;
  int cursor_column_ = 0;
  bool cursor_shown_ = false;
  bool waiting_for_key_ = false;
  PointerTargets pointer_targets_;
};

}  // namespace zubs
