// Presenting one step of the jet's flight into a window of 960 x 720, 1600 x 1200 or
// 3840 x 2880: as the window does it (the rows the machine's kept frame says changed, joined
// into few rectangles and scaled); beside it the spans found by comparing the frame again
// (one rectangle each), the box around the change scaled as one rectangle, and the same step
// presented whole (every pixel converted and scaled).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

#include "activities/activities.h"
#include "common/globals.h"
#include "display/frame.h"
#include "display/machine.h"
#include "library/library.h"
#include "platform/headless/headless_platform.h"
#include "platform/scaling.h"

namespace zubs {
namespace {

// The game as it stands when the jet flies: KEY CHASE's picture on the page and the jet
// captured; each Step puts the jet two columns on, as RewardRightAnswer does.
struct Flight {
  explicit Flight(int window_h)
      : platform(36000.0, true),
        machine(platform),
        g(machine),
        window_w(window_h * 4 / 3),
        window_h(window_h) {
    g.OpenDisplay(false);
    g.SuppressLabel = 1;
    CaptureJetImage(g);
    machine.SelectPages(0, 0);
    machine.Draw("BM190,100");
    DrawPicture(g, 11);
    window.assign(static_cast<size_t>(window_w) * window_h, 0);
    scaler.Plan(320, 200, scaling::FourThreeArea(window_w, window_h));
  }
  void Step() {
    x = x >= 236 ? 4 : x + 2;
    (void)machine.screen.PutImage({x, 0}, g.JetImage, PutAction::Replace);
  }
  HeadlessPlatform platform;
  Machine machine;
  Globals g;
  int window_w, window_h;
  std::vector<uint32_t> window;
  scaling::Scaler scaler;
  int x = 4;
};

void BM_PresentJetStepChangedSpans(benchmark::State& state) {
  Flight f(static_cast<int>(state.range(0)));
  FrameKeeper keeper;
  keeper.Update(f.machine.screen, LineCursor{});
  std::vector<uint32_t> kept(keeper.rgb(), keeper.rgb() + Screen::kPixels);
  std::vector<scaling::Rect> spans;
  double window_pixels = 0, puts = 0;
  for (auto _ : state) {
    f.Step();
    const FrameChange c = keeper.Update(f.machine.screen, LineCursor{});
    scaling::TakeChanges(keeper.rgb(), kept.data(), 320, scaling::Rect{c.x0, c.y0, c.x1 - c.x0, c.y1 - c.y0},
                         spans);
    puts += static_cast<double>(spans.size());
    for (const scaling::Rect& s : spans) {
      const scaling::Rect r =
          f.scaler.Scale(kept.data(), s.x, s.y, s.x + s.w, s.y + s.h, f.window.data(), f.window_w * 4);
      window_pixels += static_cast<double>(r.w) * r.h;
    }
    benchmark::ClobberMemory();
  }
  state.counters["window_px"] = benchmark::Counter(window_pixels, benchmark::Counter::kAvgIterations);
  state.counters["puts"] = benchmark::Counter(puts, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_PresentJetStepChangedSpans)->Arg(720)->Arg(1200)->Arg(2880)->Unit(benchmark::kMicrosecond);

// As the window presents it now: the rows the keeper says changed copied into the kept frame
// as they are (nothing compared again), joined into few rectangles (each one a put to the
// display server) and scaled.
void BM_PresentJetStepRowsJoined(benchmark::State& state) {
  Flight f(static_cast<int>(state.range(0)));
  FrameKeeper keeper;
  keeper.Update(f.machine.screen, LineCursor{});
  std::vector<uint32_t> kept(keeper.rgb(), keeper.rgb() + Screen::kPixels);
  std::vector<scaling::Rect> rects;
  const scaling::Rect& area = f.scaler.area();
  const int64_t put_cost =
      std::max<int64_t>(1, 2048 / (static_cast<int64_t>(area.w) * area.h / Screen::kPixels));
  double window_pixels = 0, puts = 0;
  for (auto _ : state) {
    f.Step();
    (void)keeper.Update(f.machine.screen, LineCursor{});
    rects.clear();
    for (int i = 0; i < keeper.row_count(); ++i) {
      const RowChange& row = keeper.rows()[i];
      const size_t at = static_cast<size_t>(row.y) * 320 + static_cast<size_t>(row.x0);
      std::memcpy(kept.data() + at, keeper.rgb() + at,
                  static_cast<size_t>(row.x1 - row.x0) * sizeof(uint32_t));
      rects.push_back(scaling::Rect{row.x0, row.y, row.x1 - row.x0, 1});
    }
    scaling::FewerRects(rects, put_cost);
    puts += static_cast<double>(rects.size());
    for (const scaling::Rect& s : rects) {
      const scaling::Rect r =
          f.scaler.Scale(kept.data(), s.x, s.y, s.x + s.w, s.y + s.h, f.window.data(), f.window_w * 4);
      window_pixels += static_cast<double>(r.w) * r.h;
    }
    benchmark::ClobberMemory();
  }
  state.counters["window_px"] = benchmark::Counter(window_pixels, benchmark::Counter::kAvgIterations);
  state.counters["puts"] = benchmark::Counter(puts, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_PresentJetStepRowsJoined)->Arg(720)->Arg(1200)->Arg(2880)->Unit(benchmark::kMicrosecond);

// The same with the box around the change scaled whole, as one rectangle.
void BM_PresentJetStepChangedBox(benchmark::State& state) {
  Flight f(static_cast<int>(state.range(0)));
  FrameKeeper keeper;
  keeper.Update(f.machine.screen, LineCursor{});
  double window_pixels = 0;
  for (auto _ : state) {
    f.Step();
    const FrameChange c = keeper.Update(f.machine.screen, LineCursor{});
    const scaling::Rect r =
        f.scaler.Scale(keeper.rgb(), c.x0, c.y0, c.x1, c.y1, f.window.data(), f.window_w * 4);
    window_pixels += static_cast<double>(r.w) * r.h;
    benchmark::ClobberMemory();
  }
  state.counters["window_px"] = benchmark::Counter(window_pixels, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_PresentJetStepChangedBox)->Arg(720)->Arg(1200)->Arg(2880)->Unit(benchmark::kMicrosecond);

void BM_PresentJetStepWhole(benchmark::State& state) {
  Flight f(static_cast<int>(state.range(0)));
  std::vector<uint32_t> rgb;
  int w = 0, h = 0;
  for (auto _ : state) {
    f.Step();
    RenderFrame(f.machine.screen, LineCursor{}, rgb, w, h);
    f.scaler.Scale(rgb.data(), 0, 0, w, h, f.window.data(), f.window_w * 4);
    benchmark::ClobberMemory();
  }
  state.counters["window_px"] = static_cast<double>(f.scaler.area().w) * f.scaler.area().h;
}
BENCHMARK(BM_PresentJetStepWhole)->Arg(720)->Arg(1200)->Arg(2880)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace zubs
