// The desktop program's start-up, the same whatever shows the game: the settings file and the
// options, --help and --version, the parents' page when asked, the recorder and the run. A
// backend's main hands it the backend and returns what it returns.
#pragma once
#include <string>

#include "cli/command_line.h"
#include "display/platform.h"
#include "settings/comforts.h"

namespace zubs::start {

// What the start-up needs of a backend: a display to open, and the parents' page on it.
class DesktopBackend {
 public:
  virtual ~DesktopBackend() = default;
  // Opens the display for the command line's display options (four colours, full screen,
  // verbose): false, with the reason in one line in error, when it cannot.
  virtual bool Open(const cli::CommandLine& line, std::string& error) = 0;
  // The open display.
  virtual Platform& platform() = 0;
  // The parents' page (--settings) on the open display until the parent chooses to play:
  // comforts starts as the file's values and ends as what was saved to path. False when the
  // window was closed on it (the run ends there).
  virtual bool RunSettingsPage(const std::string& path, Comforts& comforts) = 0;
};

// The whole run of the program with its command line: the exit status. version is what
// --version prints and the recording's header names ("zubs 1.0.0").
int RunDesktop(int argc, const char* const* argv, const std::string& version, DesktopBackend& backend);

}  // namespace zubs::start
