// Window size, 4:3 area and the sharp scaling of the picture, in whole pixels.
#include "platform/scaling.h"

#include <algorithm>
#include <cstring>

namespace zubs::scaling {
namespace {
// Room left for a title bar and borders around the default window.
constexpr int kMarginW = 32;
constexpr int kMarginH = 64;

// c0 and c1 mixed, w/256 of c1; two channels at a time.
inline uint32_t Mix(uint32_t c0, uint32_t c1, uint32_t w) {
  const uint32_t v = 256 - w;
  const uint32_t rb = ((c0 & 0xFF00FFu) * v + (c1 & 0xFF00FFu) * w + 0x800080u) >> 8;
  const uint32_t g = ((c0 & 0x00FF00u) * v + (c1 & 0x00FF00u) * w + 0x008000u) >> 8;
  return (rb & 0xFF00FFu) | (g & 0x00FF00u);
}
}  // namespace

Rect DefaultWindowSize(int usable_w, int usable_h) {
  if (320 > usable_w - kMarginW || 240 > usable_h - kMarginH) {
    // Too small for the smallest window with a frame: the largest 4:3 that fits at all.
    if (usable_w >= 320 && usable_h >= 240) return Rect{0, 0, 320, 240};
    Rect r = FourThreeArea(std::max(usable_w, 4), std::max(usable_h, 3));
    return Rect{0, 0, r.w, r.h};
  }
  int k = 1;
  while (320 * (k + 1) <= usable_w - kMarginW && 240 * (k + 1) <= usable_h - kMarginH) ++k;
  return Rect{0, 0, 320 * k, 240 * k};
}

Rect MinimumWindowSize(int usable_w, int usable_h) {
  const Rect d = DefaultWindowSize(usable_w, usable_h);
  return Rect{0, 0, std::min(d.w, 320), std::min(d.h, 240)};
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

namespace {
// Where each output pixel takes its colour from (MapAxis without the index).
AxisMap MapAxisSamples(int src, int dst) {
  AxisMap m;
  if (src <= 0 || dst <= 0) return m;
  m.first.resize(static_cast<size_t>(dst));
  m.second.resize(static_cast<size_t>(dst));
  m.weight.assign(static_cast<size_t>(dst), 0);
  const long long s = src, d = dst;
  if (dst % src == 0) {
    // Output pixel i shows the source pixel under its centre.
    for (long long i = 0; i < d; ++i)
      m.first[i] = m.second[i] = static_cast<uint16_t>((2 * i + 1) * s / (2 * d));
    return m;
  }
  const long long k = (d + s - 1) / s;  // each source pixel repeated k times...
  const long long big = s * k;          // ...then sampled linearly down to dst
  for (long long i = 0; i < d; ++i) {
    // The centre of output pixel i in the repeated axis, in 256ths, less half a pixel.
    const long long p = std::max(0LL, (2 * i + 1) * big * 256 / (2 * d) - 128);
    const long long i0 = std::min(p >> 8, big - 1), i1 = std::min(i0 + 1, big - 1);
    const int f = static_cast<int>(p & 255);
    m.first[i] = static_cast<uint16_t>(i0 / k);
    m.second[i] = static_cast<uint16_t>(i1 / k);
    if (m.first[i] == m.second[i] || f == 0)
      m.second[i] = m.first[i];
    else
      m.weight[i] = static_cast<uint8_t>(f);
  }
  return m;
}

// Both lists only grow along the axis: where each source pixel's share begins in them.
void IndexAxis(AxisMap& m, int src) {
  const auto index = [src](const std::vector<uint16_t>& of, std::vector<int>& from) {
    from.assign(static_cast<size_t>(src) + 1, static_cast<int>(of.size()));
    for (int s = 0; s <= src; ++s)
      from[s] = static_cast<int>(std::lower_bound(of.begin(), of.end(), s) - of.begin());
  };
  index(m.second, m.from_second);
  index(m.first, m.from_first);
}
}  // namespace

AxisMap MapAxis(int src, int dst) {
  AxisMap m = MapAxisSamples(src, dst);
  if (!m.first.empty()) IndexAxis(m, src);
  return m;
}

void AxisMap::Covering(int s0, int s1, int& lo, int& hi) const {
  lo = from_second[static_cast<size_t>(s0)];
  hi = from_first[static_cast<size_t>(s1)];
  if (hi < lo) hi = lo;
}

void TakeChanges(const uint32_t* picture, uint32_t* kept, int width, const Rect& within,
                 std::vector<Rect>& changed) {
  changed.clear();
  // The rectangles still open at the row above: those its spans began.
  size_t open_from = 0;
  for (int y = within.y; y < within.y + within.h; ++y) {
    const uint32_t* in = picture + static_cast<size_t>(y) * width;
    uint32_t* out = kept + static_cast<size_t>(y) * width;
    const size_t row_from = changed.size();
    size_t match = open_from;  // the next of the row above's rectangles a span may continue
    int x = within.x;
    const int end = within.x + within.w;
    while (x < end) {
      while (x < end && in[x] == out[x]) ++x;
      if (x == end) break;
      // A span: changed pixels with gaps shorter than kSpanGap between them.
      const int a = x;
      int b = x;
      while (x < end) {
        if (in[x] != out[x]) {
          out[x] = in[x];
          b = ++x;
          continue;
        }
        if (x + 1 - b >= kSpanGap) break;  // the gap's kSpanGap-th unchanged pixel
        ++x;
      }
      // Each row's spans are listed left to right.
      while (match < row_from && changed[match].x < a) ++match;
      if (match < row_from && changed[match].x == a && changed[match].w == b - a) {
        ++changed[match].h;
        // Continued: it moves to this row's list, keeping the spans in order.
        changed.push_back(changed[match]);
        changed[match].h = 0;
        ++match;
      } else {
        changed.push_back(Rect{a, y, b - a, 1});
      }
    }
    open_from = row_from;
  }
  // The rectangles continued onto a later row left their earlier copies empty.
  changed.erase(std::remove_if(changed.begin(), changed.end(), [](const Rect& r) { return r.h == 0; }),
                changed.end());
}

void FewerRects(std::vector<Rect>& rects, int64_t put_cost) {
  if (rects.size() < 2) return;
  std::sort(rects.begin(), rects.end(),
            [](const Rect& a, const Rect& b) { return a.y != b.y ? a.y < b.y : a.x < b.x; });
  auto area = [](const Rect& r) { return static_cast<int64_t>(r.w) * r.h; };
  size_t n = 0;       // rectangles kept, the last of them still taking others in
  int64_t own = 0;    // the pixels of the rectangles the last one holds
  int64_t taken = 0;  // how many it has taken in
  for (size_t i = 0; i < rects.size(); ++i) {
    const Rect& r = rects[i];
    if (n > 0) {
      Rect& box = rects[n - 1];
      const int x0 = std::min(box.x, r.x), y0 = std::min(box.y, r.y);
      const int x1 = std::max(box.x + box.w, r.x + r.w), y1 = std::max(box.y + box.h, r.y + r.h);
      const Rect both{x0, y0, x1 - x0, y1 - y0};
      if (area(both) - (own + area(r)) <= (taken + 1) * put_cost) {
        box = both;
        own += area(r);
        ++taken;
        continue;
      }
    }
    rects[n++] = r;
    own = area(r);
    taken = 0;
  }
  rects.resize(n);
}

void Scaler::Plan(int src_w, int src_h, const Rect& area) {
  if (src_w == src_w_ && src_h == src_h_ && area == area_) return;
  src_w_ = src_w;
  src_h_ = src_h;
  area_ = area;
  x_ = MapAxis(src_w, area.w);
  y_ = MapAxis(src_h, area.h);
  line_a_.resize(static_cast<size_t>(std::max(area.w, 0)));
  line_b_.resize(static_cast<size_t>(std::max(area.w, 0)));
}

void Scaler::ScaleLine(const uint32_t* src_row, int lo, int hi, uint32_t* out) const {
  const uint16_t* first = x_.first.data();
  const uint16_t* second = x_.second.data();
  const uint8_t* weight = x_.weight.data();
  for (int x = lo; x < hi; ++x)
    out[x - lo] = weight[x] == 0 ? src_row[first[x]] : Mix(src_row[first[x]], src_row[second[x]], weight[x]);
}

Rect Scaler::Scale(const uint32_t* src, int sx0, int sy0, int sx1, int sy1, uint32_t* dst,
                   int dst_pitch_bytes) {
  if (!src || !dst || area_.w <= 0 || area_.h <= 0 || x_.size() != area_.w || y_.size() != area_.h)
    return Rect{};
  sx0 = std::clamp(sx0, 0, src_w_), sx1 = std::clamp(sx1, sx0, src_w_);
  sy0 = std::clamp(sy0, 0, src_h_), sy1 = std::clamp(sy1, sy0, src_h_);
  int x0, x1, y0, y1;
  x_.Covering(sx0, sx1, x0, x1);
  y_.Covering(sy0, sy1, y0, y1);
  if (x0 >= x1 || y0 >= y1) return Rect{};
  const size_t pitch = static_cast<size_t>(dst_pitch_bytes) / sizeof(uint32_t);
  const size_t span = static_cast<size_t>(x1 - x0);
  auto out_row = [&](int y) { return dst + static_cast<size_t>(area_.y + y) * pitch + area_.x + x0; };
  int line_a = -1, line_b = -1;  // the source rows line_a_ and line_b_ hold, scaled across
  for (int y = y0; y < y1; ++y) {
    const int a = y_.first[y], b = y_.second[y], w = y_.weight[y];
    uint32_t* out = out_row(y);
    if (w == 0) {
      // A row like the one above it is a copy of it.
      if (y > y0 && y_.weight[y - 1] == 0 && y_.first[y - 1] == a)
        std::memcpy(out, out_row(y - 1), span * sizeof(uint32_t));
      else
        ScaleLine(src + static_cast<size_t>(a) * src_w_, x0, x1, out);
      continue;
    }
    if (line_a != a) {
      if (line_b == a) {
        std::swap(line_a_, line_b_);
        std::swap(line_a, line_b);
      } else {
        ScaleLine(src + static_cast<size_t>(a) * src_w_, x0, x1, line_a_.data());
        line_a = a;
      }
    }
    if (line_b != b) {
      ScaleLine(src + static_cast<size_t>(b) * src_w_, x0, x1, line_b_.data());
      line_b = b;
    }
    for (size_t i = 0; i < span; ++i) out[i] = Mix(line_a_[i], line_b_[i], static_cast<uint32_t>(w));
  }
  return Rect{area_.x + x0, area_.y + y0, x1 - x0, y1 - y0};
}

}  // namespace zubs::scaling
