// The game's shared state: what the shell, the activities and the library read and
// write between them (they pass nothing else), and the display services they use.
#pragma once
#include <cstdint>

#include "display/machine.h"
#include "display/types.h"
#include "settings/comforts.h"

namespace zubs {

namespace progress {
class Book;
}

struct Globals {
  explicit Globals(Machine& m) : machine(m) {}
  Machine& machine;

  int16_t FourColourMode = 0;  // 0 sixteen colours, -1 four colours; decided at start-up
  int16_t CurrentLetter = 0;   // LetterIndex 1..26 the glyph and picture routines draw
  int16_t TargetLetter = 0;
  int16_t LabelRow = 1;
  int16_t LabelColumn = 1;
  int16_t SuppressLabel = 1;  // 1 = pictures are drawn without their word
  int16_t SoundOff = 0;       // 1 = answer tunes are skipped
  int16_t MenuChoice = 0;
  double CursorX = 0;
  int16_t CursorY = 0;
  ImageBlock CursorImage;
  ImageBlock JetImage;
  // The comforts chosen for this run; all off is the faithful game.
  Comforts comforts;
  // Where each answer goes to be kept (set by the game for its run; null keeps nothing), and
  // when the question now waiting for an answer was asked (monotonic microseconds).
  progress::Book* progress = nullptr;
  int64_t asked_at_us = 0;

  bool four_colour() const { return FourColourMode != 0; }
  // Opens the graphics screen of the four-colour or the sixteen-colour mode (page 0 drawn on and
  // shown) and records the same choice as FourColourMode: the two are only ever set together.
  // False, with nothing changed, when the screen refuses the mode.
  bool OpenDisplay(bool four) {
    if (!machine.OpenGraphics(four ? Mode::Four : Mode::Sixteen, 0, 0)) return false;
    FourColourMode = four ? -1 : 0;
    return true;
  }
  ColourMap& colour_map() { return machine.colour_map; }
};

}  // namespace zubs
