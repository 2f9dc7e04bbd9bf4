// Drawing primitives: the whole-screen fill against a memset of the same bytes (and against the
// fill of commit 50ba1a4), circles and arcs of radius 10 to 80, a long draw string, and lines
// that reach far off the screen.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "display/draw.h"
#include "display/fill_painters.h"
#include "display/screen.h"

namespace zubs {
namespace {

Screen& EmptyScreen() {
  static Screen s;
  s.OpenGraphics(Mode::Sixteen);
  return s;
}

// The baseline: every one of the 64,000 pixels written once by memset (std::fill of bytes).
void BM_PlainWriteOfTheScreen(benchmark::State& state) {
  Screen& s = EmptyScreen();
  uint8_t colour = 1;
  for (auto _ : state) {
    uint8_t* page = s.active_data();
    std::fill(page, page + Screen::kPixels, colour);
    benchmark::DoNotOptimize(page);
    benchmark::ClobberMemory();
    colour = colour == 1 ? 2 : 1;
  }
  state.SetItemsProcessed(state.iterations() * Screen::kPixels);
}
BENCHMARK(BM_PlainWriteOfTheScreen);

// Yardsticks for the fill, each the least some part of it costs on the open screen. Every
// row searched for the border colour with memchr, then the span before it written with memset.
void BM_ScanThenMemsetOfTheScreen(benchmark::State& state) {
  Screen& s = EmptyScreen();
  uint8_t colour = 1;
  for (auto _ : state) {
    uint8_t* page = s.active_data();
    for (int y = 0; y < Screen::kHeight; ++y) {
      uint8_t* row = page + y * Screen::kWidth;
      const void* hit = std::memchr(row, 15, Screen::kWidth);
      const size_t n = hit ? static_cast<const uint8_t*>(hit) - row : Screen::kWidth;
      std::memset(row, colour, n);
    }
    benchmark::DoNotOptimize(page);
    benchmark::ClobberMemory();
    colour = colour == 1 ? 2 : 1;
  }
  state.SetItemsProcessed(state.iterations() * Screen::kPixels);
}
BENCHMARK(BM_ScanThenMemsetOfTheScreen);

// Every pixel read, told apart from the border and the paint colour, and written, in one loop
// the compiler vectorises for the widest vectors the processor has: the fill's work without
// its search for the border's column or its runs.
#if defined(__x86_64__) && defined(__GNUC__) && !defined(__clang__)
[[gnu::target_clones("arch=x86-64-v4", "arch=x86-64-v3", "default")]]
#endif
uint8_t
ReadTellWrite(uint8_t* page, uint8_t colour, uint8_t border) {
  uint8_t differ = 0, bordered = 0;
  for (int i = 0; i < Screen::kPixels; ++i) {
    differ |= page[i] ^ colour;
    bordered |= page[i] == border;
    page[i] = colour;
  }
  return differ | bordered;
}

void BM_ReadTellWriteOfTheScreen(benchmark::State& state) {
  Screen& s = EmptyScreen();
  uint8_t colour = 1;
  for (auto _ : state) {
    benchmark::DoNotOptimize(ReadTellWrite(s.active_data(), colour, 15));
    benchmark::ClobberMemory();
    colour = colour == 1 ? 2 : 1;
  }
  state.SetItemsProcessed(state.iterations() * Screen::kPixels);
}
BENCHMARK(BM_ReadTellWriteOfTheScreen);

// The same pixels written one at a time through the screen's clipped pixel write.
void BM_PixelByPixelWriteOfTheScreen(benchmark::State& state) {
  Screen& s = EmptyScreen();
  int colour = 1;
  for (auto _ : state) {
    for (int y = 0; y < Screen::kHeight; ++y)
      for (int x = 0; x < Screen::kWidth; ++x) s.SetPixel(x, y, colour);
    benchmark::ClobberMemory();
    colour = colour == 1 ? 2 : 1;
  }
  state.SetItemsProcessed(state.iterations() * Screen::kPixels);
}
BENCHMARK(BM_PixelByPixelWriteOfTheScreen);

// FloodFill of the whole empty screen; the fill colour alternates so every fill paints.
void BM_FloodFillOfTheScreen(benchmark::State& state) {
  Screen& s = EmptyScreen();
  int colour = 1;
  for (auto _ : state) {
    s.pen = {160, 100};
    benchmark::DoNotOptimize(FloodFill(s, 0, 0, colour, 15));
    benchmark::ClobberMemory();
    colour = colour == 1 ? 2 : 1;
  }
  state.SetItemsProcessed(state.iterations() * Screen::kPixels);
}
BENCHMARK(BM_FloodFillOfTheScreen);

// The fill as it was at commit 50ba1a4, kept as a yardstick for the painters: each run found
// with memchr, told with memcmp and painted with memset (the C library's own builds of them,
// the widest this processor runs), the runs queued in a vector.
class FillOf50ba1a4 {
 public:
  FillOf50ba1a4(uint8_t* page, uint8_t fill, uint8_t border) : page_(page), fill_(fill), border_(border) {
    std::memset(fill_row_, fill, sizeof fill_row_);
    queue_.clear();
  }
  bool Fill(int qx, int qy) {
    uint8_t* row = page_ + qy * Screen::kWidth;
    int l = qx;
    const int r = RunEnd(row, qx);
    while (l - 1 >= 0 && row[l - 1] != border_) --l;
    std::memset(row + l, fill_, r - l + 1);
    queue_.push_back({qy, l, r, +1});
    Process({qy, l, r, -1});
    while (head_ < queue_.size()) Process(queue_[head_++]);
    return true;
  }

 private:
  struct Run {
    int y, l, r, dir;
  };
  bool Paint(uint8_t* row, int a, int b) {
    const size_t n = static_cast<size_t>(b - a + 1);
    if (row[a] == fill_ && std::memcmp(row + a, fill_row_, n) == 0) return false;
    std::memset(row + a, fill_, n);
    return true;
  }
  int RunEnd(const uint8_t* row, int x) const {
    const void* hit = std::memchr(row + x, border_, static_cast<size_t>(Screen::kWidth - x));
    return hit ? static_cast<int>(static_cast<const uint8_t*>(hit) - row) - 1 : Screen::kWidth - 1;
  }
  void Process(const Run run) {
    const int ny = run.y + run.dir;
    if (ny < 0 || ny >= Screen::kHeight) return;
    uint8_t* row = page_ + ny * Screen::kWidth;
    int x = run.l;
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
      if (left_changed || rest_changed) queue_.push_back({ny, a, b, run.dir});
      if (left_changed) queue_.push_back({ny, a, run.l - 1, -run.dir});
      if (b > run.r + 1) queue_.push_back({ny, run.r + 1, b, -run.dir});
      x = b + 1;
    }
  }
  uint8_t* page_;
  uint8_t fill_, border_;
  uint8_t fill_row_[Screen::kWidth];
  static inline std::vector<Run> queue_;  // kept between fills, as it was, so a fill allocates nothing
  size_t head_ = 0;
};

void BM_FillOf50ba1a4OfTheScreen(benchmark::State& state) {
  Screen& s = EmptyScreen();
  uint8_t colour = 1;
  for (auto _ : state) {
    benchmark::DoNotOptimize(FillOf50ba1a4(s.active_data(), colour, 15).Fill(160, 100));
    benchmark::ClobberMemory();
    colour = colour == 1 ? 2 : 1;
  }
  state.SetItemsProcessed(state.iterations() * Screen::kPixels);
}
BENCHMARK(BM_FillOf50ba1a4OfTheScreen);

// The same fill with each build of it this processor runs (0 plain C++, 1 AVX2, 2 AVX-512).
void BM_FillPainterOfTheScreen(benchmark::State& state) {
  const auto painter = static_cast<FillPainter>(state.range(0));
  if (!FillPainterRuns(painter)) {
    state.SkipWithError("this processor does not run this painter");
    return;
  }
  Screen& s = EmptyScreen();
  uint8_t colour = 1;
  for (auto _ : state) {
    benchmark::DoNotOptimize(FillPageWith(painter, s.active_data(), 160, 100, colour, 15));
    benchmark::ClobberMemory();
    colour = colour == 1 ? 2 : 1;
  }
  state.SetItemsProcessed(state.iterations() * Screen::kPixels);
}
BENCHMARK(BM_FillPainterOfTheScreen)->Arg(0)->Arg(1)->Arg(2);

void BM_Circle(benchmark::State& state) {
  Screen& s = EmptyScreen();
  const float r = static_cast<float>(state.range(0));
  for (auto _ : state) {
    s.pen = {160, 100};
    benchmark::DoNotOptimize(DrawCircle(s, 0, 0, r, 4));
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_Circle)->Arg(10)->Arg(20)->Arg(40)->Arg(80);

void BM_Arc(benchmark::State& state) {
  Screen& s = EmptyScreen();
  const float r = static_cast<float>(state.range(0));
  for (auto _ : state) {
    s.pen = {160, 100};
    benchmark::DoNotOptimize(DrawCircle(s, 0, 0, r, 4, 4.2f, 5.2f, 1.0f));
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_Arc)->Arg(10)->Arg(20)->Arg(40)->Arg(80);

// A draw string of 400 commands: slanted strokes, blank moves and colour changes.
void BM_DrawString400(benchmark::State& state) {
  Screen& s = EmptyScreen();
  const ColourMap map = IdentityColourMap();
  std::string text = "BM20,20";
  for (int i = 0; i < 100; ++i) text += "C={4}M+3,+1BR2E1";
  for (auto _ : state) {
    s.pen = {20, 20};
    benchmark::DoNotOptimize(Draw(s, map, text));
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_DrawString400);

// A thousand moves of 32767 pixels out past the top edge and back: only the column on the
// screen is walked.
void BM_LinesFarOffTheScreen(benchmark::State& state) {
  Screen& s = EmptyScreen();
  const ColourMap map = IdentityColourMap();
  std::string text;
  for (int i = 0; i < 1000; ++i) text += "U32767D32767";
  for (auto _ : state) {
    s.pen = {160, 100};
    benchmark::DoNotOptimize(Draw(s, map, text));
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * 2000);
}
BENCHMARK(BM_LinesFarOffTheScreen);

}  // namespace
}  // namespace zubs
