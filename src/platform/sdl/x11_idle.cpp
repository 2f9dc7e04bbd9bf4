// The X11 side of idle waiting, and the native window id. Kept apart from the rest of the
// backend: the X11 headers that SDL_syswm.h brings define KeyPress and friends as macros.
#include "platform/sdl/x11_idle.h"

#include <SDL.h>
#include <SDL_syswm.h>

#if defined(ZUBS_HAVE_X11) && defined(SDL_VIDEO_DRIVER_X11)
#include <X11/Xlib.h>
#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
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
// SDL turns SIGINT and SIGTERM into a quit at its next pump, but a signal that comes while the
// program works, not asleep in the poll, interrupts nothing, and the next idle wait would sleep
// on until its housekeeping (up to ten seconds). Its handler is wrapped so that the signal also
// leaves a byte in a pipe the idle wait polls beside the display.
int g_signal_pipe[2] = {-1, -1};
constexpr int kQuitSignals[] = {SIGINT, SIGTERM};
struct sigaction g_sdl_handlers[2];

void WakeAndPassOn(int sig) {
  const int saved_errno = errno;
  const char byte = 1;
  // A full pipe already holds a wake-up.
  [[maybe_unused]] const ssize_t written = write(g_signal_pipe[1], &byte, 1);
  g_sdl_handlers[sig == SIGINT ? 0 : 1].sa_handler(sig);
  errno = saved_errno;
}

// Wraps SDL's handlers (only where SDL's own plain handler is in place: a default or ignored
// signal, or a handler of the user's, stays as it is). Once a process.
void WatchQuitSignals() {
  if (g_signal_pipe[0] >= 0) return;
  if (pipe2(g_signal_pipe, O_CLOEXEC | O_NONBLOCK) != 0) {
    g_signal_pipe[0] = g_signal_pipe[1] = -1;
    return;
  }
  for (int i = 0; i < 2; ++i) {
    struct sigaction current {};
    if (sigaction(kQuitSignals[i], nullptr, &current) != 0) continue;
    if ((current.sa_flags & SA_SIGINFO) || current.sa_handler == SIG_DFL || current.sa_handler == SIG_IGN)
      continue;
    g_sdl_handlers[i] = current;
    struct sigaction wrapped = current;
    wrapped.sa_handler = WakeAndPassOn;
    sigaction(kQuitSignals[i], &wrapped, nullptr);
  }
}

class X11IdleImpl final : public X11Idle {
 public:
  explicit X11IdleImpl(Display* display) : display_(display), fd_(ConnectionNumber(display)) {
    WatchQuitSignals();
  }
  Result Wait(int timeout_ms) override {
    // Sends what is still buffered (it would never reach the server while we sleep) and
    // takes in what has arrived: events already read leave nothing on the socket to wake us.
    if (XPending(display_) > 0) return Result::Input;
    pollfd p[2] = {{fd_, POLLIN, 0}, {g_signal_pipe[0], POLLIN, 0}};
    const int n = poll(p, g_signal_pipe[0] >= 0 ? 2 : 1, timeout_ms);
    if (n == 0) return Result::Timeout;
    // A signal (SIGTERM) interrupts the poll or has left its byte; SDL's pump turns it into
    // a quit.
    if (n < 0) return errno == EINTR ? Result::Input : Result::Broken;
    if (p[1].revents & POLLIN) {
      char bytes[16];
      while (read(g_signal_pipe[0], bytes, sizeof bytes) > 0) {
      }
      return Result::Input;
    }
    return (p[0].revents & POLLNVAL) ? Result::Broken : Result::Input;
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

bool CoverWithNativeWindow(SDL_Window* window, int x, int y, int w, int h) {
#if ZUBS_X11_IDLE
  SDL_SysWMinfo info;
  XWindowAttributes a;
  if (!WmInfo(window, info) || info.subsystem != SDL_SYSWM_X11 || !info.info.x11.display) return false;
  Display* display = info.info.x11.display;
  if (!XGetWindowAttributes(display, info.info.x11.window, &a) || (a.width == w && a.height == h))
    return false;
  XMoveResizeWindow(display, info.info.x11.window, x, y, static_cast<unsigned>(w), static_cast<unsigned>(h));
  XSync(display, False);
  return true;
#else
  (void)window, (void)x, (void)y, (void)w, (void)h;
  return false;
#endif
}

}  // namespace zubs::sdl
