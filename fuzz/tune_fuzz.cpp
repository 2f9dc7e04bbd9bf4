// The tune parser on arbitrary strings, and the speaker sounding what it queued.
#include <vector>

#include "display/speaker.h"
#include "display/tune.h"
#include "fuzz/fuzz_input.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace zubs;
  fuzz::Input in(data, size);
  PlayerState state;
  state.tempo = 32 + in.Take<uint8_t>() % 224;
  std::vector<Tone> tones;
  ParseTune(in.Rest(), state, tones);
  Speaker speaker;
  int16_t samples[512];
  int64_t now = 0;
  for (const Tone& t : tones) {
    while (!speaker.TryAppend(t)) {
      speaker.Start(now);
      now += 50000;
      speaker.AdvanceTo(now);
    }
  }
  speaker.Start(now);
  // A few buffers of sound; the clock consumer is then run dry.
  for (int i = 0; i < 4; ++i) speaker.Render(samples, 512, 8000);
  speaker.AdvanceTo(now + 1000000000LL);
  return 0;
}
