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
      try {
        zubs::RunGame(machine, comforts);
      } catch (const zubs::ProgramExit&) {
      }
    }
    platform.WaitForNewGame();
  }
}
