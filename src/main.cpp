// zubs on the desktop: reads the settings file and the options, opens the SDL window and
// runs the game (after the parents' page when --settings asks for it).
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "cli/command_line.h"
#include "display/machine.h"
#include "icon/apple_icon.h"
#include "platform/sdl/sdl_platform.h"
#include "platform/sdl/settings_page.h"
#include "platform/standard_streams.h"
#include "platform/store/progress_report.h"
#include "platform/store/sqlite_store.h"
#include "script/key_recorder.h"
#include "settings/settings_file.h"
#include "shell/game.h"

#ifndef ZUBS_VERSION
#error "ZUBS_VERSION comes from the project's version in CMakeLists.txt"
#endif

int main(int argc, char** argv) {
  zubs::EnsureStandardStreams();
  std::setvbuf(stdout, nullptr, _IOLBF, 0);
  // The settings file first; the command line's comforts override it for this run.
  const std::string settings_path = zubs::SettingsFilePath();
  zubs::Comforts saved;
  std::vector<std::string> problems;
  zubs::LoadSettings(settings_path, saved, problems);
  zubs::cli::CommandLine line;
  line.comforts = saved;
  std::string error;
  if (!zubs::cli::ParseCommandLine(argc, argv, line, error)) {
    std::fputs(zubs::cli::UsageError(error).c_str(), stderr);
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
  if (!line.progress.empty()) {
    if (line.progress != "table" && line.progress != "csv") {
      std::fprintf(stderr, "zubs: --progress takes csv or nothing, not '%s'\n%s", line.progress.c_str(),
                   zubs::cli::UsageText().c_str());
      return 2;
    }
    const bool read =
        zubs::store::PrintProgress(zubs::store::ProgressStorePath(), line.progress == "csv", error);
    if (!read) std::fprintf(stderr, "zubs: %s\n", error.c_str());
    return zubs::CloseStandardOutput("zubs") && read ? 0 : 1;
  }
  // Each bad line of the file once, and the game plays on without it.
  for (const std::string& p : problems) std::fprintf(stderr, "zubs: %s\n", p.c_str());
  zubs::SdlOptions options;
  options.four_colour = line.four_colour;
  options.fullscreen = line.fullscreen;
  options.verbose = line.verbose;

  std::unique_ptr<zubs::SdlPlatform> platform = zubs::SdlPlatform::Open(options, error);
  if (!platform) {
    std::fprintf(stderr, "zubs: %s\n", error.c_str());
    return 1;
  }
  platform->SetWindowIcon(zubs::AppleIcon(64), 64);
  if (line.settings) {
    // The page saves as it goes; the game then plays with what it left, the command line's
    // comforts still over it. A window closed on the page ends the run.
    if (!zubs::RunSettingsPage(*platform, settings_path, saved)) return 0;
    line.comforts = saved;
    zubs::cli::ParseCommandLine(argc, argv, line, error);
  }
  // RunGame ends with the quit question's status, or with a closed window's (it catches the
  // ProgramExit that the machine throws then).
  zubs::Machine machine(*platform);
  // The recorder hears every press and every reading of the wall clock; its header names the
  // options the file plays back with. A failure to write is said once and the game plays on;
  // the run then ends with status 1, so a script that asked for the recording knows it is not whole.
  zubs::replay::KeyRecorder recorder;
  auto say = [](const std::string& error) { std::fprintf(stderr, "zubs: %s\n", error.c_str()); };
  if (!line.record.empty())
    recorder.Attach(line.record, "zubs " ZUBS_VERSION, machine, line.four_colour, line.comforts, say);
  // Every answer is kept on this computer unless keep-progress is off; a store that cannot be
  // written is said once and the game plays on.
  std::unique_ptr<zubs::store::SqliteStore> store;
  if (line.comforts.keep_progress)
    store = std::make_unique<zubs::store::SqliteStore>(zubs::store::ProgressStorePath(),
                                                       zubs::store::UtcNowMs, say);
  int status = zubs::RunGame(machine, line.comforts, store.get());
  recorder.Stop(machine);
  if (!line.record.empty()) {
    const bool failed_before = recorder.failed();  // said when it happened
    const bool whole = recorder.Close();
    if (!whole && !failed_before) say(recorder.error());
    if (!whole && status == 0) status = 1;
  }
  return status;
}
