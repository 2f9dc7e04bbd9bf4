// The whole library, all 26 pictures and 52 glyphs drawn once, against clearing the screen as
// many times (78), both measured in the same run; and each picture on its own.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>

#include "common/globals.h"
#include "display/machine.h"
#include "library/library.h"
#include "platform/headless/headless_platform.h"

namespace zubs {
namespace {

constexpr int kLibraryDrawings = 26 + 2 * 26;

struct Bench {
  explicit Bench(bool four) : platform(36000.0, !four), machine(platform), g(machine) {
    g.OpenDisplay(four);
    g.SuppressLabel = 1;
  }
  HeadlessPlatform platform;
  Machine machine;
  Globals g;
};

template <class F>
int64_t Nanos(F&& f) {
  const auto t0 = std::chrono::steady_clock::now();
  f();
  benchmark::ClobberMemory();
  return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now() - t0).count();
}

// Each drawing goes onto a cleared page with the pen placed, as the game draws them; the clear
// and the pen move before it are not timed, so the figure is the drawing alone.
int64_t DrawLibraryOnce(Bench& b) {
  int64_t total = 0;
  for (int letter = 1; letter <= 26; ++letter) {
    b.machine.ClearScreen();
    b.machine.Draw("BM110,50");
    total += Nanos([&] { DrawPicture(b.g, letter); });
  }
  for (int letter = 1; letter <= 26; ++letter) {
    for (bool capital : {true, false}) {
      b.machine.ClearScreen();
      b.machine.Draw("BM160,100");
      total += Nanos([&] { capital ? DrawUpperGlyphOf(b.g, letter) : DrawLowerGlyphOf(b.g, letter); });
    }
  }
  return total;
}

int64_t ClearScreens(Bench& b, int times) {
  return Nanos([&] {
    for (int i = 0; i < times; ++i) {
      b.machine.ClearScreen();
      benchmark::ClobberMemory();
    }
  });
}

// The iteration time is the library's; clears_us is the 78 clears of the same iteration, and
// ratio says how many of those clears one pass over the library costs.
void BM_LibraryAgainstClearScreen(benchmark::State& state) {
  Bench b(state.range(0) == 4);
  double library_ns = 0, clears_ns = 0;
  for (auto _ : state) {
    const int64_t d = DrawLibraryOnce(b);
    const int64_t c = ClearScreens(b, kLibraryDrawings);
    state.SetIterationTime(static_cast<double>(d) * 1e-9);
    library_ns += static_cast<double>(d);
    clears_ns += static_cast<double>(c);
  }
  state.counters["library_us"] = benchmark::Counter(library_ns / 1e3, benchmark::Counter::kAvgIterations);
  state.counters["clears_us"] = benchmark::Counter(clears_ns / 1e3, benchmark::Counter::kAvgIterations);
  state.counters["ratio"] = clears_ns > 0 ? library_ns / clears_ns : 0;
}
BENCHMARK(BM_LibraryAgainstClearScreen)
    ->ArgName("colours")
    ->Arg(16)
    ->Arg(4)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

// One picture at (110,50) on a cleared page (the clear not timed), to find the costly ones.
void BM_Picture(benchmark::State& state) {
  Bench b(false);
  const int letter = static_cast<int>(state.range(0));
  for (auto _ : state) {
    b.machine.ClearScreen();
    b.machine.Draw("BM110,50");
    state.SetIterationTime(static_cast<double>(Nanos([&] { DrawPicture(b.g, letter); })) * 1e-9);
  }
}
BENCHMARK(BM_Picture)->ArgName("letter")->DenseRange(1, 26)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace zubs
