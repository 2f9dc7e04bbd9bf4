// Window size, 4:3 area and sharp-scaling plan, in whole pixels.
#include "platform/sdl/scaling.h"

#include <algorithm>

namespace zubs::sdl {
namespace {
// Room left for a title bar and borders around the default window.
constexpr int kMarginW = 32;
constexpr int kMarginH = 64;
}  // namespace

Rect DefaultWindowSize(int usable_w, int usable_h) {
  int k = 1;
  while (320 * (k + 1) <= usable_w - kMarginW && 240 * (k + 1) <= usable_h - kMarginH) ++k;
  return Rect{0, 0, 320 * k, 240 * k};
}

Rect FourThreeArea(int out_w, int out_h) {
  if (out_w <= 0 || out_h <= 0) return Rect{};
  Rect r;
  // 64-bit products: a window can be wide, and the comparison must be exact.
  if (static_cast<long long>(out_w) * 3 >= static_cast<long long>(out_h) * 4) {
    r.h = out_h;
    r.w = static_cast<int>(static_cast<long long>(out_h) * 4 / 3);
  } else {
    r.w = out_w;
    r.h = static_cast<int>(static_cast<long long>(out_w) * 3 / 4);
  }
  r.w = std::max(r.w, 1);
  r.h = std::max(r.h, 1);
  r.x = (out_w - r.w) / 2;
  r.y = (out_h - r.h) / 2;
  return r;
}

ScalePlan PlanScaling(int src_w, int src_h, int dst_w, int dst_h) {
  ScalePlan plan;
  if (src_w <= 0 || src_h <= 0 || dst_w <= 0 || dst_h <= 0) return plan;
  if (dst_w % src_w == 0 && dst_h % src_h == 0) return plan;
  const int fx = std::max(1, (dst_w + src_w - 1) / src_w);
  const int fy = std::max(1, (dst_h + src_h - 1) / src_h);
  plan.direct = false;
  plan.intermediate_w = src_w * fx;
  plan.intermediate_h = src_h * fy;
  return plan;
}

}  // namespace zubs::sdl
