// Drawing primitives: the whole-screen fill against a memset of the same bytes, circles and
// arcs of radius 10 to 80, a long draw string, and lines that reach far off the screen.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstring>
#include <string>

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
