// The key helpers of the typed-answer activities: reading between steps, waiting for a
// key, and turning a key's code into a letter.
#include "activities/activities.h"

namespace zubs {

std::string ReadKeyBetweenSteps(Globals& g) {
  // Ctrl+S runs its handler here, between two steps, never inside one.
  g.machine.PollKeyTraps();
  return g.machine.ReadKey();
}

void PlayTuneStep(Globals& g, std::string_view tune) {
  g.machine.PlayTune(tune);
  // A Ctrl+S pressed while the tune held the game toggles the sound only now.
  g.machine.PollKeyTraps();
}

int WaitForKey(Globals& g) {
  for (;;) {
    const std::string key = ReadKeyBetweenSteps(g);
    if (!key.empty()) return static_cast<unsigned char>(key[0]);
    g.machine.WaitForKeyOrIdle();
  }
}

void QuestionAsked(Globals& g) {
  g.asked_at_us = g.machine.NowMicros();
  if (g.comforts.calm_keys) g.machine.keyboard.DropTypedAheadExcept("\x1b");
}

CursorMove CursorMoveOfKey(const Globals& g, const std::string& key) {
  if (!g.comforts.arrow_keys) return CursorMove::None;
  if (key == "\t") return CursorMove::Next;
  if (key.size() != 2 || key[0] != '\0') return CursorMove::None;
  switch (static_cast<uint8_t>(key[1])) {
    case scan::kRight:
      return CursorMove::Right;
    case scan::kDown:
      return CursorMove::Down;
    case scan::kLeft:
      return CursorMove::Left;
    case scan::kUp:
      return CursorMove::Up;
    case 15:  // Shift+Tab: no character, Tab's scan code
      return CursorMove::Back;
    default:
      return CursorMove::None;
  }
}

int PickedLetter(const Globals& g, const std::string& key) {
  if (!g.comforts.arrow_keys || key.size() != 1) return 0;
  return LetterFromKey(static_cast<unsigned char>(key[0]));
}

int LetterFromKey(int code) {
  if (code < 65 || code > 122) return 0;
  if (code >= 91 && code <= 96) return 0;  // the six characters between "Z" and "a"
  if (code > 96) code -= 32;
  return code - 64;
}

}  // namespace zubs
