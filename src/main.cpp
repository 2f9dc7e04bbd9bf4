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
#include "replay/key_recorder.h"
#include "settings/settings_file.h"
#include "shell/game.h"

#ifndef ZUBS_VERSION
#error "ZUBS_VERSION comes from the project's version in CMakeLists.txt"
#endif

namespace {

// The recorder hears every press the machine is given, timed from the game's start. Its header
// names the zubs-replay options that play the file back as this run was played: the display,
// the wall clock at the start (which the game's chances follow) and the comforts. A write
// failure is said once and the game plays on.
void StartRecording(zubs::replay::KeyRecorder& recorder, const zubs::cli::CommandLine& line,
                    zubs::Platform& platform, zubs::Machine& machine) {
  const int since_midnight = static_cast<int>(platform.SecondsSinceMidnight());
  char start[16];
  std::snprintf(start, sizeof start, "%02d:%02d:%02d", since_midnight / 3600 % 24, since_midnight / 60 % 60,
                since_midnight % 60);
  std::string options = std::string("--start ") + start + (line.four_colour ? " --four-colour" : "");
  for (const zubs::ComfortInfo& info : zubs::ComfortTable())
    if (zubs::ComfortChanged(line.comforts, info))
      options += std::string(" --") + info.name + "=" + zubs::ComfortValueText(line.comforts, info);
  const std::vector<std::string> header = {
      "zubs " ZUBS_VERSION " recorded these presses; play them back with",
      "options: " + options,
      "(zubs-replay " + options + " THIS-FILE OUTDIR)",
  };
  if (!recorder.Open(line.record, header)) {
    std::fprintf(stderr, "zubs: %s\n", recorder.error().c_str());
    return;
  }
  const int64_t start_us = platform.NowMicros();
  machine.SetKeyListener([&recorder, &platform, start_us](const zubs::KeyPress& press) {
    const bool failed = recorder.failed();
    recorder.Record(press, platform.NowMicros() - start_us);
    if (!failed && recorder.failed()) std::fprintf(stderr, "zubs: %s\n", recorder.error().c_str());
  });
}

}  // namespace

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
  zubs::replay::KeyRecorder recorder;
  if (!line.record.empty()) StartRecording(recorder, line, *platform, machine);
  const int status = zubs::RunGame(machine, line.comforts);
  machine.SetKeyListener(nullptr);
  if (!line.record.empty() && !recorder.failed() && !recorder.Close())
    std::fprintf(stderr, "zubs: %s\n", recorder.error().c_str());
  return status;
}
