// The draw-string interpreter, and the circles and fills it and the pictures are built on.
#pragma once
#include <optional>
#include <string_view>

#include "display/screen.h"
#include "display/types.h"

namespace zubs {

// Each operation gives back the error that malformed input raises (Error::None when it is well
// formed); a caller that feeds it a string or circle of its own checks that it never fails.

// Interprets one draw string against the screen's pen state. A ColourMapRef is written
// "{k}" directly after "=" ("C={7}", "P={14},={14}"), and reads ColourMap entry k when the
// command runs. Stops at the first malformed command with its error; what was drawn stays.
[[nodiscard]] Error Draw(Screen& screen, const ColourMap& colour_map, std::string_view text);

// A circle, ellipse or arc centred at pen + (dx, dy); absent angles and aspect take
// their defaults. The pen moves to the centre.
[[nodiscard]] Error DrawCircle(Screen& screen, int dx, int dy, float radius, int colour,
                               std::optional<float> start = std::nullopt,
                               std::optional<float> end = std::nullopt,
                               std::optional<float> aspect = std::nullopt);

// Paints from pen + (dx, dy) up to the border colour; the pen moves to that point.
[[nodiscard]] Error FloodFill(Screen& screen, int dx, int dy, int fill, int border);

// The fill at the pen itself, as the draw string's P command runs it.
[[nodiscard]] Error FillAtPen(Screen& screen, int fill, int border);

}  // namespace zubs
