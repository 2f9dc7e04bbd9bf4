// The program's main line: start-up in its fixed order, then the loop that carries
// control between the menu, the quit question and the activities.
#include "shell/game.h"

#include "common/globals.h"
#include "library/library.h"
#include "progress/book.h"
#include "shell/shell.h"
#include "voice/voice.h"

namespace zubs {

namespace {

// The six Ctrl+S combinations (scan code 31, the S key) and the ShiftState each must
// match exactly. Only these toggle: Ctrl+Alt+S, or Ctrl+Shift+S with exactly one of Caps
// Lock and Num Lock on, are ordinary key presses, as they always were.
struct SoundTrap {
  int number;
  uint8_t shift;
};
constexpr SoundTrap kSoundTraps[] = {{15, 4}, {16, 7}, {17, 68}, {18, 36}, {19, 100}, {20, 103}};

void StartUp(Globals& g) {
  Machine& m = g.machine;
  // The working stack of 4000 bytes the program reserved at entry needs no counterpart.
  g.FourColourMode = 0;
  m.OpenTextMode();
  m.ClearScreen();
  // quick-start: no text screens and (below) no title screen with its tune.
  const bool opening_screens = !g.comforts.quick_start;
  if (opening_screens) {
    OpeningScreen(g);
    InstructionsScreen(g);
  }
  m.ClearScreen();
  // The probe: the only failure the game catches. It is reported to nobody.
  const bool four_colour = !m.OpenGraphics(Mode::Sixteen);
  g.colour_map() = IdentityColourMap();
  g.OpenDisplay(four_colour);
  m.HideSoftKeyLine();
  for (int n = 1; n <= 10; ++n) m.SetSoftKey(n, "");
  g.SuppressLabel = 1;
  CaptureJetImage(g);
  if (opening_screens) {
    TitleScreen(g);
  } else {
    // What the title screen leaves behind: words printed again and (sixteen colours) page 0
    // cleared and drawn on. The colour map is the identity, as after every drawing.
    g.SuppressLabel = 0;
    if (!g.four_colour()) m.SelectPages(0, 1);
    m.ClearScreen();
  }
  AskForSound(g);
  InstallSoundToggle(g);
}

}  // namespace

void ToggleSound(Globals& g) {
  // Any value but 1 becomes 1.
  g.SoundOff = g.SoundOff == 1 ? 0 : 1;
  // sound-sign: the backend shows it over the window; the game's screen is untouched.
  if (g.comforts.sound_sign) g.machine.platform().ShowSoundSign(g.SoundOff != 1);
  voice::SoundSwitched(g);
}

void InstallSoundToggle(Globals& g) {
  Machine& m = g.machine;
  for (const SoundTrap& t : kSoundTraps) {
    m.DefineTrapKey(t.number, t.shift, 31);
    m.SetTrapHandler(t.number, [&g] { ToggleSound(g); });
    m.EnableKeyTrap(t.number);
  }
}

int RunGame(Machine& machine, const Comforts& comforts, progress::AnswerSink* answers) {
  Globals g(machine);
  g.comforts = comforts;
  // The store is read only for practice, which weighs the letters by their recent misses.
  progress::Book book(comforts.keep_progress ? answers : nullptr, comforts.practice);
  g.progress = &book;
  machine.speaker.SetVolume(comforts.volume);
  // The trap handlers point at this run's state; leave none behind for a later run.
  struct TrapReset {
    Machine& m;
    ~TrapReset() {
      for (const SoundTrap& t : kSoundTraps) m.SetTrapHandler(t.number, [] {});
    }
  } trap_reset{machine};
  try {
    voice::Ready(g);
    StartUp(g);
    // Control moves by continuation: every place returns where to go next, and this
    // loop goes there. Nothing nests, so any number of rounds leaves the stack as it was.
    Place next = Place::ShowMenu;
    for (;;) {
      switch (next) {
        case Place::ShowMenu:
          next = ShowMenu(g);
          break;
        case Place::AskToQuit:
          next = AskToQuit(g);
          break;
        case Place::Shapes:
          next = Shapes(g);
          break;
        case Place::KeyChase:
          next = KeyChase(g);
          break;
        case Place::Matching:
          next = MatchingGames(g);
          break;
        case Place::MissingLetter:
          next = MissingLetterGames(g);
          break;
        case Place::Quit:
          return 0;
      }
    }
  } catch (const ProgramExit& e) {
    return e.status;
  }
}

}  // namespace zubs
