// The speaker process: a bounded queue of tones that a consumer sounds in order while
// the game goes on. The consumer is either a sample stream (the audio callback) or a
// clock (no audio device, or the headless backend's virtual clock).
#pragma once
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <utility>
#include <vector>

#include "display/tune.h"

namespace zubs {

// The speaker's faithful level, of 0..100: about 18% of full scale.
inline constexpr int kFaithfulVolume = 18;

class Speaker {
 public:
  static constexpr int kCapacity = 38;
  static constexpr int kUnitsPerSecond = 400;
  static constexpr int64_t kMicrosPerUnit = 1'000'000 / kUnitsPerSecond;  // one unit is 2.5 ms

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

  // The square wave's amplitude from a volume of 0..100; kFaithfulVolume gives the
  // faithful 6000 (about 18% of full scale), which is also the level before any call.
  static int16_t AmplitudeForVolume(int volume);
  void SetVolume(int volume);
  int16_t amplitude() const { return amplitude_; }

  // One entry as it starts to sound, with the times the speaker gives it on the clock that Start
  // and AdvanceTo are told: the run's start time plus the units before it, and plus its own. A
  // sample stream keeps its own time; its entries are timed the same way from their Start.
  struct Started {
    Tone tone;
    int64_t start_us = 0;
    int64_t end_us = 0;
  };
  using StartListener = std::function<void(const Started&)>;
  // Each listener hears every entry as it starts, in order, on the consumer's thread and outside
  // the speaker's lock. The number returned takes the listener off again.
  int AddStartListener(StartListener listener);
  void RemoveStartListener(int id);

 private:
  // Whichever consumer runs first owns the speaker for good; the other one then sees
  // silence (Render) or does nothing (AdvanceTo, NextBoundaryUs).
  enum class Consumer { None, Stream, Clock };

  // Takes the front entry into the current run and returns it with its times.
  Started TakeNextLocked();
  void AdvanceLocked(int64_t now_us, std::vector<Started>& started);
  void RebaseStreamLocked(int rate);
  void Notify(const std::vector<Started>& started);

  mutable std::mutex mutex_;
  std::deque<Tone> queue_;
  // The front entries appended before the last Start(). Only these may follow on in a clock
  // run: the clock lags real time, and an entry appended after its run had in truth gone dry
  // must start at its own Start() time, not where the clock has got to.
  size_t released_ = 0;
  bool running_ = false;  // started and not yet run dry
  bool sounding_ = false;
  Tone current_{};
  Consumer consumer_ = Consumer::None;
  // Units of all entries taken in the current run, the sounding one included: the current
  // entry ends, and the next one starts, at this many units from the run's start.
  uint64_t run_units_ = 0;
  // Clock consumer state.
  int64_t clock_origin_us_ = 0;  // when the current run started
  int64_t clock_now_us_ = 0;     // the latest time the clock has been moved to
  // Stream consumer state, in frames from the run's start.
  uint64_t stream_frame_ = 0;        // the next frame to render
  uint64_t stream_entry_start_ = 0;  // first frame of the current entry
  uint64_t stream_entry_end_ = 0;    // first frame after it
  int stream_rate_ = 0;
  std::vector<std::pair<int, StartListener>> listeners_;
  int next_listener_id_ = 1;
  int16_t amplitude_ = AmplitudeForVolume(kFaithfulVolume);
};

}  // namespace zubs
