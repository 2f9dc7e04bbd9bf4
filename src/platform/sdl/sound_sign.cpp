// Drawing the speaker sign with the renderer's own rectangles and lines, at the window's
// resolution: a dark plate, a white speaker, and three waves or a red cross beside it.
#include "platform/sdl/sound_sign.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

namespace zubs::sdl {

void SoundSign::Draw(SDL_Renderer* renderer, const SDL_Rect& area, int64_t now_us) const {
  if (until_us_ == kNone || now_us >= until_us_ || area.w <= 0) return;
  // A square plate a tenth of the area's height, in from the corner by a quarter of that.
  const int size = std::max(24, area.h / 10);
  const int margin = size / 4;
  const SDL_Rect plate{area.x + area.w - size - margin, area.y + margin, size, size};
  SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
  SDL_SetRenderDrawColor(renderer, 32, 32, 32, 220);
  SDL_RenderFillRect(renderer, &plate);
  SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);

  // The speaker: a small box and a cone widening to the right, in the plate's left half.
  const int u = std::max(1, size / 16);  // one unit of the sign's 16 x 16 grid
  const int x0 = plate.x, y0 = plate.y;
  SDL_SetRenderDrawColor(renderer, 255, 255, 255, 255);
  const SDL_Rect box{x0 + 2 * u, y0 + 6 * u, 3 * u, 4 * u};
  SDL_RenderFillRect(renderer, &box);
  for (int i = 0; i < 4 * u; ++i) {
    // Each column of the cone one step taller than the one before.
    const int half = 2 * u + i * 3 / 4;
    const SDL_Rect column{x0 + 5 * u + i, y0 + 8 * u - half, 1, 2 * half};
    SDL_RenderFillRect(renderer, &column);
  }
  const int thick = std::max(1, u);
  if (sound_on_) {
    // Three arcs to the right of the cone.
    for (int wave = 1; wave <= 3; ++wave) {
      const double r = (1.5 + 1.7 * wave) * u;
      for (int t = 0; t < thick; ++t) {
        for (double a = -0.8; a <= 0.8; a += 0.5 / (r + t + 1)) {
          const int px = x0 + 9 * u + static_cast<int>((r + t) * std::cos(a));
          const int py = y0 + 8 * u + static_cast<int>((r + t) * std::sin(a));
          SDL_RenderDrawPoint(renderer, px, py);
        }
      }
    }
  } else {
    // A red cross where the waves would be.
    SDL_SetRenderDrawColor(renderer, 255, 64, 64, 255);
    for (int t = -thick; t <= thick; ++t) {
      SDL_RenderDrawLine(renderer, x0 + 10 * u + t, y0 + 5 * u, x0 + 15 * u + t, y0 + 11 * u);
      SDL_RenderDrawLine(renderer, x0 + 15 * u + t, y0 + 5 * u, x0 + 10 * u + t, y0 + 11 * u);
    }
  }
}

}  // namespace zubs::sdl
