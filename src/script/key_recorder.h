// The recorder: every press the game is given, with its time, written as a replay script, so a
// session met on the desktop plays back in zubs-replay to the same log and snapshots.
#pragma once
#include <sys/types.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "display/keyboard.h"
#include "display/machine.h"
#include "script/output_file.h"
#include "settings/comforts.h"

namespace zubs::replay {

// The options line of a recording: the wall clock at the start, to the microsecond (the game's
// chances follow it), the display, and the comforts that differ from the faithful default.
std::string RecordedOptions(double start_seconds, bool four_colour, const Comforts& comforts);

class KeyRecorder {
 public:
  // Opens path with a header for a run that starts now (version names the program), and from
  // then on hears every press the machine is given and every reading of the wall clock it
  // makes, timed from now. said gets each failure once (the open's, or the first write's).
  // False when the file cannot be opened. Stop() before the machine goes.
  bool Attach(const std::string& path, const std::string& version, Machine& machine, bool four_colour,
              const Comforts& comforts, const std::function<void(const std::string&)>& said);
  void Stop(Machine& machine);

  // Opens path and writes the header lines (each as a comment). False with the reason in
  // error() when the file cannot be written.
  bool Open(const std::string& path, const std::vector<std::string>& header);
  // One press at us since the run began: a wait to its time, the lock states it carries when
  // they changed, then its key line; each line reaches the file at once, so a crash keeps
  // what came before. The first failure to write is kept in error() (and writing stops), and
  // the file is cut back to its last whole line: it never ends inside a line.
  void Record(const KeyPress& press, int64_t us);
  // One reading of the wall clock the game made (seconds since midnight), as a "# clock:"
  // line where it falls among the presses: the replay gives the game the same readings.
  void RecordClock(double seconds);
  // Closes the file; false when anything failed to be written.
  bool Close();
  const std::string& error() const { return file_.error(); }
  bool failed() const { return failed_; }

 private:
  void Line(const std::string& text);

  OutputFile file_;
  bool open_ = false;
  bool failed_ = false;
  off_t whole_bytes_ = 0;  // the size of the file's whole lines
  int64_t last_us_ = 0;
  bool caps_ = false, num_ = false;
};

}  // namespace zubs::replay
