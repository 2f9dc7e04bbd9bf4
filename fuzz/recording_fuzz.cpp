// Recordings: what zubs --record writes, read back as zubs-replay reads it. The input chooses a
// run (the wall clock at its start, the display, the comforts) and what happens in it (presses
// of any code, scan code and shift state at any times, readings of the wall clock among them);
// the recorder writes the file, header and clock lines included, and the reader must take it
// without a fault and give back the same start, display, comforts, clock readings and presses
// at the same times. The same file cut inside a line after its options line must be refused.
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "fuzz/fuzz_input.h"
#include "script/key_recorder.h"
#include "script/replay_script.h"

namespace {

using namespace zubs;
using namespace zubs::replay;

// The seconds since midnight a clock reading may give, to the microsecond the recorder keeps.
double Seconds(uint64_t raw) {
  return static_cast<double>(raw % 86'400'000'000ULL) / 1e6;
}

std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// The recorder keeps the microsecond a time falls in: what is read back is that microsecond.
bool SameMicrosecond(double read, double written) {
  return read <= written + 1e-9 && written - read < 1.0001e-6;
}

struct Recorded {
  KeyPress press;
  int64_t us;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::Input in(data, size);
  const double start = Seconds(in.Take<uint64_t>());
  const uint8_t flags = in.Take<uint8_t>();
  const bool four_colour = flags & 1;
  Comforts comforts;
  for (size_t i = 0; i < ComfortTable().size(); ++i) {
    const ComfortInfo& info = ComfortTable()[i];
    const uint8_t v = in.Take<uint8_t>();
    if (info.flag) comforts.*info.flag = v & 1;
    if (info.level) comforts.*info.level = info.low + v % (info.high - info.low + 1);
  }

  static const std::string path = "/dev/shm/zubs-recording-fuzz-" + std::to_string(getpid()) + ".script";
  KeyRecorder recorder;
  if (!recorder.Open(
          path, {"zubs recorded these presses", "options: " + RecordedOptions(start, four_colour, comforts)}))
    __builtin_trap();
  std::vector<Recorded> named;
  std::vector<double> readings;
  int64_t us = 0;
  for (int n = 0; n < 24; ++n) {
    const uint8_t kind = in.Take<uint8_t>();
    if (in.Rest().empty()) break;
    us += in.Take<uint16_t>() * int64_t{(kind & 0x80) ? 1000 : 1};
    if ((kind & 3) == 0) {
      const double s = Seconds(in.Take<uint64_t>());
      recorder.RecordClock(s);
      readings.push_back(s);
      continue;
    }
    KeyPress press;
    const uint8_t code = in.Take<uint8_t>();
    const uint8_t scan = in.Take<uint8_t>();
    const uint8_t shift = in.Take<uint8_t>();
    if ((kind & 3) == 1) {
      press = CharKey(static_cast<char>(code), shift & (shift_state::kCapsLock | shift_state::kNumLock));
    } else if ((kind & 3) == 2) {
      press = ExtendedKey(scan, shift);
    } else {
      press.code = std::string(1, static_cast<char>(code));
      press.scan = scan;
      press.shift = shift;
    }
    recorder.Record(press, us);
    if (!KeyName(press).empty()) named.push_back({press, us});
  }
  if (!recorder.Close()) __builtin_trap();
  const std::string text = ReadAll(path);

  std::vector<ParseError> errors;
  const Script script = ParseScript(text, errors);
  if (!errors.empty()) __builtin_trap();
  // The header gives back the run: the start to its microsecond, the display, the comforts that
  // a replay needs (the others stay at their defaults).
  ReplayOptions options;
  for (size_t i = 0; i < script.options.size(); ++i) {
    std::string error;
    if (ParseReplayOption(script.options, i, options, error) != 1) __builtin_trap();
  }
  if (!SameMicrosecond(options.start_seconds, start) || options.four_colour != four_colour) __builtin_trap();
  for (const ComfortInfo& info : ComfortTable()) {
    const Comforts faithful;
    if (info.flag &&
        options.comforts.*info.flag != (info.replayed ? comforts.*info.flag : faithful.*info.flag))
      __builtin_trap();
    if (info.level &&
        options.comforts.*info.level != (info.replayed ? comforts.*info.level : faithful.*info.level))
      __builtin_trap();
  }
  if (script.clock_readings.size() != readings.size()) __builtin_trap();
  for (size_t i = 0; i < readings.size(); ++i)
    if (!SameMicrosecond(script.clock_readings[i], readings[i])) __builtin_trap();
  // Every press a name makes comes back with the same code at the same time.
  ScriptCursor cursor(script);
  ScriptEvent e;
  size_t at = 0;
  while (cursor.Next(e)) {
    if (e.kind != ScriptEvent::Kind::Press) __builtin_trap();
    if (at >= named.size() || e.press.code != named[at].press.code || e.at_us != named[at].us)
      __builtin_trap();
    ++at;
  }
  if (at != named.size()) __builtin_trap();

  // Cut inside a line after the options line: refused, whatever the cut leaves.
  const size_t options_end = text.find('\n', text.find("# options:"));
  if (options_end != std::string::npos && options_end + 1 < text.size()) {
    const size_t cut = options_end + 1 + in.Take<uint16_t>() % (text.size() - options_end - 1);
    if (text[cut - 1] != '\n') {
      std::vector<ParseError> cut_errors;
      ParseScript(text.substr(0, cut), cut_errors);
      if (cut_errors.empty()) __builtin_trap();
    }
  }
  return 0;
}
