// The mouse in the desktop window, as the game's own keys: the left button (or a touch, which
// SDL reports as one) on a pointer place of the picture gives that place's presses, and the
// right button is Escape.
#pragma once
#include <SDL.h>

#include <functional>

#include "display/keyboard.h"
#include "display/pointer.h"

namespace zubs::sdl {

// The picture's pixel (320 x 200) under the window point (x, y); false when the point is on the
// black borders.
bool PicturePoint(SDL_Window* window, int x, int y, int& px, int& py);

// Handles a mouse button press: the presses it stands for go to `deliver`.
void PressMouse(const SDL_MouseButtonEvent& button, SDL_Window* window, PointerDesk& desk,
                const std::function<void(const KeyPress&)>& deliver);

}  // namespace zubs::sdl
