// Basic types shared by the display and sound services: errors, modes, points, images.
#pragma once
#include <array>
#include <cstdint>
#include <vector>

namespace zubs {

// The errors the drawing languages raise on malformed input. What was drawn before
// the error stays; the caller gets the error back and decides.
enum class Error { None, IllegalFunctionCall, Overflow, OutOfMemory };

// The drawing languages hold their numbers (offsets, pen positions, lengths, colours) as
// 16-bit integers; a value outside them is an Overflow.
constexpr int kInt16Min = -32768;
constexpr int kInt16Max = 32767;
constexpr bool FitsInt16(int64_t v) {
  return v >= kInt16Min && v <= kInt16Max;
}

// The message shown for an error ("Illegal function call" and the like).
const char* ErrorMessage(Error e);

enum class Mode { None, Text, Sixteen, Four };

struct Point {
  int x = 0;
  int y = 0;
  friend bool operator==(const Point&, const Point&) = default;
};

// ColourMap: entry k is the colour drawn where a drawing asks for logical colour k.
using ColourMap = std::array<int16_t, 16>;
inline ColourMap IdentityColourMap() {
  ColourMap m{};
  for (int k = 0; k < 16; ++k) m[k] = static_cast<int16_t>(k);
  return m;
}

// A captured rectangle of pixels (GetImage / PutImage).
struct ImageBlock {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> pixels;  // row by row, one colour number each
};

enum class PutAction { Replace, ExclusiveOr };

}  // namespace zubs
