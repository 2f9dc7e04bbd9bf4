/*
 * Writes timed key presses out as text lines of the kind ParseScript reads. Open has to come
 * first, since Record does nothing until the file is open. Record compares each press with the
 * last time and lock states it wrote and puts out only what changed. All output goes through Line,
 * whose first failure sets failed_ and stops later writing.
 */
#include "replay/key_recorder.h"

#include <cinttypes>
#include <cstdio>

#include "replay/replay_script.h"

namespace zubs::replay {

bool KeyRecorder::Open(const std::string& path, const std::vector<std::string>& header) {
  open_ = file_.Open(path);
  failed_ = !open_;
  if (!open_) return false;
  for (const std::string& h : header) Line("# " + h);
  return !failed_;
}

void KeyRecorder::Line(const std::string& text) {
  if (failed_) return;
  const std::string line = text + "\n";
  if (!file_.Write(line) || std::fflush(file_.stream()) != 0) {
    if (file_.error().empty()) file_.Fail();
    failed_ = true;
  }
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
  // Both locks start as off, as they do in ParseScript, so a first press with Caps Lock on writes
  // "lock caps on" before its key.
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

bool KeyRecorder::Close() {
  if (!open_) return !failed_;
  open_ = false;
  // file_.Close() stands first so that the file is closed even after a failed write.
  return file_.Close() && !failed_;
}

}  // namespace zubs::replay
