// The tune parser on arbitrary strings, and the speaker sounding what it queued: as a sample
// stream, checked sample by sample against the entries (boundaries from cumulative units,
// no gap while the queue is kept topped up), or on the clock, which must run dry on time.
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "display/speaker.h"
#include "display/tune.h"
#include "fuzz/fuzz_input.h"

namespace {

using zubs::Speaker;
using zubs::Tone;

constexpr int kRates[] = {8000, 11025, 22050, 44100, 48000};
constexpr size_t kChunk = 512;
constexpr uint64_t kMostFrames = 200000;  // longer streams are only run on the clock

uint64_t Frames(uint64_t units, int rate) {
  return units * static_cast<uint64_t>(rate) / Speaker::kUnitsPerSecond;
}

// Every entry: at least one unit, silent or at a note's frequency.
ZUBS_FUZZ_CHECK void CheckTones(const std::vector<Tone>& tones, const zubs::PlayerState& state) {
  for (const Tone& t : tones)
    if (t.units < 1 ||
        (t.frequency != 0 && (t.frequency < zubs::NoteFrequency(1) || t.frequency > zubs::NoteFrequency(84))))
      __builtin_trap();
  if (state.tempo < 32 || state.tempo > 255 || state.length < 1 || state.length > 64) __builtin_trap();
}

// Entry k fills frames [floor(U * rate / 400), floor((U + units) * rate / 400)) of the stream,
// U being the units before it: silent, or a square wave whose sign flips every rate / 2f frames from its
// first frame. Nothing is heard after the last entry.
ZUBS_FUZZ_CHECK void CheckStream(const std::vector<Tone>& tones, const std::vector<int16_t>& got, int rate) {
  uint64_t units = 0, n = 0;
  int amplitude = 0;
  for (const Tone& t : tones) {
    const uint64_t begin = Frames(units, rate), end = Frames(units + t.units, rate);
    units += t.units;
    const uint64_t f = t.frequency;
    for (; n < end; ++n) {
      const int s = got[n];
      if (f == 0 || 2 * f >= static_cast<uint64_t>(rate)) {
        if (s != 0) __builtin_trap();
        continue;
      }
      if (amplitude == 0) amplitude = std::abs(s);
      const bool high = (2 * f * (n - begin) / static_cast<uint64_t>(rate)) % 2 == 0;
      if (amplitude == 0 || s != (high ? amplitude : -amplitude)) __builtin_trap();
    }
  }
  for (; n < got.size(); ++n)
    if (got[n] != 0) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace zubs;
  fuzz::Input in(data, size);
  PlayerState state;
  const uint8_t setup = in.Take<uint8_t>();
  state.tempo = 32 + setup % 224;
  std::vector<Tone> tones;
  ParseTune(in.Rest(), state, tones);
  CheckTones(tones, state);
  uint64_t total_units = 0;
  for (const Tone& t : tones) total_units += t.units;

  Speaker speaker;
  const int rate = kRates[setup % 5];
  size_t appended = 0;
  auto top_up = [&] {
    while (appended < tones.size() && speaker.TryAppend(tones[appended])) ++appended;
  };
  if (Frames(total_units, rate) + kChunk <= kMostFrames && !(setup & 0x80)) {
    // The stream, topped up before every buffer: no entry is short of one unit's frames.
    std::vector<int16_t> got;
    std::vector<int16_t> buffer(kChunk);
    top_up();
    speaker.Start(0);
    while (got.size() < Frames(total_units, rate) + kChunk) {
      top_up();
      speaker.Start(0);
      speaker.Render(buffer.data(), buffer.size(), rate);
      got.insert(got.end(), buffer.begin(), buffer.end());
    }
    CheckStream(tones, got, rate);
    if (!speaker.idle()) __builtin_trap();
  } else {
    // The clock: each wait ends at the speaker's next boundary, as the game's waits do.
    int64_t now = 0;
    int stalled = 0;
    while (true) {
      speaker.AdvanceTo(now);
      top_up();
      speaker.Start(now);
      if (speaker.idle()) break;
      const int64_t next = speaker.NextBoundaryUs();
      if (next < now || next == INT64_MAX) __builtin_trap();
      // A boundary at the present is taken by the next AdvanceTo; twice running is a stall.
      if (next == now) {
        if (++stalled > 2) __builtin_trap();
        continue;
      }
      stalled = 0;
      now = next;
    }
    if (appended != tones.size() || now != static_cast<int64_t>(total_units) * Speaker::kMicrosPerUnit)
      __builtin_trap();
  }
  return 0;
}
