// Sleeping on the X server's connection itself while the game waits with nothing to do.
// SDL's own wait asks the server a dozen times on every wake; this asks once.
#pragma once
#include <memory>

struct SDL_Window;

namespace zubs::sdl {

class X11Idle {
 public:
  // Null when the window is not an X11 one (Wayland, or a build without X11).
  static std::unique_ptr<X11Idle> For(SDL_Window* window);
  virtual ~X11Idle() = default;
  enum class Result { Timeout, Input, Broken };
  // Sleeps up to timeout_ms. Input: something may be waiting and SDL must pump. Timeout:
  // nothing came from the server. Broken: the connection cannot be waited on; use SDL's wait.
  virtual Result Wait(int timeout_ms) = 0;
};

// The native X11 window id, for tests that drive the window from outside; 0 when unknown.
unsigned long NativeWindowId(SDL_Window* window);

// Bits a pixel of the X window's visual (8 on an 8-bit screen); 0 when unknown.
int NativeWindowDepth(SDL_Window* window);

// Makes the X window cover (x, y, w, h) of the screen when the server says it is another
// size: with no window manager nobody acts on SDL's fullscreen request, and X keeps the
// window as it was made while SDL draws for the screen's size. True when it was moved.
bool CoverWithNativeWindow(SDL_Window* window, int x, int y, int w, int h);

}  // namespace zubs::sdl
