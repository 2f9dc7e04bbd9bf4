// zubs in the browser: the page's backend and the game, played again whenever a game ends.
#include "display/machine.h"
#include "platform/web/web_comforts.h"
#include "platform/web/web_platform.h"
#include "shell/game.h"

int main() {
  // Lives as long as the page: the browser runs on after main would have returned.
  static zubs::WebPlatform platform;
  const zubs::Comforts comforts = zubs::PageComforts();
  for (;;) {
    {
      zubs::Machine machine(platform);
      zubs::RunGame(machine, comforts);  // it catches the ProgramExit of a game ended early
    }
    platform.WaitForNewGame();
  }
}
