// zubs in the browser: the page's backend and the game, played again whenever a game ends.
#include "display/machine.h"
#include "platform/web/web_comforts.h"
#include "platform/web/web_platform.h"
#include "platform/web/web_progress.h"
#include "shell/game.h"

int main() {
  // Lives as long as the page: the browser runs on after main would have returned.
  static zubs::WebPlatform platform;
  const zubs::Comforts comforts = zubs::PageComforts();
  // Every answer is kept in the browser unless keep-progress is off.
  static zubs::WebAnswers answers;
  for (;;) {
    {
      zubs::Machine machine(platform);
      // RunGame catches the ProgramExit of a game ended early.
      zubs::RunGame(machine, comforts, comforts.keep_progress ? &answers : nullptr);
    }
    platform.WaitForNewGame();
  }
}
