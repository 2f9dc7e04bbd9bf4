// TuneString parsing: the player state that persists between tunes, note frequencies
// and the speaker entries a tune queues.
#pragma once
#include <cstdint>
#include <string_view>
#include <vector>

#include "display/types.h"

namespace zubs {

// One speaker entry: a frequency in hertz (0 = silent) for a number of 2.5 ms units.
struct Tone {
  uint16_t frequency = 0;
  uint32_t units = 0;
  friend bool operator==(const Tone&, const Tone&) = default;
};

// The player's state; it starts as T120 L4, normal articulation, foreground, and
// carries over from one tune to the next.
struct PlayerState {
  int tempo = 120;
  int length = 4;
  int articulation = 7;  // eighths of a note that sound: 8 legato (ML), 7 normal (MN), 6 staccato (MS)
  bool background = false;
};

// The frequency of note n (1..84) in whole hertz.
int NoteFrequency(int n);

// Interprets a TuneString, appending its entries to out and updating state. Stops at
// the first malformed command with IllegalFunctionCall (entries before it are kept).
Error ParseTune(std::string_view text, PlayerState& state, std::vector<Tone>& out);

}  // namespace zubs
