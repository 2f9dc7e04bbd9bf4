// zubs on the desktop: reads the few options, opens the SDL window and runs the game.
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "display/machine.h"
#include "platform/sdl/sdl_platform.h"
#include "platform/sdl/settings_page.h"
#include "settings/settings_file.h"
#include "shell/game.h"

#ifndef ZUBS_VERSION
#define ZUBS_VERSION "1.0.0"
#endif

namespace {

constexpr const char* kUsage =
    "usage: zubs [--four-colour] [--fullscreen] [--verbose] [--settings] [COMFORTS] [--help] [--version]\n"
    "  --four-colour  play on the four-colour display (black, cyan, magenta, white)\n"
    "  --fullscreen   start on the whole screen (Alt+Enter switches at any time)\n"
    "  --verbose      say on stderr which video and sound drivers are in use\n"
    "  --settings     open the parents' settings page first, then play with what it saved\n"
    "  --help         show this text\n"
    "  --version      show the version\n";

void PrintUsage(FILE* to) {
  std::fputs(kUsage, to);
  std::fputs("Comforts, each off by default (also in $XDG_CONFIG_HOME/zubs/settings.ini):\n", to);
  std::fputs(zubs::ComfortOptionsHelp().c_str(), to);
}

}  // namespace

int main(int argc, char** argv) {
  std::setvbuf(stdout, nullptr, _IOLBF, 0);
  zubs::SdlOptions options;
  // The settings file first; the command line overrides it for this run.
  const std::string settings_path = zubs::SettingsFilePath();
  zubs::Comforts saved;
  std::vector<std::string> problems;
  zubs::LoadSettings(settings_path, saved, problems);
  zubs::Comforts comforts = saved;
  bool settings_page = false;
  for (int i = 1; i < argc; ++i) {
    const char* arg = argv[i];
    std::string comfort_error;
    const int comfort = zubs::ParseComfortOption(argc, argv, i, comforts, comfort_error);
    if (comfort < 0) {
      std::fprintf(stderr, "zubs: %s\n", comfort_error.c_str());
      return 2;
    }
    if (comfort > 0) continue;
    if (std::strcmp(arg, "--settings") == 0) {
      settings_page = true;
    } else if (std::strcmp(arg, "--four-colour") == 0) {
      options.four_colour = true;
    } else if (std::strcmp(arg, "--fullscreen") == 0) {
      options.fullscreen = true;
    } else if (std::strcmp(arg, "--verbose") == 0) {
      options.verbose = true;
    } else if (std::strcmp(arg, "--help") == 0) {
      PrintUsage(stdout);
      return 0;
    } else if (std::strcmp(arg, "--version") == 0) {
      std::puts("zubs " ZUBS_VERSION);
      return 0;
    } else {
      std::fprintf(stderr, "zubs: unknown option '%s'\n", arg);
      PrintUsage(stderr);
      return 2;
    }
  }
  for (const std::string& p : problems) std::fprintf(stderr, "zubs: %s\n", p.c_str());

  std::string error;
  std::unique_ptr<zubs::SdlPlatform> platform = zubs::SdlPlatform::Open(options, error);
  if (!platform) {
    std::fprintf(stderr, "zubs: %s\n", error.c_str());
    return 1;
  }
  // The parents' page saves as it goes; what it leaves is what this run plays with.
  if (settings_page) {
    if (!zubs::RunSettingsPage(*platform, settings_path, saved)) return 0;
    comforts = saved;
    for (int i = 1; i < argc; ++i) {
      std::string ignored;
      zubs::ParseComfortOption(argc, argv, i, comforts, ignored);
    }
  }
  try {
    zubs::Machine machine(*platform);
    return zubs::RunGame(machine, comforts);
  } catch (const zubs::ProgramExit& exit) {
    return exit.status;
  }
}
