// zubs on the desktop: the SDL window handed to the desktop start-up (settings, options, the
// parents' page, the recorder and the game).
#include "icon/apple_icon.h"
#include "platform/sdl/sdl_desktop.h"
#include "start/desktop_start.h"

#ifndef ZUBS_VERSION
#error "ZUBS_VERSION comes from the project's version in CMakeLists.txt"
#endif

int main(int argc, char** argv) {
  zubs::SdlDesktop desktop(zubs::AppleIcon, 64);
  return zubs::start::RunDesktop(argc, argv, "zubs " ZUBS_VERSION, desktop);
}
