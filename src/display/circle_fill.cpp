// Circles, ellipses and arcs walked by perimeter position, and the run-queue area fill
// with its no-change rule.
#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

#include "display/draw.h"

namespace zubs {
namespace {

constexpr float kTwoPi = 6.2831855f;

int RoundHalfEven(float v) {
  return static_cast<int>(std::nearbyint(v));
}

// The perimeter position of an angle: eighths of O walk steps from angle 0.
int Position(float theta, int r, int o) {
  const int k = static_cast<int>(theta * 1.2732395f);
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
  if (radius > 32767.0f || colour > 32767) return Error::Overflow;
  const int64_t cx64 = static_cast<int64_t>(screen.pen.x) + dx;
  const int64_t cy64 = static_cast<int64_t>(screen.pen.y) + dy;
  if (cx64 < -32768 || cx64 > 32767 || cy64 < -32768 || cy64 > 32767) return Error::Overflow;
  const int cx = static_cast<int>(cx64), cy = static_cast<int>(cy64);
  screen.pen = {cx, cy};
  colour = screen.ClampColour(colour);
  screen.current_colour = colour;

  const int r = RoundHalfEven(radius);
  const int o = RoundHalfEven(static_cast<float>(r) * 0.70710677f);
  int f = 213;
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
  int hi = end ? Position(std::fabs(*end), r, o) : 65535;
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

namespace {

struct Run {
  int y, l, r, dir;
};

// Runs are queued first in, first out; the runs waiting at once are bounded so no input
// can exhaust memory. The shapes of the game keep a few dozen waiting; a page of bricks
// made to fool the fill keeps about twelve thousand.
constexpr size_t kMaxWaitingRuns = 1 << 16;

class Filler {
 public:
  Filler(Screen& s, uint8_t fill, uint8_t border, std::vector<struct Run>& queue)
      : page_(s.active_data()), fill_(fill), border_(border), queue_(queue) {
    std::memset(fill_row_, fill, sizeof fill_row_);
    queue_.clear();
  }

  Error Run(int qx, int qy) {
    uint8_t* row = page_ + qy * Screen::kWidth;
    int l = qx;
    const int r = RunEnd(row, qx);
    while (l - 1 >= 0 && row[l - 1] != border_) --l;
    std::memset(row + l, fill_, r - l + 1);
    if (!Push({qy, l, r, +1})) return Error::OutOfMemory;
    if (Error e = Process({qy, l, r, -1}); e != Error::None) return e;
    while (head_ < queue_.size()) {
      if (Error e = Process(queue_[head_++]); e != Error::None) return e;
      // Taken runs are dropped from the front once they are half the storage.
      if (head_ > 4096 && head_ * 2 > queue_.size()) {
        queue_.erase(queue_.begin(), queue_.begin() + static_cast<std::ptrdiff_t>(head_));
        head_ = 0;
      }
    }
    return Error::None;
  }

 private:
  // The queue is a vector read from the front by index.
  bool Push(const struct Run& run) {
    if (queue_.size() - head_ >= kMaxWaitingRuns) return false;
    queue_.push_back(run);
    return true;
  }

  // Paints [a, b] of row; true when some pixel did not have the fill colour already.
  bool Paint(uint8_t* row, int a, int b) {
    const size_t n = static_cast<size_t>(b - a) + 1;
    if (row[a] == fill_ && std::memcmp(row + a, fill_row_, n) == 0) return false;
    std::memset(row + a, fill_, n);
    return true;
  }

  // The last column of the run of non-border pixels that starts at x.
  int RunEnd(const uint8_t* row, int x) const {
    const void* hit = std::memchr(row + x, border_, static_cast<size_t>(Screen::kWidth - x));
    return hit ? static_cast<int>(static_cast<const uint8_t*>(hit) - row) - 1 : Screen::kWidth - 1;
  }

  Error Process(const struct Run run) {  // by value: pushing may move the queue
    const int ny = run.y + run.dir;
    if (ny < 0 || ny >= Screen::kHeight) return Error::None;
    uint8_t* row = page_ + ny * Screen::kWidth;
    int x = run.l;
    // A run that starts left of l but reaches into l..r counts too.
    if (row[x] != border_)
      while (x - 1 >= 0 && row[x - 1] != border_) --x;
    while (x <= run.r) {
      if (row[x] == border_) {
        ++x;
        continue;
      }
      const int a = x, b = RunEnd(row, x);
      bool left_changed = false;
      int rest_from = a;
      if (a < run.l - 1) {
        left_changed = Paint(row, a, run.l - 1);
        rest_from = run.l;
      }
      const bool rest_changed = Paint(row, rest_from, b);
      const bool changed = left_changed || rest_changed;
      if (changed && !Push({ny, a, b, run.dir})) return Error::OutOfMemory;
      if (left_changed && !Push({ny, a, run.l - 1, -run.dir})) return Error::OutOfMemory;
      if (b > run.r + 1 && !Push({ny, run.r + 1, b, -run.dir})) return Error::OutOfMemory;
      x = b + 1;
    }
    return Error::None;
  }

  uint8_t* page_;
  uint8_t fill_, border_;
  uint8_t fill_row_[Screen::kWidth];
  std::vector<struct Run>& queue_;
  size_t head_ = 0;
};

Error FillAt(Screen& screen, int qx, int qy, int fill, int border) {
  fill = screen.ClampColour(fill);
  border = screen.ClampColour(border);
  screen.current_colour = fill;
  if (!Screen::OnScreen(qx, qy)) return Error::None;
  if (screen.Pixel(qx, qy) == border) return Error::None;
  // The run queue's storage is kept between fills so a fill allocates nothing.
  thread_local std::vector<struct Run> queue;
  Error e = Filler(screen, static_cast<uint8_t>(fill), static_cast<uint8_t>(border), queue).Run(qx, qy);
  screen.MarkChanged();
  return e;
}

}  // namespace

Error FloodFill(Screen& screen, int dx, int dy, int fill, int border) {
  if (!screen.graphics()) return Error::IllegalFunctionCall;
  if (fill < 0 || border < 0) return Error::IllegalFunctionCall;
  if (fill > 32767 || border > 32767) return Error::Overflow;
  const int64_t qx = static_cast<int64_t>(screen.pen.x) + dx, qy = static_cast<int64_t>(screen.pen.y) + dy;
  if (qx < -32768 || qx > 32767 || qy < -32768 || qy > 32767) return Error::Overflow;
  screen.pen = {static_cast<int>(qx), static_cast<int>(qy)};
  // A fill point off the screen changes only the pen.
  if (!Screen::OnScreen(screen.pen.x, screen.pen.y)) return Error::None;
  return FillAt(screen, screen.pen.x, screen.pen.y, fill, border);
}

Error FillAtPen(Screen& screen, int fill, int border) {
  if (!screen.graphics()) return Error::IllegalFunctionCall;
  // The draw string's P sets the paint colour even when the pen is off the screen.
  return FillAt(screen, screen.pen.x, screen.pen.y, fill, border);
}

}  // namespace zubs
