// The desktop program's command line. One table of options is the only list of them: the parser
// reads it, `zubs --help` prints it and the man page's SYNOPSIS and OPTIONS are written from it.
#pragma once
#include <span>
#include <string>
#include <string_view>

#include "settings/comforts.h"

namespace zubs::cli {

// What a command line asks for. Each option's row sets its own member; nothing else does.
struct CommandLine {
  bool four_colour = false;
  bool fullscreen = false;
  bool verbose = false;
  bool help = false;
  bool version = false;
  bool settings = false;  // the parents' page first
  std::string record;     // where every press is written as a replay script; empty for none
  std::string progress;   // "table" or "csv": print the progress kept and stop; empty to play
  // The comforts: whatever the caller puts here (the settings file's values), with the
  // command line's comfort options applied over it.
  Comforts comforts;
};

struct Option {
  std::string_view name;      // as typed: "--fullscreen"
  std::string_view argument;  // empty for a switch, else the argument's name in the usage: "FILE"
  std::string_view help;      // one line for --help and the man page, lower case, no full stop
  void (*apply)(CommandLine& line, std::string_view argument);
  // The argument may be left out; it is then given only after "=" (--progress=csv).
  bool argument_optional = false;
};

// Every option, in the order --help lists them. The comforts' options (--NAME, --NAME=off,
// --volume N) come after them, from the table of comforts.
std::span<const Option> Options();

// Reads argv[1..argc-1]. An option with an argument takes it as the next word or after "=".
// False, with the reason in one line in error, for an unknown option or a missing argument.
bool ParseCommandLine(int argc, const char* const* argv, CommandLine& line, std::string& error);

// What --help prints: the usage line, then one line per option.
std::string UsageText();
// What a command line that ParseCommandLine refused prints on stderr: the reason in one
// line and where to read more, "zubs: unknown option '--x'\nzubs --help for more\n".
std::string UsageError(std::string_view error);
// The usage line alone, "usage: zubs [--four-colour] ... [--version]".
std::string UsageLine();
// The man page's synopsis line and its OPTIONS entries, in roff.
std::string ManSynopsis();
std::string ManOptions();
// The comforts' options alone, as zubs-replay takes them too.
std::string ManComfortOptions();

}  // namespace zubs::cli
