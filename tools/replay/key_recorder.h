// The recorder: every press the game is given, with its time, written as a replay script, so a
// session met on the desktop plays back in zubs-replay to the same log and snapshots.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "common/output_file.h"
#include "display/keyboard.h"

namespace zubs::replay {

class KeyRecorder {
 public:
  // Opens path and writes the header lines (each as a comment). False with the reason in
  // error() when the file cannot be written.
  bool Open(const std::string& path, const std::vector<std::string>& header);
  // One press at us since the run began: a wait to its time, the lock states it carries when
  // they changed, then its key line; each line reaches the file at once, so a crash keeps
  // what came before. The first failure to write is kept in error() (and writing stops).
  void Record(const KeyPress& press, int64_t us);
  // Closes the file; false when anything failed to be written.
  bool Close();
  const std::string& error() const { return file_.error(); }
  bool failed() const { return failed_; }

 private:
  void Line(const std::string& text);

  OutputFile file_;
  bool open_ = false;
  bool failed_ = false;
  int64_t last_us_ = 0;
  bool caps_ = false, num_ = false;
};

}  // namespace zubs::replay
