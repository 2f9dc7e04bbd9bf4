/*
 * Plays a script as a chain of callbacks: each one makes its press or snapshot, then pulls the
 * next event from the cursor onto the platform's timeline.
 */
#include "replay/script_player.h"

#include <utility>

namespace zubs::replay {

ScriptPlayer::ScriptPlayer(const Script& script, HeadlessPlatform& platform,
                           std::function<void(const KeyPress&)> press,
                           std::function<void(const std::string&)> snap)
    : script_(script),
      platform_(platform),
      cursor_(script),
      press_(std::move(press)),
      snap_(std::move(snap)) {}

void ScriptPlayer::Start() {
  platform_.SetClockReadings(script_.clock_readings);
  ScheduleNext();
}

void ScriptPlayer::ScheduleNext() {
  ScriptEvent e;
  if (!cursor_.Next(e)) {
    // An empty callback marks the end time and schedules nothing, so the chain stops here.
    platform_.At(
        script_.end_us, [] {}, false);
    return;
  }
  if (e.kind == ScriptEvent::Kind::Press) {
    // The callback holds this player and its own copy of the press, since e is gone when it runs;
    // the player must outlive it.
    platform_.At(
        e.at_us,
        [this, press = e.press] {
          press_(press);
          ScheduleNext();
        },
        true);
  } else {
    platform_.At(
        e.at_us,
        [this, name = e.name] {
          snap_(name);
          ScheduleNext();
        },
        false);
  }
}

}  // namespace zubs::replay
