// The desktop start-up: reads the settings file and the options, opens the backend's display and
// runs the game (after the parents' page when --settings asks for it).
#include "start/desktop_start.h"

#include <cstdio>
#include <memory>
#include <vector>

#include "display/machine.h"
#include "platform/standard_streams.h"
#include "platform/store/progress_report.h"
#include "platform/store/sqlite_store.h"
#include "script/key_recorder.h"
#include "settings/settings_file.h"
#include "shell/game.h"

namespace zubs::start {

int RunDesktop(int argc, const char* const* argv, const std::string& version, DesktopBackend& backend) {
  EnsureStandardStreams();
  std::setvbuf(stdout, nullptr, _IOLBF, 0);
  // The settings file first; the command line's comforts override it for this run.
  const std::string settings_path = SettingsFilePath();
  Comforts saved;
  std::vector<std::string> problems;
  LoadSettings(settings_path, saved, problems);
  cli::CommandLine line;
  line.comforts = saved;
  std::string error;
  if (!cli::ParseCommandLine(argc, argv, line, error)) {
    std::fputs(cli::UsageError(error).c_str(), stderr);
    return 2;
  }
  if (line.help) {
    std::fputs(cli::UsageText().c_str(), stdout);
    return CloseStandardOutput("zubs") ? 0 : 1;
  }
  if (line.version) {
    std::puts(version.c_str());
    return CloseStandardOutput("zubs") ? 0 : 1;
  }
  if (!line.progress.empty()) {
    if (line.progress != "table" && line.progress != "csv") {
      std::fputs(
          cli::UsageError("--progress takes csv or nothing, not '" + PrintableText(line.progress, 60) + "'")
              .c_str(),
          stderr);
      return 2;
    }
    const bool read = store::PrintProgress(store::ProgressStorePath(), line.progress == "csv", error);
    if (!read) std::fprintf(stderr, "zubs: %s\n", error.c_str());
    return CloseStandardOutput("zubs") && read ? 0 : 1;
  }
  // Each bad line of the file once, and the game plays on without it.
  for (const std::string& p : problems) std::fprintf(stderr, "zubs: %s\n", p.c_str());

  if (!backend.Open(line, error)) {
    std::fprintf(stderr, "zubs: %s\n", error.c_str());
    return 1;
  }
  if (line.settings) {
    // The page saves as it goes; the game then plays with what it left, the command line's
    // comforts still over it. A window closed on the page ends the run.
    if (!backend.RunSettingsPage(settings_path, saved)) return 0;
    line.comforts = saved;
    cli::ParseCommandLine(argc, argv, line, error);
  }
  // RunGame ends with the quit question's status, or with a closed window's (it catches the
  // ProgramExit that the machine throws then).
  Machine machine(backend.platform());
  // The recorder hears every press and every reading of the wall clock; its header names the
  // options the file plays back with. A failure to write is said once and the game plays on;
  // the run then ends with status 1, so a script that asked for the recording knows it is not whole.
  replay::KeyRecorder recorder;
  auto say = [](const std::string& failure) { std::fprintf(stderr, "zubs: %s\n", failure.c_str()); };
  if (!line.record.empty())
    recorder.Attach(line.record, version, machine, line.four_colour, line.comforts, say);
  // Every answer is kept on this computer unless keep-progress is off; a store that cannot be
  // written is said once and the game plays on.
  std::unique_ptr<store::SqliteStore> store;
  if (line.comforts.keep_progress)
    store = std::make_unique<store::SqliteStore>(store::ProgressStorePath(), store::UtcNowMs, say);
  int status = RunGame(machine, line.comforts, store.get());
  recorder.Stop(machine);
  if (!line.record.empty()) {
    const bool failed_before = recorder.failed();  // said when it happened
    const bool whole = recorder.Close();
    if (!whole && !failed_before) say(recorder.error());
    if (!whole && status == 0) status = 1;
  }
  return status;
}

}  // namespace zubs::start
