// The headless backend: a virtual clock that moves only while the game waits, a
// timeline of scripted actions (key presses, snapshots), frames kept in memory and a
// speaker drained on the virtual clock.
#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <vector>

#include "display/platform.h"

namespace zubs {

class HeadlessPlatform : public Platform {
 public:
  // start_seconds: the wall clock at the start, in seconds since midnight (10:00:00 by default).
  explicit HeadlessPlatform(double start_seconds = 36000.0, bool sixteen_colours = true);

  // Schedules an action at virtual time at_us (since the run began). Actions at the same
  // time run in the order they were scheduled. An input action ends the wait it falls in.
  void At(int64_t at_us, std::function<void()> action, bool is_input);
  // A key press at virtual time at_us.
  void PressAt(int64_t at_us, const KeyPress& press);
  bool timeline_done() const { return timeline_.empty(); }
  // Asked on every wait once the timeline is done; true ends the run (ProgramExit{0} is thrown
  // and stopped_by_harness() becomes true).
  std::function<bool()> should_stop;
  bool stopped_by_harness() const { return stopped_; }
  // Asked as every wait begins, with its deadline: the wait ends by the time it gives if that
  // is sooner (the replay harness looks in on the game's key waits at its own pace). A wait
  // with no deadline and nothing left on the timeline ends the run as should_stop does.
  std::function<int64_t(int64_t deadline_us)> wait_deadline;
  // Readings the wall clock gives first, one a reading in order (a recorded session's own);
  // after them it runs on from the start as ever.
  void SetClockReadings(std::vector<double> readings) {
    clock_readings_ = std::move(readings);
    next_reading_ = 0;
  }

  // Whether presented frames are rendered and kept (off by default: tools and tests read
  // the screen model itself, and rendering every frame was most of a replay's time).
  bool keep_frames = false;
  // The last frame presented (when keep_frames is on), and how many frames were presented.
  const std::vector<uint32_t>& frame() const { return frame_; }
  int frame_width() const { return frame_width_; }
  int frame_height() const { return frame_height_; }
  uint64_t frames_presented() const { return frames_presented_; }
  Speaker* speaker() const { return speaker_; }

  // Platform.
  bool CanShowSixteenColours() override { return sixteen_; }
  void Present(const Frame& frame) override;
  bool WantsPixels() override { return keep_frames; }
  void WaitUntil(int64_t deadline_us) override;
  int64_t NowMicros() override { return now_us_; }
  double SecondsSinceMidnight() override;
  void AttachInput(InputSink* sink) override { sink_ = sink; }
  void AttachSpeaker(Speaker* speaker) override { speaker_ = speaker; }
  bool QuitRequested() override { return false; }

 private:
  struct Action {
    std::function<void()> run;
    bool is_input = false;
  };
  double start_seconds_;
  bool sixteen_;
  int64_t now_us_ = 0;
  uint64_t sequence_ = 0;
  std::multimap<std::pair<int64_t, uint64_t>, Action> timeline_;
  InputSink* sink_ = nullptr;
  Speaker* speaker_ = nullptr;
  std::vector<uint32_t> frame_;
  int frame_width_ = 0;
  int frame_height_ = 0;
  uint64_t frames_presented_ = 0;
  bool stopped_ = false;
  std::vector<double> clock_readings_;
  size_t next_reading_ = 0;
};

}  // namespace zubs
