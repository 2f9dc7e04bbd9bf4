// The speaker process: the bounded queue the game fills, drained either as a square-wave
// sample stream or on a clock, with every boundary computed from cumulative units.
#include "display/speaker.h"

#include <algorithm>
#include <cstring>
#include <limits>

namespace zubs {

namespace {

constexpr int16_t kFaithfulAmplitude = 6000;  // about 18% of full scale

uint64_t UnitsToFrames(uint64_t units, int rate) {
  return units * static_cast<uint64_t>(rate) / Speaker::kUnitsPerSecond;
}

}  // namespace

int16_t Speaker::AmplitudeForVolume(int volume) {
  // Two straight pieces through the faithful level: 0..18 up to 6000, 18..100 up to full.
  volume = std::clamp(volume, 0, 100);
  if (volume <= kFaithfulVolume) return static_cast<int16_t>(volume * kFaithfulAmplitude / kFaithfulVolume);
  return static_cast<int16_t>(kFaithfulAmplitude + (volume - kFaithfulVolume) * (32767 - kFaithfulAmplitude) /
                                                       (100 - kFaithfulVolume));
}

void Speaker::SetVolume(int volume) {
  std::lock_guard<std::mutex> lock(mutex_);
  amplitude_ = AmplitudeForVolume(volume);
}

bool Speaker::TryAppend(const Tone& tone) {
  std::lock_guard<std::mutex> lock(mutex_);
  if (queue_.size() >= static_cast<size_t>(kCapacity)) return false;
  queue_.push_back(tone);
  return true;
}

void Speaker::Start(int64_t now_us) {
  std::vector<Started> started;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    // The clock may lag: first let it catch up, so that a run which has in truth gone dry by
    // now is seen as idle and the new entries start now rather than where the clock stood.
    // Until a consumer has shown itself nothing has run, so there is nothing to catch up.
    if (consumer_ == Consumer::Clock) AdvanceLocked(now_us, started);
    if (!queue_.empty()) {
      if (!running_) {
        running_ = true;
        run_units_ = 0;
        clock_origin_us_ = std::max(now_us, clock_now_us_);
        stream_frame_ = stream_entry_start_ = stream_entry_end_ = 0;
      }
      released_ = queue_.size();
    }
  }
  Notify(started);
}

int Speaker::queued() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return static_cast<int>(queue_.size());
}

bool Speaker::idle() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return queue_.empty() && !sounding_;
}

int Speaker::AddStartListener(StartListener listener) {
  std::lock_guard<std::mutex> lock(mutex_);
  const int id = next_listener_id_++;
  listeners_.emplace_back(id, std::move(listener));
  return id;
}

void Speaker::RemoveStartListener(int id) {
  std::lock_guard<std::mutex> lock(mutex_);
  std::erase_if(listeners_, [id](const auto& entry) { return entry.first == id; });
}

Speaker::Started Speaker::TakeNextLocked() {
  current_ = queue_.front();
  queue_.pop_front();
  if (released_ > 0) --released_;
  sounding_ = true;
  Started started{current_, clock_origin_us_ + static_cast<int64_t>(run_units_) * kMicrosPerUnit, 0};
  run_units_ += current_.units;
  started.end_us = clock_origin_us_ + static_cast<int64_t>(run_units_) * kMicrosPerUnit;
  return started;
}

// The listeners run outside the lock, so that they may look at the speaker itself.
void Speaker::Notify(const std::vector<Started>& started) {
  if (started.empty()) return;
  std::vector<std::pair<int, StartListener>> listeners;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    listeners = listeners_;
  }
  for (const Started& entry : started)
    for (const auto& [id, listener] : listeners) listener(entry);
}

void Speaker::Render(int16_t* out, size_t frames, int rate) {
  if (out == nullptr || frames == 0) return;
  std::vector<Started> started;
  size_t i = 0;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    if (consumer_ != Consumer::Clock && rate > 0) {
      consumer_ = Consumer::Stream;
      if (rate != stream_rate_) RebaseStreamLocked(rate);
      while (i < frames) {
        if (!sounding_) {
          if (!running_) break;
          if (queue_.empty()) {
            running_ = false;  // run dry: the next Start begins a new run
            break;
          }
          const uint64_t start_units = run_units_;
          started.push_back(TakeNextLocked());
          stream_entry_start_ = UnitsToFrames(start_units, rate);
          stream_entry_end_ = UnitsToFrames(run_units_, rate);
        }
        const uint64_t left = stream_entry_end_ - stream_frame_;
        const size_t n = static_cast<size_t>(std::min<uint64_t>(left, frames - i));
        const uint64_t f = current_.frequency;
        // A frequency at or above half the rate cannot be represented: silence, not an alias.
        if (f == 0 || 2 * f >= static_cast<uint64_t>(rate)) {
          std::memset(out + i, 0, n * sizeof(int16_t));
        } else {
          // The sign comes from the sample's index within the tone, never from a running
          // phase, so the frequency cannot drift however long the tone.
          uint64_t index = stream_frame_ - stream_entry_start_;
          for (size_t k = 0; k < n; ++k, ++index)
            out[i + k] = ((2 * f * index / static_cast<uint64_t>(rate)) % 2 == 0) ? amplitude_ : -amplitude_;
        }
        i += n;
        stream_frame_ += n;
        if (stream_frame_ >= stream_entry_end_) sounding_ = false;
      }
    }
  }
  if (i < frames) std::memset(out + i, 0, (frames - i) * sizeof(int16_t));
  Notify(started);
}

// A new rate (the device changed under us): the current run carries on with its boundaries
// recomputed at the new rate and the position scaled to match.
void Speaker::RebaseStreamLocked(int rate) {
  const int old_rate = stream_rate_;
  stream_rate_ = rate;
  if (old_rate <= 0 || !sounding_) {
    stream_frame_ = UnitsToFrames(run_units_, rate);
    stream_entry_start_ = stream_entry_end_ = stream_frame_;
    return;
  }
  const uint64_t into =
      (stream_frame_ - stream_entry_start_) * static_cast<uint64_t>(rate) / static_cast<uint64_t>(old_rate);
  stream_entry_start_ = UnitsToFrames(run_units_ - current_.units, rate);
  stream_entry_end_ = UnitsToFrames(run_units_, rate);
  stream_frame_ = std::min(stream_entry_start_ + into, stream_entry_end_);
}

void Speaker::AdvanceTo(int64_t now_us) {
  std::vector<Started> started;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    if (consumer_ == Consumer::Stream) return;
    consumer_ = Consumer::Clock;
    AdvanceLocked(now_us, started);
  }
  Notify(started);
}

void Speaker::AdvanceLocked(int64_t now_us, std::vector<Started>& started) {
  clock_now_us_ = std::max(clock_now_us_, now_us);
  while (true) {
    // Where the sounding entry ends, or where the next one starts.
    const int64_t boundary = clock_origin_us_ + static_cast<int64_t>(run_units_) * kMicrosPerUnit;
    if (boundary > now_us) return;
    sounding_ = false;
    if (!running_) return;
    if (released_ == 0) {
      running_ = false;
      return;
    }
    started.push_back(TakeNextLocked());
  }
}

int64_t Speaker::NextBoundaryUs() const {
  std::lock_guard<std::mutex> lock(mutex_);
  // A sample stream keeps its own time; the clock has nothing to wake anyone for.
  if (consumer_ == Consumer::Stream) return std::numeric_limits<int64_t>::max();
  if (sounding_ || (running_ && released_ > 0))
    return clock_origin_us_ + static_cast<int64_t>(run_units_) * kMicrosPerUnit;
  return std::numeric_limits<int64_t>::max();
}

}  // namespace zubs
