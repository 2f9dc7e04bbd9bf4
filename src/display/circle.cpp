// Circles, ellipses and arcs walked by perimeter position.
#include <cmath>
#include <cstdint>
#include <optional>

#include "display/draw.h"

namespace zubs {
namespace {

constexpr float kTwoPi = 6.2831855f;
// 4/pi: an angle times this counts the eighths of the circle it has passed.
constexpr float kEighthsPerRadian = 1.2732395f;
// 1/sqrt(2): the walk of one eighth ends where x reaches y, at R/sqrt(2) steps.
constexpr float kStepsPerEighthPerRadius = 0.70710677f;
// The aspect when none is given, in 256ths: the vertical radius is 213/256 (about 5/6) of the
// horizontal one, so that a circle looks round on a 4:3 screen of 320 x 200 pixels.
constexpr int kDefaultAspect = 213;
// hi when no end angle is given: above every perimeter position, so the arc runs to its end.
constexpr int kNoEnd = 65535;

int RoundHalfEven(float v) {
  return static_cast<int>(std::nearbyint(v));
}

// The perimeter position of an angle: eighths of O walk steps from angle 0.
int Position(float theta, int r, int o) {
  const int k = static_cast<int>(theta * kEighthsPerRadian);
  const int m = k + 1;
  const int base = (m & ~1) * o;
  const float t = (m & 2) ? std::fabs(std::cos(theta)) : std::fabs(std::sin(theta));
  const float p = (m & 1) ? base + r * t : base - r * t;
  return RoundHalfEven(p);
}

bool BadAngle(const std::optional<float>& a) {
  return a && (std::isnan(*a) || std::fabs(*a) > kTwoPi);
}

}  // namespace

Error DrawCircle(Screen& screen, int dx, int dy, float radius, int colour, std::optional<float> start,
                 std::optional<float> end, std::optional<float> aspect) {
  if (!screen.graphics()) return Error::IllegalFunctionCall;
  if (std::isnan(radius) || radius < 0 || BadAngle(start) || BadAngle(end)) return Error::IllegalFunctionCall;
  if (aspect && (std::isnan(*aspect) || *aspect < 0)) return Error::IllegalFunctionCall;
  if (colour < 0) return Error::IllegalFunctionCall;
  if (radius > static_cast<float>(kInt16Max) || colour > kInt16Max) return Error::Overflow;
  const int64_t cx64 = static_cast<int64_t>(screen.pen.x) + dx;
  const int64_t cy64 = static_cast<int64_t>(screen.pen.y) + dy;
  if (!FitsInt16(cx64) || !FitsInt16(cy64)) return Error::Overflow;
  const int cx = static_cast<int>(cx64), cy = static_cast<int>(cy64);
  screen.pen = {cx, cy};
  colour = screen.ClampColour(colour);
  screen.current_colour = colour;

  const int r = RoundHalfEven(radius);
  const int o = RoundHalfEven(static_cast<float>(r) * kStepsPerEighthPerRadius);
  int f = kDefaultAspect;
  bool swapped = false;
  if (aspect) {
    float a = *aspect;
    if (a > 1) {
      swapped = true;
      a = 1 / a;
    }
    f = RoundHalfEven(256 * a);
  }
  auto scale = [f](int v) {
    const int64_t n = static_cast<int64_t>(f) * v + 128;
    return static_cast<int>(n >= 0 ? n / 256 : -((-n + 255) / 256));
  };
  // Angles are taken by magnitude; the radius lines of negative angles are not drawn.
  int lo = start ? Position(std::fabs(*start), r, o) : 0;
  int hi = end ? Position(std::fabs(*end), r, o) : kNoEnd;
  bool wrap = false;
  if (hi < lo) {
    std::swap(lo, hi);
    wrap = true;
  }
  auto plot = [&](int ox, int oy, int p) {
    const bool in = wrap ? (p <= lo || p >= hi) : (p >= lo && p <= hi);
    if (in) screen.SetPixel(cx + ox, cy + oy, colour);
  };
  int x = 0, y = r, d = 1 - r;
  while (true) {
    int a, b, c, e;
    if (!swapped) {
      a = y, b = scale(x), c = x, e = scale(y);
    } else {
      a = scale(y), b = x, c = scale(x), e = y;
    }
    plot(a, -b, x);
    plot(c, -e, 2 * o - x);
    plot(-c, -e, 2 * o + x);
    plot(-a, -b, 4 * o - x);
    plot(-a, b, 4 * o + x);
    plot(-c, e, 6 * o - x);
    plot(c, e, 6 * o + x);
    plot(a, b, 8 * o - x);
    if (x >= y) break;
    if (d >= 0) {
      d += 2 * (x - y) + 5;
      --y;
    } else {
      d += 2 * x + 3;
    }
    ++x;
  }
  screen.MarkChanged();
  return Error::None;
}

}  // namespace zubs
