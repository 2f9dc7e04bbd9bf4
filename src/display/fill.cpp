// The run-queue area fill with its no-change rule, in one build per instruction set (the
// painters).
#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <vector>
#if defined(__x86_64__)
#include <immintrin.h>
#endif
#if defined(__wasm_simd128__)
#include <wasm_simd128.h>
#endif

#include "display/draw.h"
#include "display/fill_painters.h"

namespace zubs {
namespace {

// One run of a fill: columns l..r of row y, waiting to be carried on to row y + dir. While it
// waits it is packed into one word (row 8 bits, each column 9, the direction 1), so that the
// runs at the front of the queue stay in registers.
struct FillRun {
  int y, l, r, dir;

  uint32_t Packed() const {
    return static_cast<uint32_t>(y) | static_cast<uint32_t>(l) << 8 | static_cast<uint32_t>(r) << 17 |
           static_cast<uint32_t>(dir > 0) << 26;
  }
  static constexpr uint32_t kRow = 255, kColumns = 0x3ffffu << 8,
                            kWholeWidth = static_cast<uint32_t>(Screen::kWidth - 1) << 17;
  static FillRun Unpacked(uint32_t w) {
    return {static_cast<int>(w & 255), static_cast<int>(w >> 8 & 511), static_cast<int>(w >> 17 & 511),
            (w >> 26) ? 1 : -1};
  }
};
static_assert(Screen::kHeight <= 256 && Screen::kWidth <= 512);

// The runs waiting at once are bounded so that no input can exhaust memory: the shapes of the
// game keep a few dozen waiting, a page of bricks made to fool the fill about twelve thousand.
constexpr uint32_t kMaxWaiting = 1 << 16;
// The ring of waiting runs starts on the fill's own stack and moves to the heap only when more
// runs wait than that part holds; its capacity stays a power of two.
constexpr uint32_t kRunsOnStack = 256;

struct FillRing {
  uint32_t* slots;
  uint32_t mask;
};

// A ring twice as large, holding the size runs from head on in order from slot 0.
[[gnu::noinline]] FillRing GrowRing(FillRing ring, uint32_t head, uint32_t size,
                                    std::vector<uint32_t>& heap) {
  std::vector<uint32_t> bigger((ring.mask + 1) * 2);
  for (uint32_t i = 0; i < size; ++i) bigger[i] = ring.slots[(head + i) & ring.mask];
  heap = std::move(bigger);
  return {heap.data(), static_cast<uint32_t>(heap.size() - 1)};
}

// What painting part of a row did: the column it stopped at (a border pixel or the limit),
// and whether some painted pixel did not have the fill colour already.
struct Painted {
  int stop;
  bool changed;
};

// What painting a whole row did when the row holds a border pixel: nothing.
constexpr int kBordered = -1;

// A painter paints row[x], row[x + 1], ... with the fill colour up to the first border pixel or
// column end (not included). Finding the border, telling a change and painting are one pass.
// Sixteen pixels a step in the compiler's portable vectors, for every processor: SSE2 on any
// x86-64, NEON on ARM, WebAssembly's 128-bit SIMD in the web page (where the page is built
// without it, the compiler makes the same steps of plain words). Everything is inlined by
// force, as are the fill's own steps below: the page is compiled for size, which would
// otherwise leave each step a call and the fill five times slower.
struct PlainPainter {
  using Bytes = uint8_t __attribute__((vector_size(16)));
  static constexpr int kLanes = sizeof(Bytes);
  [[gnu::always_inline]] static Bytes Load(const uint8_t* p) {
    Bytes v;
    std::memcpy(&v, p, sizeof v);
    return v;
  }
  [[gnu::always_inline]] static void Store(uint8_t* p, Bytes v) { std::memcpy(p, &v, sizeof v); }
  [[gnu::always_inline]] static Bytes Splat(uint8_t c) { return Bytes{} + c; }
  // Whether any lane of v (of any 16-byte vector) is not zero.
  template <class Vector>
  [[gnu::always_inline]] static bool Any(Vector v) {
    static_assert(sizeof v == 16);
#if defined(__wasm_simd128__)
    return wasm_v128_any_true(reinterpret_cast<v128_t>(v));
#else
    uint64_t half[2];
    std::memcpy(half, &v, sizeof half);
    return (half[0] | half[1]) != 0;
#endif
  }

  static Painted Paint(uint8_t* row, int x, int end, uint8_t fill, uint8_t border) {
    const Bytes vf = Splat(fill), vb = Splat(border);
    Bytes differ{};
    for (; x + kLanes <= end; x += kLanes) {
      const Bytes v = Load(row + x);
      if (Any(v == vb)) break;
      differ |= v ^ vf;
      Store(row + x, vf);
    }
    bool changed = Any(differ);
    for (; x < end && row[x] != border; ++x) {
      changed |= row[x] != fill;
      row[x] = fill;
    }
    return {x, changed};
  }
  // The whole row when it holds no border pixel: kBordered (nothing painted), else whether
  // painting it changed a pixel. All of the row is read and told first, then all written.
  [[gnu::always_inline]] static int PaintOpenRow(uint8_t* row, uint8_t fill, uint8_t border) {
    constexpr int kSteps = Screen::kWidth / kLanes;
    static_assert(kSteps * kLanes == Screen::kWidth);
    const Bytes vf = Splat(fill), vb = Splat(border);
    decltype(vf == vb) bordered{};
    Bytes differ{};
#pragma GCC unroll 4
    for (int i = 0; i < kSteps; ++i) {
      const Bytes v = Load(row + kLanes * i);
      bordered |= v == vb;
      differ |= v ^ vf;
    }
    if (Any(bordered)) return kBordered;
#pragma GCC unroll 4
    for (int i = 0; i < kSteps; ++i) Store(row + kLanes * i, vf);
    return Any(differ);
  }
};

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#define ZUBS_FILL_AVX2 1
// Thirty-two pixels a step. A last step that would reach past end covers the 32 columns up to
// end instead and writes back the lanes that are not its own unchanged; every step stays
// inside the row.
struct Avx2Painter {
  __attribute__((target("avx2"))) static Painted Paint(uint8_t* row, int x, int end, uint8_t fill,
                                                       uint8_t border) {
    constexpr int kLanes = 32;
    static_assert(Screen::kWidth >= kLanes);
    const __m256i vf = _mm256_set1_epi8(static_cast<char>(fill));
    const __m256i vb = _mm256_set1_epi8(static_cast<char>(border));
    __m256i had_fill = _mm256_set1_epi8(-1);
    int stop = end;
    bool hit = false;
    for (; x + 4 * kLanes <= end; x += 4 * kLanes) {
      uint8_t* p = row + x;
      const __m256i v0 = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p));
      const __m256i v1 = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p + 32));
      const __m256i v2 = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p + 64));
      const __m256i v3 = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p + 96));
      const __m256i e =
          _mm256_or_si256(_mm256_or_si256(_mm256_cmpeq_epi8(v0, vb), _mm256_cmpeq_epi8(v1, vb)),
                          _mm256_or_si256(_mm256_cmpeq_epi8(v2, vb), _mm256_cmpeq_epi8(v3, vb)));
      if (_mm256_movemask_epi8(e)) break;
      had_fill = _mm256_and_si256(
          had_fill, _mm256_and_si256(_mm256_and_si256(_mm256_cmpeq_epi8(v0, vf), _mm256_cmpeq_epi8(v1, vf)),
                                     _mm256_and_si256(_mm256_cmpeq_epi8(v2, vf), _mm256_cmpeq_epi8(v3, vf))));
      _mm256_storeu_si256(reinterpret_cast<__m256i*>(p), vf);
      _mm256_storeu_si256(reinterpret_cast<__m256i*>(p + 32), vf);
      _mm256_storeu_si256(reinterpret_cast<__m256i*>(p + 64), vf);
      _mm256_storeu_si256(reinterpret_cast<__m256i*>(p + 96), vf);
    }
    for (; x + kLanes <= end; x += kLanes) {
      uint8_t* p = row + x;
      const __m256i v = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p));
      const uint32_t borders = static_cast<uint32_t>(_mm256_movemask_epi8(_mm256_cmpeq_epi8(v, vb)));
      if (borders) {
        stop = x + std::countr_zero(borders);
        hit = true;
        break;
      }
      had_fill = _mm256_and_si256(had_fill, _mm256_cmpeq_epi8(v, vf));
      _mm256_storeu_si256(reinterpret_cast<__m256i*>(p), vf);
    }
    if (x < stop) {
      // The last, partial step: lanes lo..hi-1 of the 32 columns from base.
      const int base = hit ? x : std::max(end - kLanes, 0);
      const int lo = x - base;
      int hi = stop - base;
      uint8_t* p = row + base;
      const __m256i v = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p));
      const __m256i lane = _mm256_setr_epi8(0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18,
                                            19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31);
      const __m256i all = _mm256_set1_epi8(-1);
      const __m256i from_lo =
          _mm256_xor_si256(_mm256_cmpgt_epi8(_mm256_set1_epi8(static_cast<char>(lo)), lane), all);
      __m256i mine =
          _mm256_and_si256(from_lo, _mm256_cmpgt_epi8(_mm256_set1_epi8(static_cast<char>(hi)), lane));
      const uint32_t borders =
          static_cast<uint32_t>(_mm256_movemask_epi8(_mm256_and_si256(_mm256_cmpeq_epi8(v, vb), mine)));
      if (borders) {
        hi = std::countr_zero(borders);
        stop = base + hi;
        mine = _mm256_and_si256(from_lo, _mm256_cmpgt_epi8(_mm256_set1_epi8(static_cast<char>(hi)), lane));
      }
      // Lanes that are not its own count as having the fill colour.
      had_fill =
          _mm256_and_si256(had_fill, _mm256_or_si256(_mm256_cmpeq_epi8(v, vf), _mm256_xor_si256(mine, all)));
      _mm256_storeu_si256(reinterpret_cast<__m256i*>(p), _mm256_blendv_epi8(v, vf, mine));
    }
    return {stop, static_cast<uint32_t>(_mm256_movemask_epi8(had_fill)) != ~0u};
  }
  // All ten steps of a row loaded and told first, then all written, with no branch between.
  __attribute__((target("avx2"))) static int PaintOpenRow(uint8_t* row, uint8_t fill, uint8_t border) {
    constexpr int kSteps = Screen::kWidth / 32;
    static_assert(kSteps * 32 == Screen::kWidth);
    const __m256i vf = _mm256_set1_epi8(static_cast<char>(fill));
    const __m256i vb = _mm256_set1_epi8(static_cast<char>(border));
    __m256i v[kSteps];
    __m256i borders = _mm256_setzero_si256(), had_fill = _mm256_set1_epi8(-1);
#pragma GCC unroll 10
    for (int i = 0; i < kSteps; ++i) {
      v[i] = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(row + 32 * i));
      borders = _mm256_or_si256(borders, _mm256_cmpeq_epi8(v[i], vb));
      had_fill = _mm256_and_si256(had_fill, _mm256_cmpeq_epi8(v[i], vf));
    }
    if (!_mm256_testz_si256(borders, borders)) return kBordered;
#pragma GCC unroll 10
    for (int i = 0; i < kSteps; ++i) _mm256_storeu_si256(reinterpret_cast<__m256i*>(row + 32 * i), vf);
    return static_cast<uint32_t>(_mm256_movemask_epi8(had_fill)) != ~0u;
  }
};
// Sixty-four pixels a step, each step's lanes chosen by a mask: the last step loads and
// writes only the lanes up to end or the first border pixel, so no step reaches past them.
struct Avx512Painter {
  __attribute__((target("avx512f,avx512bw"))) static Painted Paint(uint8_t* row, int x, int end, uint8_t fill,
                                                                   uint8_t border) {
    constexpr int kLanes = 64;
    const __m512i vf = _mm512_set1_epi8(static_cast<char>(fill));
    const __m512i vb = _mm512_set1_epi8(static_cast<char>(border));
    __mmask64 differ = 0;
    for (; x + kLanes <= end; x += kLanes) {
      const __m512i v = _mm512_loadu_si512(row + x);
      const __mmask64 borders = _mm512_cmpeq_epi8_mask(v, vb);
      if (borders) {
        // Only the lanes before the first border pixel are painted.
        const __mmask64 mine = (borders - 1) & ~borders;
        differ |= _mm512_mask_cmpneq_epi8_mask(mine, v, vf);
        _mm512_mask_storeu_epi8(row + x, mine, vf);
        return {x + std::countr_zero(borders), differ != 0};
      }
      differ |= _mm512_cmpneq_epi8_mask(v, vf);
      _mm512_storeu_si512(row + x, vf);
    }
    if (x < end) {
      __mmask64 mine = (uint64_t{1} << (end - x)) - 1;
      const __m512i v = _mm512_maskz_loadu_epi8(mine, row + x);
      const __mmask64 borders = _mm512_mask_cmpeq_epi8_mask(mine, v, vb);
      if (borders) {
        mine = (borders - 1) & ~borders;
        end = x + std::countr_zero(borders);
      }
      differ |= _mm512_mask_cmpneq_epi8_mask(mine, v, vf);
      _mm512_mask_storeu_epi8(row + x, mine, vf);
    }
    return {end, differ != 0};
  }
  // All five steps of a row loaded and told first, then all written, with no branch between.
  __attribute__((target("avx512f,avx512bw"))) static int PaintOpenRow(uint8_t* row, uint8_t fill,
                                                                      uint8_t border) {
    constexpr int kSteps = Screen::kWidth / 64;
    static_assert(kSteps * 64 == Screen::kWidth);
    const __m512i vf = _mm512_set1_epi8(static_cast<char>(fill));
    const __m512i vb = _mm512_set1_epi8(static_cast<char>(border));
    __m512i v[kSteps];
    __mmask64 borders = 0, differ = 0;
#pragma GCC unroll 10
    for (int i = 0; i < kSteps; ++i) {
      v[i] = _mm512_loadu_si512(row + 64 * i);
      borders |= _mm512_cmpeq_epi8_mask(v[i], vb);
      differ |= _mm512_cmpneq_epi8_mask(v[i], vf);
    }
    if (borders) return kBordered;
#pragma GCC unroll 10
    for (int i = 0; i < kSteps; ++i) _mm512_storeu_si512(row + 64 * i, vf);
    return differ != 0;
  }
};
#endif

// One fill: the seed run, then every queued run carried on to the next row up or down, first
// in, first out. The two runs at the front of the queue are kept apart from the ring, so that
// a fill with no more waiting (the open screen: one run up, one down) never goes through memory.
template <class Painter>
[[gnu::always_inline]] inline Error AreaFill(uint8_t* page, int qx, int qy, uint8_t fill, uint8_t border) {
  std::array<uint32_t, kRunsOnStack> on_stack;
  std::vector<uint32_t> heap;
  FillRing ring{on_stack.data(), kRunsOnStack - 1};
  uint32_t head = 0, tail = 0;
  uint32_t front0 = 0, front1 = 0;
  int fronts = 0;
  auto push = [&](uint32_t run) __attribute__((always_inline)) {
    if (fronts < 2 && tail == head) {
      if (fronts == 0)
        front0 = run;
      else
        front1 = run;
      ++fronts;
      return true;
    }
    // Here both front runs wait as well.
    if (tail - head + 2 >= kMaxWaiting) return false;
    if (tail - head > ring.mask) {
      ring = GrowRing(ring, head, tail - head, heap);
      tail -= head;
      head = 0;
    }
    ring.slots[tail++ & ring.mask] = run;
    return true;
  };
  auto pop = [&]() __attribute__((always_inline)) {
    const uint32_t run = front0;
    front0 = front1;
    if (tail != head)
      front1 = ring.slots[head++ & ring.mask];
    else
      --fronts;
    return run;
  };
  // Carries a run on to the next row in its direction: every run of non-border pixels there
  // that has a pixel in the run's columns is painted whole, and queued on as it changed.
  auto carry = [&](uint32_t packed) __attribute__((always_inline)) {
    if ((packed & FillRun::kColumns) == FillRun::kWholeWidth) {
      // A whole-width run over a row with no border pixel: that row is one run, no wider, and
      // carried on it is the same run one row on.
      const int dir = FillRun::Unpacked(packed).dir;
      const int ny = static_cast<int>(packed & FillRun::kRow) + dir;
      if (ny < 0 || ny >= Screen::kHeight) return true;
      const int open = Painter::PaintOpenRow(page + ny * Screen::kWidth, fill, border);
      if (open != kBordered) return !open || push(packed + dir);
    }
    const FillRun run = FillRun::Unpacked(packed);
    const int ny = run.y + run.dir;
    if (ny < 0 || ny >= Screen::kHeight) return true;
    uint8_t* row = page + ny * Screen::kWidth;
    int x = run.l;
    // A run that starts left of l but reaches into l..r counts too.
    if (row[x] != border)
      while (x - 1 >= 0 && row[x - 1] != border) --x;
    while (x <= run.r) {
      if (row[x] == border) {
        ++x;
        continue;
      }
      const int a = x;
      bool left_changed = false;
      int rest_from = a;
      if (a < run.l - 1) {
        left_changed = Painter::Paint(row, a, run.l, fill, border).changed;
        rest_from = run.l;
      }
      const Painted rest = Painter::Paint(row, rest_from, Screen::kWidth, fill, border);
      const int b = rest.stop - 1;
      if ((left_changed || rest.changed) && !push(FillRun{ny, a, b, run.dir}.Packed())) return false;
      if (left_changed && !push(FillRun{ny, a, run.l - 1, -run.dir}.Packed())) return false;
      if (b > run.r + 1 && !push(FillRun{ny, run.r + 1, b, -run.dir}.Packed())) return false;
      x = b + 1;
    }
    return true;
  };

  uint8_t* row = page + qy * Screen::kWidth;
  // The seed's run: the whole row when it holds no border pixel, else from the border left of
  // the seed to the one right of it.
  int l = 0, r = Screen::kWidth - 1;
  if (Painter::PaintOpenRow(row, fill, border) == kBordered) {
    r = Painter::Paint(row, qx, Screen::kWidth, fill, border).stop - 1;
    l = qx;
    while (l - 1 >= 0 && row[l - 1] != border) --l;
    Painter::Paint(row, l, qx, fill, border);
  }
  if (!push(FillRun{qy, l, r, +1}.Packed()) || !carry(FillRun{qy, l, r, -1}.Packed()))
    return Error::OutOfMemory;
  while (fronts > 0)
    if (!carry(pop())) return Error::OutOfMemory;
  return Error::None;
}

// The whole fill in one function, its painter inlined into every row, as the wider builds are.
__attribute__((flatten)) Error FillPlain(uint8_t* page, int qx, int qy, uint8_t fill, uint8_t border) {
  return AreaFill<PlainPainter>(page, qx, qy, fill, border);
}

#if ZUBS_FILL_AVX2
// The whole fill compiled for AVX2, its painter inlined into every row.
__attribute__((target("avx2"), flatten)) Error FillAvx2(uint8_t* page, int qx, int qy, uint8_t fill,
                                                        uint8_t border) {
  return AreaFill<Avx2Painter>(page, qx, qy, fill, border);
}

// The whole fill compiled for AVX-512, its painter inlined into every row.
__attribute__((target("avx2,avx512f,avx512bw"), flatten)) Error FillAvx512(uint8_t* page, int qx, int qy,
                                                                           uint8_t fill, uint8_t border) {
  return AreaFill<Avx512Painter>(page, qx, qy, fill, border);
}
#endif

Error FillAt(Screen& screen, int qx, int qy, int fill, int border) {
  fill = screen.ClampColour(fill);
  border = screen.ClampColour(border);
  screen.current_colour = fill;
  if (!Screen::OnScreen(qx, qy)) return Error::None;
  if (screen.Pixel(qx, qy) == border) return Error::None;
  static const FillPainter kWidest = FillPainterRuns(FillPainter::Avx512) ? FillPainter::Avx512
                                     : FillPainterRuns(FillPainter::Avx2) ? FillPainter::Avx2
                                                                          : FillPainter::Plain;
  const Error e = FillPageWith(kWidest, screen.active_data(), qx, qy, static_cast<uint8_t>(fill),
                               static_cast<uint8_t>(border));
  screen.MarkChanged();
  return e;
}

}  // namespace

Error FloodFill(Screen& screen, int dx, int dy, int fill, int border) {
  if (!screen.graphics()) return Error::IllegalFunctionCall;
  if (fill < 0 || border < 0) return Error::IllegalFunctionCall;
  if (fill > kInt16Max || border > kInt16Max) return Error::Overflow;
  const int64_t qx = static_cast<int64_t>(screen.pen.x) + dx, qy = static_cast<int64_t>(screen.pen.y) + dy;
  if (!FitsInt16(qx) || !FitsInt16(qy)) return Error::Overflow;
  screen.pen = {static_cast<int>(qx), static_cast<int>(qy)};
  // A fill point off the screen changes only the pen.
  if (!Screen::OnScreen(screen.pen.x, screen.pen.y)) return Error::None;
  return FillAt(screen, screen.pen.x, screen.pen.y, fill, border);
}

bool FillPainterRuns(FillPainter painter) {
  switch (painter) {
    case FillPainter::Plain:
      return true;
#if ZUBS_FILL_AVX2
    case FillPainter::Avx2:
      return __builtin_cpu_supports("avx2");
    case FillPainter::Avx512:
      return __builtin_cpu_supports("avx512bw");
#endif
    default:
      return false;
  }
}

Error FillPageWith(FillPainter painter, uint8_t* page, int qx, int qy, uint8_t fill, uint8_t border) {
  if (page[qy * Screen::kWidth + qx] == border) return Error::None;
  switch (painter) {
#if ZUBS_FILL_AVX2
    case FillPainter::Avx2:
      return FillAvx2(page, qx, qy, fill, border);
    case FillPainter::Avx512:
      return FillAvx512(page, qx, qy, fill, border);
#endif
    default:
      return FillPlain(page, qx, qy, fill, border);
  }
}

Error FillAtPen(Screen& screen, int fill, int border) {
  if (!screen.graphics()) return Error::IllegalFunctionCall;
  // The draw string's P sets the paint colour even when the pen is off the screen.
  return FillAt(screen, screen.pen.x, screen.pen.y, fill, border);
}

}  // namespace zubs
