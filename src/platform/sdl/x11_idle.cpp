// The X11 side of idle waiting, and the native window id. Kept apart from the rest of the
// backend: the X11 headers that SDL_syswm.h brings define KeyPress and friends as macros.
#include "platform/sdl/x11_idle.h"

#include <SDL.h>
#include <SDL_syswm.h>

#if defined(ZUBS_HAVE_X11) && defined(SDL_VIDEO_DRIVER_X11)
#include <X11/Xlib.h>
#include <poll.h>

#include <cerrno>
#define ZUBS_X11_IDLE 1
#endif

namespace zubs::sdl {
namespace {

bool WmInfo(SDL_Window* window, SDL_SysWMinfo& info) {
  if (!window) return false;
  SDL_VERSION(&info.version);
  return SDL_GetWindowWMInfo(window, &info) == SDL_TRUE;
}

#if ZUBS_X11_IDLE
class X11IdleImpl final : public X11Idle {
 public:
  explicit X11IdleImpl(Display* display) : display_(display), fd_(ConnectionNumber(display)) {}
  Result Wait(int timeout_ms) override {
    // Sends what is still buffered (it would never reach the server while we sleep) and
    // takes in what has arrived: events already read leave nothing on the socket to wake us.
    if (XPending(display_) > 0) return Result::Input;
    pollfd p{fd_, POLLIN, 0};
    const int n = poll(&p, 1, timeout_ms);
    if (n == 0) return Result::Timeout;
    // A signal (SIGTERM) interrupts the poll; SDL's pump turns it into a quit.
    if (n < 0) return errno == EINTR ? Result::Input : Result::Broken;
    return (p.revents & POLLNVAL) ? Result::Broken : Result::Input;
  }

 private:
  Display* display_;
  int fd_;
};
#endif

}  // namespace

std::unique_ptr<X11Idle> X11Idle::For(SDL_Window* window) {
#if ZUBS_X11_IDLE
  SDL_SysWMinfo info;
  if (WmInfo(window, info) && info.subsystem == SDL_SYSWM_X11 && info.info.x11.display)
    return std::make_unique<X11IdleImpl>(info.info.x11.display);
#else
  (void)window;
  (void)&WmInfo;
#endif
  return nullptr;
}

unsigned long NativeWindowId(SDL_Window* window) {
  SDL_SysWMinfo info;
  if (!WmInfo(window, info)) return 0;
#if defined(SDL_VIDEO_DRIVER_X11)
  if (info.subsystem == SDL_SYSWM_X11) return static_cast<unsigned long>(info.info.x11.window);
#endif
  return 0;
}

int NativeWindowDepth(SDL_Window* window) {
#if ZUBS_X11_IDLE
  SDL_SysWMinfo info;
  XWindowAttributes a;
  if (WmInfo(window, info) && info.subsystem == SDL_SYSWM_X11 && info.info.x11.display &&
      XGetWindowAttributes(info.info.x11.display, info.info.x11.window, &a))
    return a.depth;
#else
  (void)window;
#endif
  return 0;
}

}  // namespace zubs::sdl
