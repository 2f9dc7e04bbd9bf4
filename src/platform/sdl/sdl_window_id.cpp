// The native window behind the SDL window, for tests that drive it from outside. Kept
// apart: the X11 headers that SDL_syswm.h brings define KeyPress as a macro.
#include "platform/sdl/sdl_platform.h"

#include <SDL.h>
#include <SDL_syswm.h>

namespace zubs {

unsigned long SdlPlatform::native_window_id() const {
  if (!window_) return 0;
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(window_, &info)) return 0;
#if defined(SDL_VIDEO_DRIVER_X11)
  if (info.subsystem == SDL_SYSWM_X11) return static_cast<unsigned long>(info.info.x11.window);
#endif
  return 0;
}

}  // namespace zubs
