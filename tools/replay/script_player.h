// A script played on the headless backend: its presses and snapshots go onto the timeline one
// at a time, as zubs-replay and the fuzzer both play them.
#pragma once
#include <functional>
#include <string>

#include "platform/headless/headless_platform.h"
#include "script/replay_script.h"

namespace zubs::replay {

class ScriptPlayer {
 public:
  // press: makes one press (the machine's OnKey); snap: takes the snapshot of that name.
  ScriptPlayer(const Script& script, HeadlessPlatform& platform, std::function<void(const KeyPress&)> press,
               std::function<void(const std::string&)> snap);
  // Puts the first event on the timeline, and the script's clock readings on the platform.
  // Each event, when it runs, puts the next there, so the presses of a long "type" line are
  // made as the game reads them; after the last comes the script's end, trailing waits
  // included.
  void Start();

 private:
  void ScheduleNext();

  const Script& script_;
  HeadlessPlatform& platform_;
  ScriptCursor cursor_;
  std::function<void(const KeyPress&)> press_;
  std::function<void(const std::string&)> snap_;
};

}  // namespace zubs::replay
