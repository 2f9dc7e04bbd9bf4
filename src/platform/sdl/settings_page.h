// The parents' page on the desktop (zubs --settings): every comfort with its one-line
// explanation, shown in the window as the game's picture is (scaled with it, sharp) before
// the game starts; keys and the mouse both work, and changes are saved as they are made.
#pragma once
#include <string>

#include "settings/comforts.h"

namespace zubs {

class SdlPlatform;

// Shows the page in the platform's window until the parent chooses to play (Enter on any
// row, Space or a click on "Play", or Escape; Space switches the comfort it is on).
// comforts starts as the file's values and ends as what was saved. Changes are written to
// path once the keys and clicks queued so far are handled (a storm of keys is one save), and
// before the page is left; a write that fails is said on the page and, the first time, in
// one line on stderr (the game still plays). A quit (the window closed, SIGTERM) is taken
// before any keys queued ahead of it. False when the window was closed (the run ends there).
bool RunSettingsPage(SdlPlatform& platform, const std::string& path, Comforts& comforts);

}  // namespace zubs
