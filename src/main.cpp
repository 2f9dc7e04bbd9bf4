// zubs on the desktop: reads the few options, opens the SDL window and runs the game.
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

#include "display/machine.h"
#include "platform/sdl/sdl_platform.h"
#include "shell/game.h"

#ifndef ZUBS_VERSION
#define ZUBS_VERSION "1.0.0"
#endif

namespace {

constexpr const char* kUsage =
    "usage: zubs [--four-colour] [--fullscreen] [--verbose] [--help] [--version]\n"
    "  --four-colour  play on the four-colour display (black, cyan, magenta, white)\n"
    "  --fullscreen   start on the whole screen (Alt+Enter switches at any time)\n"
    "  --verbose      say on stderr which video and sound drivers are in use\n"
    "  --help         show this text\n"
    "  --version      show the version\n";

}  // namespace

int main(int argc, char** argv) {
  std::setvbuf(stdout, nullptr, _IOLBF, 0);
  zubs::SdlOptions options;
  for (int i = 1; i < argc; ++i) {
    const char* arg = argv[i];
    if (std::strcmp(arg, "--four-colour") == 0) {
      options.four_colour = true;
    } else if (std::strcmp(arg, "--fullscreen") == 0) {
      options.fullscreen = true;
    } else if (std::strcmp(arg, "--verbose") == 0) {
      options.verbose = true;
    } else if (std::strcmp(arg, "--help") == 0) {
      std::fputs(kUsage, stdout);
      return 0;
    } else if (std::strcmp(arg, "--version") == 0) {
      std::puts("zubs " ZUBS_VERSION);
      return 0;
    } else {
      std::fprintf(stderr, "zubs: unknown option '%s'\n%s", arg, kUsage);
      return 2;
    }
  }

  std::string error;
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
