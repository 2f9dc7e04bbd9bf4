// The headless backend: time is virtual and moves only while the game waits.
#include "platform/headless/headless_platform.h"

#include <algorithm>
#include <cmath>

#include "display/machine.h"

namespace zubs {

HeadlessPlatform::HeadlessPlatform(double start_seconds, bool sixteen_colours)
    : start_seconds_(start_seconds), sixteen_(sixteen_colours) {}

void HeadlessPlatform::At(int64_t at_us, std::function<void()> action, bool is_input) {
  timeline_.emplace(std::make_pair(at_us, sequence_++), Action{std::move(action), is_input});
}

void HeadlessPlatform::PressAt(int64_t at_us, const KeyPress& press) {
  At(
      at_us,
      [this, press] {
        if (sink_) sink_->OnKey(press);
      },
      true);
}

void HeadlessPlatform::Present(const Frame& frame) {
  ++frames_presented_;
  if (!frame.rgb) return;
  frame_.assign(frame.rgb, frame.rgb + static_cast<size_t>(frame.width) * frame.height);
  frame_width_ = frame.width;
  frame_height_ = frame.height;
}

double HeadlessPlatform::SecondsSinceMidnight() {
  if (next_reading_ < clock_readings_.size()) return clock_readings_[next_reading_++];
  return std::fmod(start_seconds_ + static_cast<double>(now_us_) / 1e6, 86400.0);
}

void HeadlessPlatform::WaitUntil(int64_t deadline_us) {
  if (timeline_.empty() && should_stop && should_stop()) {
    stopped_ = true;
    throw ProgramExit{0};
  }
  if (wait_deadline) deadline_us = std::min(deadline_us, wait_deadline(deadline_us));
  // Time never runs backwards; a deadline already passed returns at once.
  while (!timeline_.empty() && timeline_.begin()->first.first <= deadline_us) {
    auto it = timeline_.begin();
    now_us_ = std::max(now_us_, it->first.first);
    if (speaker_) speaker_->AdvanceTo(now_us_);
    Action action = std::move(it->second);
    timeline_.erase(it);
    action.run();
    if (action.is_input) return;
  }
  if (deadline_us == kNoDeadline) {
    // Nothing is left that could ever end this wait: the run is over, as it would be for a
    // player who walked away (a run that needs more must schedule it).
    stopped_ = true;
    throw ProgramExit{0};
  }
  now_us_ = std::max(now_us_, deadline_us);
  if (speaker_) speaker_->AdvanceTo(now_us_);
}

}  // namespace zubs
