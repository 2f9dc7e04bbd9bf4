// The page's drawing where the page runs it: built by emscripten with the page's own flags and
// libraries (scripts/benchmarks.sh links it against the web build's) and run in node. The
// whole-screen fill and a screen clear, each beside a memset of the same 64,000 bytes in the
// same run; each figure the best of nine rounds of 2,000, in microseconds.
#include <emscripten.h>

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "display/fill_painters.h"
#include "display/screen.h"

namespace {

template <class Work>
double BestMicros(Work work) {
  constexpr int kRounds = 9, kTimes = 2000;
  double best = 1e30;
  for (int round = 0; round < kRounds; ++round) {
    const double t0 = emscripten_get_now();
    for (int i = 0; i < kTimes; ++i) work(i);
    best = std::min(best, (emscripten_get_now() - t0) * 1000.0 / kTimes);
  }
  return best;
}

}  // namespace

int main() {
  using zubs::Screen;
  Screen screen;
  screen.OpenGraphics(zubs::Mode::Sixteen);
  uint8_t* page = screen.active_data();
  volatile uint8_t sink = 0;
  const double memset_us = BestMicros([&](int i) {
    std::memset(page, 1 + (i & 1), Screen::kPixels);
    sink = sink + page[i % Screen::kPixels];
  });
  const double clear_us = BestMicros([&](int i) {
    screen.ClearScreen();
    sink = sink + page[i % Screen::kPixels];
  });
  const double fill_us = BestMicros([&](int i) {
    const auto e =
        zubs::FillPageWith(zubs::FillPainter::Plain, page, 160, 100, static_cast<uint8_t>(1 + (i & 1)), 15);
    sink = sink + page[i % Screen::kPixels] + static_cast<uint8_t>(e);
  });
  std::printf("memset %.2f\nclear %.2f\nfill %.2f\n", memset_us, clear_us, fill_us);
  return 0;
}
