// zubs-replay scripts: the parser on arbitrary text, and every script it accepts played
// through the whole game on the headless machine, as zubs-replay plays it (snapshots aside).
#include <string>
#include <vector>

#include "platform/headless/headless_platform.h"
#include "replay/script_player.h"
#include "script/replay_script.h"
#include "shell/game.h"

namespace {

// A script may wait as long as it likes; past this much virtual time the run is not worth
// the fuzzer's while (an hour of play is the soak's job).
constexpr int64_t kLongestPlayUs = 300'000'000;
// After the script the game runs on until it waits for a key with none left, as the tool does.
constexpr int64_t kRunOnUs = 10'000'000;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace zubs;
  using namespace zubs::replay;
  const std::string text(reinterpret_cast<const char*>(data), size);
  std::vector<ParseError> errors;
  const Script script = ParseScript(text, errors);
  double seconds = 0;
  ParseClock(text, seconds);
  Cp437ToUtf8(text);
  if (!errors.empty() || script.end_us > kLongestPlayUs) return 0;

  HeadlessPlatform platform(36000.0, (size & 1) == 0);
  Machine machine(platform);
  // The events as zubs-replay plays them, snapshots aside.
  ScriptPlayer player(
      script, platform, [&machine](const KeyPress& press) { machine.OnKey(press); },
      [](const std::string&) {});
  player.Start();
  platform.should_stop = [&] {
    return (machine.waiting_for_key() && !machine.keyboard.HasKey()) ||
           platform.NowMicros() >= script.end_us + kRunOnUs;
  };
  const int status = RunGame(machine);
  // The game ends only by the quit question (0), or here, stopped by the run's end.
  if (status != 0) __builtin_trap();
  return 0;
}
