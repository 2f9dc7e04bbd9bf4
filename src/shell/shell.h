// The program shell's routines: the opening screens and the sound question, the menu and
// the quit question, the heart frame, and the Ctrl+S sound toggle.
#pragma once
#include <string>
#include <string_view>

#include "activities/activities.h"
#include "common/globals.h"

namespace zubs {

// Opening screens (text mode), each ending on any key.
void OpeningScreen(Globals& g);
void InstructionsScreen(Globals& g);
void WaitAnyKey(Globals& g);
// The title screen while the title tune plays, and the sound question.
void TitleScreen(Globals& g);
void AskForSound(Globals& g);

// The menu: draws it afresh and reads keys until Enter (the activity of MenuChoice, or
// the menu again for a choice outside 1..8) or Escape (the quit question).
Place ShowMenu(Globals& g);
void MenuCursorStep(Globals& g);
// The step back along the same order (the arrow-keys comfort).
void MenuCursorStepBack(Globals& g);
// Place::Quit for a lone Y or y, else the menu.
Place AskToQuit(Globals& g);
void DrawHeartFrame(Globals& g);
// A yes-or-no question in the heart frame, in the text colour in force: the question at row
// 12, column 7, and the answer read on row 14 from prompt_column with the prompt shown. A
// press on the prompt's "Y = YES" or "N = NO" answers it. The key traps the line input held
// back run after it.
std::string AskYesNo(Globals& g, std::string_view question, int prompt_column, std::string_view prompt);

void ToggleSound(Globals& g);
void InstallSoundToggle(Globals& g);

}  // namespace zubs
