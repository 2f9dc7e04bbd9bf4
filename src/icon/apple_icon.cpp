#include "icon/apple_icon.h"

#include <algorithm>
#include <array>
#include <utility>

#include "common/globals.h"
#include "display/machine.h"
#include "display/palette.h"
#include "library/library.h"
#include "platform/headless/headless_platform.h"

namespace zubs {
namespace {

constexpr int kBase = 64;
constexpr uint32_t kOpaque = 0xFF000000u;

// The Apple as the game draws it, on a headless sixteen-colour screen, centred on 64 x 64; the
// screen's black around it becomes transparent (the picture itself has no black).
std::vector<uint32_t> DrawBase() {
  HeadlessPlatform platform;
  Machine machine(platform);
  Globals g(machine);
  g.FourColourMode = 0;
  machine.OpenGraphics(Mode::Sixteen);
  machine.screen.pen = {0, 0};
  g.SuppressLabel = 1;
  g.CurrentLetter = 1;
  DrawPicture(g, 1);

  int left = Screen::kWidth, right = -1, top = Screen::kHeight, bottom = -1;
  for (int y = 0; y < Screen::kHeight; ++y) {
    for (int x = 0; x < Screen::kWidth; ++x) {
      if (machine.screen.Pixel(x, y) == 0) continue;
      left = std::min(left, x), right = std::max(right, x);
      top = std::min(top, y), bottom = std::max(bottom, y);
    }
  }
  std::vector<uint32_t> base(kBase * kBase, 0);
  if (right < 0) return base;
  const int x0 = left - (kBase - (right - left + 1)) / 2;
  const int y0 = top - (kBase - (bottom - top + 1)) / 2;
  for (int y = 0; y < kBase; ++y) {
    for (int x = 0; x < kBase; ++x) {
      const uint8_t colour = machine.screen.Pixel(x0 + x, y0 + y);
      if (colour != 0) base[y * kBase + x] = kOpaque | kPalette16[colour & 15];
    }
  }
  return base;
}

// Each block x block square of the base becomes its commonest colour; a tie goes to a colour over
// transparency (thin parts such as the stalk stay), then to the colour met first.
std::vector<uint32_t> Reduce(const std::vector<uint32_t>& base, int block) {
  const int side = kBase / block;
  std::vector<uint32_t> out(side * side);
  for (int by = 0; by < side; ++by) {
    for (int bx = 0; bx < side; ++bx) {
      std::array<std::pair<uint32_t, int>, 16> seen{};
      int kinds = 0;
      for (int y = 0; y < block; ++y) {
        for (int x = 0; x < block; ++x) {
          const uint32_t pixel = base[(by * block + y) * kBase + bx * block + x];
          int k = 0;
          while (k < kinds && seen[k].first != pixel) ++k;
          if (k == kinds) seen[kinds++] = {pixel, 0};
          ++seen[k].second;
        }
      }
      int best = 0;
      for (int k = 1; k < kinds; ++k) {
        const bool more = seen[k].second > seen[best].second;
        const bool tie_opaque = seen[k].second == seen[best].second && seen[best].first == 0;
        if (more || tie_opaque) best = k;
      }
      out[by * side + bx] = seen[best].first;
    }
  }
  return out;
}

}  // namespace

std::vector<uint32_t> AppleIcon(int size) {
  if (size < 8) return {};
  const std::vector<uint32_t> base = DrawBase();
  std::vector<uint32_t> icon(static_cast<size_t>(size) * size, 0);
  if (size % kBase == 0) {
    const int scale = size / kBase;
    for (int y = 0; y < size; ++y)
      for (int x = 0; x < size; ++x) icon[y * size + x] = base[(y / scale) * kBase + x / scale];
    return icon;
  }
  int block = 1;
  while (kBase / block > size) block *= 2;
  if (kBase % block != 0 || block > 8) return {};
  const std::vector<uint32_t> small = block == 1 ? base : Reduce(base, block);
  const int side = kBase / block;
  const int offset = (size - side) / 2;
  for (int y = 0; y < side; ++y)
    for (int x = 0; x < side; ++x) icon[(offset + y) * size + offset + x] = small[y * side + x];
  return icon;
}

}  // namespace zubs
