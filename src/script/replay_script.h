// The replay script: key presses, typed text, lock states, waits and snapshots on a virtual
// timeline. A script is read and checked whole before anything runs, and kept as its lines: the
// presses of a line are made one at a time while the game plays, so memory follows the script's
// size, not the number of keys it types.
#pragma once
#include <cstddef>
#include <cstdint>
#include <istream>
#include <string>
#include <vector>

#include "display/keyboard.h"
#include "script/script_error.h"
#include "settings/comforts.h"

namespace zubs::replay {

// The longest virtual time a script's waits may add up to: a year. Far beyond any test, and far
// from where the clock's microseconds could overflow.
inline constexpr int64_t kLongestScriptUs = 365LL * 86'400'000'000;

// One line that does something at its time: keys to press (the key names, checked, one blank
// apart), text to type (checked UTF-8) or a snapshot to take (its name).
struct ScriptLine {
  enum class Kind { Keys, Type, Snap };
  Kind kind = Kind::Keys;
  int64_t at_us = 0;  // virtual time since the run began
  uint8_t locks = 0;  // the lock states in force (ShiftState bits)
  std::string text;
};

struct Script {
  std::vector<ScriptLine> lines;
  int64_t end_us = 0;  // the time after the last line, trailing waits included
  // What a recording tells of the run it was made from. Its "# options:" line (before the
  // first command): the options, as words, checked. Its "# clock:" lines: each reading of the
  // wall clock the game made, in order.
  std::vector<std::string> options;
  std::vector<double> clock_readings;
};

// How zubs-replay plays a script: the display, the wall clock at the start (seconds since
// midnight) and the comforts.
struct ReplayOptions {
  bool four_colour = false;
  double start_seconds = 36000.0;
  Comforts comforts;
};

// One option at words[i]: --four-colour, --start HH:MM:SS[.ffffff] or a comfort's option.
// 1 when it is one (i moves past the argument it took), 0 when words[i] is not one of them,
// -1 with a one-line message for a bad or missing argument.
int ParseReplayOption(const std::vector<std::string>& words, size_t& i, ReplayOptions& options,
                      std::string& error);

// Reads a whole script; every bad line gives one error (and the script is not run). Lines
// longer than kMaxLineBytes are refused unread; a stream that cannot be read (a directory)
// gives an error of line 0.
Script ParseScript(std::istream& in, std::vector<ParseError>& errors);
Script ParseScript(const std::string& text, std::vector<ParseError>& errors);

// One event of a script as it plays: a key press or a snapshot.
struct ScriptEvent {
  enum class Kind { Press, Snap };
  Kind kind = Kind::Press;
  int64_t at_us = 0;
  KeyPress press;    // Press
  std::string name;  // Snap
};

// Walks a script's events in order, making each press only when it is asked for.
class ScriptCursor {
 public:
  explicit ScriptCursor(const Script& script) : script_(script) {}
  // The next event; false after the last.
  bool Next(ScriptEvent& event);

 private:
  const Script& script_;
  size_t line_ = 0;
  size_t at_ = 0;  // where in the line's text the next press starts
};

// One key of a "key" line ("a", "Enter", "ctrl+shift+s", "F10", "ä"), built by the PC keyboard's
// rules; false with a message when the name is not known. caps and num are the lock states.
bool ParseKey(const std::string& token, bool caps, bool num, KeyPress& out, std::string& message);

// The reverse of ParseKey: a name that ParseKey turns back into this very press, given the lock
// states the press carries. A press no name makes exactly gets the nearest name (the same code
// from the same key, else the same code); empty when no name gives its code.
std::string KeyName(const KeyPress& press);

// "HH:MM:SS" as seconds since midnight, or "HH:MM:SS.ffffff" with one to six digits of the
// second: the game's chances follow its clock in hundredths, so a recorded start keeps them.
bool ParseClock(const std::string& text, double& seconds);
// The reverse: "HH:MM:SS.ffffff", the microsecond the time falls in.
std::string ClockText(double seconds);

// Code page 437 bytes as UTF-8.
std::string Cp437ToUtf8(const std::string& bytes);

}  // namespace zubs::replay
