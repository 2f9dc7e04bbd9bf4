// DrawCircle and FloodFill with arbitrary arguments on arbitrary pages.
#include <cmath>
#include <optional>

#include "display/draw.h"
#include "fuzz/fuzz_input.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace zubs;
  fuzz::Input in(data, size);
  static Screen screen;
  const uint8_t flags = in.Take<uint8_t>();
  screen.OpenGraphics(flags & 1 ? Mode::Four : Mode::Sixteen);
  // A page of random strokes for the fill to find its way through.
  for (int i = 0; i < 24; ++i) {
    const int x0 = in.Take<uint16_t>() % 340 - 10, y0 = in.Take<uint16_t>() % 220 - 10;
    const int x1 = in.Take<uint16_t>() % 340 - 10, y1 = in.Take<uint16_t>() % 220 - 10;
    screen.DrawLine(x0, y0, x1, y1, in.Take<uint8_t>() % 16);
  }
  screen.pen = {in.Take<int16_t>(), in.Take<int16_t>()};
  auto opt = [&](uint8_t bit) -> std::optional<float> {
    const float v = in.Take<float>();
    if (!(flags & bit)) return std::nullopt;
    return v;
  };
  const int dx = in.Take<int16_t>(), dy = in.Take<int16_t>();
  float radius = in.Take<float>();
  if (std::isfinite(radius)) radius = std::fmod(std::fabs(radius), 400.0f) * (radius < 0 ? -1 : 1);
  const int colour = in.Take<uint16_t>() % 300;
  const auto start = opt(2), end = opt(4), aspect = opt(8);
  DrawCircle(screen, dx, dy, radius, colour, start, end, aspect);
  FloodFill(screen, in.Take<int16_t>() % 400, in.Take<int16_t>() % 300, in.Take<uint16_t>() % 300,
            in.Take<uint16_t>() % 300);
  FillAtPen(screen, in.Take<uint8_t>(), in.Take<uint8_t>());
  return 0;
}
