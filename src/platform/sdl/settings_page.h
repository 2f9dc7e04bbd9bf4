// The parents' page on the desktop (zubs --settings): every comfort with its one-line
// explanation, drawn by the backend at the window's resolution before the game starts;
// keys and the mouse both work, and each change is saved at once.
#pragma once
#include <string>

#include "settings/comforts.h"

namespace zubs {

class SdlPlatform;

// Shows the page in the platform's window until the parent chooses to play (Enter on
// "Play", a click on it, or Escape). comforts starts as the file's values and ends as what
// was saved. Each change is written to path at once; a write that fails is said on the page
// and, the first time, in one line on stderr (the game still plays). False when the window
// was closed (the run ends there).
bool RunSettingsPage(SdlPlatform& platform, const std::string& path, Comforts& comforts);

}  // namespace zubs
