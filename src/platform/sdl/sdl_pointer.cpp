// Mouse presses in the desktop window as key presses.
#include "platform/sdl/sdl_pointer.h"

#include "platform/scaling.h"

namespace zubs::sdl {

bool PicturePoint(SDL_Window* window, int x, int y, int& px, int& py) {
  // Mouse points are in the window's coordinates; the picture is the 4:3 area centred in the
  // window, whatever its pixels are made of.
  int win_w = 0, win_h = 0;
  SDL_GetWindowSize(window, &win_w, &win_h);
  const scaling::Rect area = scaling::FourThreeArea(win_w, win_h);
  if (area.w <= 0 || x < area.x || y < area.y || x >= area.x + area.w || y >= area.y + area.h) return false;
  px = static_cast<int>(static_cast<long long>(x - area.x) * 320 / area.w);
  py = static_cast<int>(static_cast<long long>(y - area.y) * 200 / area.h);
  return true;
}

void PressMouse(const SDL_MouseButtonEvent& button, SDL_Window* window, PointerDesk& desk,
                const std::function<void(const KeyPress&)>& deliver) {
  if (button.button == SDL_BUTTON_RIGHT) {
    // The way back for a mouse player: Escape leaves an activity and asks the quit question.
    deliver(CharKey('\x1b'));
    return;
  }
  if (button.button != SDL_BUTTON_LEFT) return;
  int px = 0, py = 0;
  if (!PicturePoint(window, button.x, button.y, px, py)) return;
  for (const char c : desk.PressAt(px, py)) deliver(CharKey(c));
}

}  // namespace zubs::sdl
