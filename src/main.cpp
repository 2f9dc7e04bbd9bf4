// zubs on the desktop: reads the few options, opens the SDL window and runs the game.
#include <cstdio>
#include <memory>
#include <string>

#include "cli/command_line.h"
#include "display/machine.h"
#include "platform/sdl/sdl_platform.h"
#include "platform/standard_streams.h"
#include "shell/game.h"

#ifndef ZUBS_VERSION
#error "ZUBS_VERSION comes from the project's version in CMakeLists.txt"
#endif

int main(int argc, char** argv) {
  zubs::EnsureStandardStreams();
  std::setvbuf(stdout, nullptr, _IOLBF, 0);
  zubs::cli::CommandLine line;
  std::string error;
  if (!zubs::cli::ParseCommandLine(argc, argv, line, error)) {
    std::fprintf(stderr, "zubs: %s\n%s", error.c_str(), zubs::cli::UsageText().c_str());
    return 2;
  }
  if (line.help) {
    std::fputs(zubs::cli::UsageText().c_str(), stdout);
    return zubs::CloseStandardOutput("zubs") ? 0 : 1;
  }
  if (line.version) {
    std::puts("zubs " ZUBS_VERSION);
    return zubs::CloseStandardOutput("zubs") ? 0 : 1;
  }
  zubs::SdlOptions options;
  options.four_colour = line.four_colour;
  options.fullscreen = line.fullscreen;
  options.verbose = line.verbose;

  std::unique_ptr<zubs::SdlPlatform> platform = zubs::SdlPlatform::Open(options, error);
  if (!platform) {
    std::fprintf(stderr, "zubs: %s\n", error.c_str());
    return 1;
  }
  try {
    zubs::Machine machine(*platform);
    return zubs::RunGame(machine);
  } catch (const zubs::ProgramExit& exit) {
    return exit.status;
  }
}
