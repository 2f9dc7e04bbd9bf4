#include "script/key_recorder.h"

#include <cinttypes>
#include <cstdio>

#include <unistd.h>

#include "script/replay_script.h"

namespace zubs::replay {

std::string RecordedOptions(double start_seconds, bool four_colour, const Comforts& comforts) {
  std::string options = "--start " + ClockText(start_seconds) + (four_colour ? " --four-colour" : "");
  for (const ComfortInfo& info : ComfortTable())
    if (info.replayed && ComfortChanged(comforts, info))
      options += std::string(" --") + info.name + "=" + ComfortValueText(comforts, info);
  return options;
}

bool KeyRecorder::Attach(const std::string& path, const std::string& version, Machine& machine,
                         bool four_colour, const Comforts& comforts,
                         const std::function<void(const std::string&)>& said) {
  // The clock and the timer read together: the replay's clock runs from the one, its presses
  // from the other.
  Platform& platform = machine.platform();
  const double start = platform.SecondsSinceMidnight();
  const int64_t start_us = platform.NowMicros();
  const std::vector<std::string> header = {
      version + " recorded these presses; \"zubs-replay THIS-FILE OUTDIR\" plays them back",
      "with the options below (an option given to zubs-replay as well is the one it plays with).",
      "options: " + RecordedOptions(start, four_colour, comforts),
  };
  if (!Open(path, header)) {
    said(error());
    return false;
  }
  // Each failure is said once: the first write that fails stops the recording.
  auto heard = [this, said](const std::function<void()>& record) {
    const bool failed_before = failed_;
    record();
    if (!failed_before && failed_) said(error());
  };
  machine.SetKeyListener([this, heard, &platform, start_us](const KeyPress& press) {
    heard([&] { Record(press, platform.NowMicros() - start_us); });
  });
  machine.SetClockListener([this, heard](double seconds) { heard([&] { RecordClock(seconds); }); });
  return true;
}

void KeyRecorder::Stop(Machine& machine) {
  machine.SetKeyListener(nullptr);
  machine.SetClockListener(nullptr);
}

bool KeyRecorder::Open(const std::string& path, const std::vector<std::string>& header) {
  open_ = file_.Open(path);
  failed_ = !open_;
  if (!open_) return false;
  // Unbuffered: each line goes to the file in one write as it is made, and nothing of a line
  // that failed is left waiting in a buffer to be written after the cut below.
  std::setvbuf(file_.stream(), nullptr, _IONBF, 0);
  whole_bytes_ = 0;
  for (const std::string& h : header) Line("# " + h);
  return !failed_;
}

void KeyRecorder::Line(const std::string& text) {
  if (failed_) return;
  const std::string line = text + "\n";
  if (file_.Write(line) && std::fflush(file_.stream()) == 0) {
    whole_bytes_ += static_cast<off_t>(line.size());
    return;
  }
  if (file_.error().empty()) file_.Fail();
  failed_ = true;
  // A full disk may have taken part of the line ("wait 0.0" of "wait 0.010250"), which would
  // replay as another wait: the file is cut back to its last whole line.
  (void)::ftruncate(::fileno(file_.stream()), whole_bytes_);
}

void KeyRecorder::Record(const KeyPress& press, int64_t us) {
  if (failed_ || !open_) return;
  if (us > last_us_) {
    // Microseconds exactly: the replay's waits add up to the recorded times.
    const int64_t gap = us - last_us_;
    char wait[48];
    std::snprintf(wait, sizeof wait, "wait %" PRId64 ".%06" PRId64, gap / 1'000'000, gap % 1'000'000);
    Line(wait);
    last_us_ = us;
  }
  const bool caps = (press.shift & shift_state::kCapsLock) != 0;
  const bool num = (press.shift & shift_state::kNumLock) != 0;
  if (caps != caps_) Line(std::string("lock caps ") + (caps ? "on" : "off"));
  if (num != num_) Line(std::string("lock num ") + (num ? "on" : "off"));
  caps_ = caps;
  num_ = num;
  const std::string name = KeyName(press);
  if (!name.empty()) {
    Line("key " + name);
    return;
  }
  // A press whose code no key name gives is kept as a comment, so the file says it happened.
  std::string bytes;
  for (unsigned char c : press.code) {
    char hex[8];
    std::snprintf(hex, sizeof hex, " %02x", c);
    bytes += hex;
  }
  char scan[16];
  std::snprintf(scan, sizeof scan, "%u", press.scan);
  Line("# a press no key name makes: code" + (bytes.empty() ? std::string(" none") : bytes) + ", scan " +
       scan);
}

void KeyRecorder::RecordClock(double seconds) {
  if (failed_ || !open_) return;
  Line("# clock: " + ClockText(seconds));
}

bool KeyRecorder::Close() {
  if (!open_) return !failed_;
  open_ = false;
  return file_.Close() && !failed_;
}

}  // namespace zubs::replay
