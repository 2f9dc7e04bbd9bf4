// Mouse presses in the desktop window as key presses.
#include "platform/sdl/sdl_pointer.h"

#include "platform/sdl/scaling.h"

namespace zubs::sdl {

bool PicturePoint(SDL_Window* window, SDL_Renderer* renderer, int x, int y, int& px, int& py) {
  int win_w = 0, win_h = 0, out_w = 0, out_h = 0;
  SDL_GetWindowSize(window, &win_w, &win_h);
  if (SDL_GetRendererOutputSize(renderer, &out_w, &out_h) != 0 || win_w <= 0 || win_h <= 0) return false;
  // Window points to output pixels (they differ on a high-density display).
  const long long ox = static_cast<long long>(x) * out_w / win_w;
  const long long oy = static_cast<long long>(y) * out_h / win_h;
  const Rect area = FourThreeArea(out_w, out_h);
  if (area.w <= 0 || ox < area.x || oy < area.y || ox >= area.x + area.w || oy >= area.y + area.h)
    return false;
  px = static_cast<int>((ox - area.x) * 320 / area.w);
  py = static_cast<int>((oy - area.y) * 200 / area.h);
  return true;
}

void PressMouse(const SDL_MouseButtonEvent& button, SDL_Window* window, SDL_Renderer* renderer,
                PointerDesk& desk, const std::function<void(const KeyPress&)>& deliver) {
  if (button.button == SDL_BUTTON_RIGHT) {
    // The way back for a mouse player: Escape leaves an activity and asks the quit question.
    deliver(CharKey('\x1b'));
    return;
  }
  if (button.button != SDL_BUTTON_LEFT) return;
  int px = 0, py = 0;
  if (!PicturePoint(window, renderer, button.x, button.y, px, py)) return;
  for (const char c : desk.PressAt(px, py)) deliver(CharKey(c));
}

}  // namespace zubs::sdl
