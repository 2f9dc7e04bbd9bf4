// The speaker process: a bounded queue of tones that a consumer sounds in order while
// the game goes on. The consumer is either a sample stream (the audio callback) or a
// clock (no audio device, or the headless backend's virtual clock).
#pragma once
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>

#include "display/tune.h"

namespace zubs {

class Speaker {
 public:
  static constexpr int kCapacity = 38;
  static constexpr int kUnitsPerSecond = 400;  // one unit is 2.5 ms

  // Game side. False when the queue already holds kCapacity entries.
  bool TryAppend(const Tone& tone);
  // The speaker process starts if it is idle (clock consumer: now_us is its start time).
  void Start(int64_t now_us);
  int queued() const;  // entries not yet taken
  bool idle() const;   // nothing queued and nothing sounding

  // Sample-stream consumer: fills frames of mono 16-bit samples at rate frames a second.
  // Boundaries are kept from cumulative units, floor(units * rate / 400), so nothing drifts.
  void Render(int16_t* out, size_t frames, int rate);
  // Clock consumer: the speaker's time moves on to now_us; entries drain silently.
  void AdvanceTo(int64_t now_us);
  // Clock consumer: when the next entry starts or ends, or INT64_MAX when idle.
  int64_t NextBoundaryUs() const;

  // Called (on the consumer's thread) as each entry starts to sound.
  void SetStartObserver(std::function<void(const Tone&)> observer);

 private:
  void TakeNextLocked();
  mutable std::mutex mutex_;
  std::deque<Tone> queue_;
  bool sounding_ = false;
  Tone current_{};
  // Clock consumer state.
  bool clock_started_ = false;
  int64_t clock_origin_us_ = 0;
  uint64_t clock_units_done_ = 0;  // units of entries finished since origin
  // Stream consumer state.
  uint64_t stream_frame_ = 0;        // frames rendered in the current run
  uint64_t stream_units_end_ = 0;    // cumulative units at the end of the current entry
  uint64_t stream_entry_start_ = 0;  // frame at which the current entry started
  int stream_rate_ = 0;
  std::function<void(const Tone&)> observer_;
};

}  // namespace zubs
