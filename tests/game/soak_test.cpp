// Ten thousand rounds from the menu into an activity and back, with random keys in every
// activity: the stack and the memory must stay as they were after the first thousand.
#include <gtest/gtest.h>
#include <malloc.h>

#include <cstdio>
#include <cstring>
#include <deque>
#include <fstream>
#include <random>
#include <string>

#include "platform/headless/headless_platform.h"
#include "shell/game.h"

namespace zubs {
namespace {

// Peak resident memory of the process, in kB.
long PeakRssKb() {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);)
    if (line.rfind("VmHWM:", 0) == 0) return std::stol(line.substr(6));
  return -1;
}

#if defined(__SANITIZE_ADDRESS__)
// Under AddressSanitizer freed blocks wait in its quarantine, so the resident set grows by
// design and malloc's own figures read zero; the sanitizer counts the live bytes itself.
extern "C" size_t __sanitizer_get_current_allocated_bytes();
size_t HeapInUse() {
  return __sanitizer_get_current_allocated_bytes();
}
constexpr bool kResidentSetMeansLeak = false;
#else
size_t HeapInUse() {
  return mallinfo2().uordblks;
}
constexpr bool kResidentSetMeansLeak = true;
#endif

// Notes the deepest stack address reached by any text the game prints.
class StackProbe : public MachineObserver {
 public:
  void OnText(int, int, int, std::string_view) override { Touch(); }
  void OnTune(bool, std::string_view) override { Touch(); }
  void Touch() {
    volatile char here = 0;
    const auto address = reinterpret_cast<uintptr_t>(&here);
    if (deepest == 0 || address < deepest) deepest = address;
  }
  uintptr_t deepest = 0;
};

struct Snapshot {
  long peak_rss_kb = 0;
  size_t heap = 0;
  uintptr_t deepest = 0;
};

TEST(Soak, TenThousandMenuRoundsLeaveStackAndMemoryFlat) {
  constexpr int kRounds = 10000;
  constexpr int kEarly = 1000;
  HeadlessPlatform platform;
  Machine machine(platform);
  StackProbe probe;
  machine.SetObserver(&probe);

  std::mt19937 random(20241222);
  auto pick = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
  std::deque<KeyPress> keys;
  // The opening screens, the title tune and the sound question (sound on).
  keys.push_back(CharKey('\r'));
  keys.push_back(CharKey('\r'));
  keys.push_back(CharKey('y'));
  keys.push_back(CharKey('\r'));

  // One round: from the menu's first place, Space to a random activity, Enter, a few
  // random keys (never Escape), then Escape back to the menu.
  auto plan_round = [&] {
    const int place = pick(8);
    for (int i = 0; i < place; ++i) keys.push_back(CharKey(' '));
    keys.push_back(CharKey('\r'));
    const int count = 1 + pick(6);
    for (int i = 0; i < count; ++i) {
      switch (pick(8)) {
        case 0:
        case 1:
          keys.push_back(CharKey(static_cast<char>('a' + pick(26))));
          break;
        case 2:
          keys.push_back(CharKey(static_cast<char>('A' + pick(26))));
          break;
        case 3:
          keys.push_back(CharKey(static_cast<char>('0' + pick(10))));
          break;
        case 4:
        case 5:
          keys.push_back(CharKey(pick(2) ? ' ' : '\r'));
          break;
        case 6:
          keys.push_back(ExtendedKey(static_cast<uint8_t>(scan::kF1 + pick(10))));
          break;
        default: {
          KeyPress ctrl_s;  // the sound toggle
          ctrl_s.code = "\x13";
          ctrl_s.scan = scan::kS;
          ctrl_s.shift = shift_state::kCtrl;
          keys.push_back(ctrl_s);
        }
      }
    }
    keys.push_back(CharKey('\x1b'));
  };

  int rounds_planned = 0;
  int rounds_done = 0;
  Snapshot early, late;
  bool finished = false;
  // Feeds one key whenever the game sits in a key wait with none left; keeps the real
  // run free of timing guesses.
  platform.should_stop = [&] {
    if (!machine.waiting_for_key() || machine.keyboard.HasKey()) return false;
    if (keys.empty()) {
      if (rounds_planned > 0) ++rounds_done;
      if (rounds_done == kEarly) early = {PeakRssKb(), HeapInUse(), probe.deepest};
      if (rounds_done == kRounds) {
        late = {PeakRssKb(), HeapInUse(), probe.deepest};
        finished = true;
        return true;
      }
      plan_round();
      ++rounds_planned;
    }
    platform.PressAt(platform.NowMicros(), keys.front());
    keys.pop_front();
    return false;
  };
  const int status = RunGame(machine);
  machine.SetObserver(nullptr);
  ASSERT_TRUE(finished) << "the game ended after " << rounds_done << " rounds with status " << status;

  std::printf(
      "soak: %d rounds, %.0f virtual seconds; peak RSS %ld kB after %d rounds, %ld kB after %d; "
      "heap in use %zu bytes after %d, %zu after %d; stack %td bytes deeper at the end\n",
      kRounds, platform.NowMicros() / 1e6, early.peak_rss_kb, kEarly, late.peak_rss_kb, kRounds, early.heap,
      kEarly, late.heap, kRounds, static_cast<ptrdiff_t>(early.deepest - late.deepest));
  EXPECT_EQ(late.deepest, early.deepest)
      << "the stack grew by " << (early.deepest - late.deepest) << " bytes";
  if (kResidentSetMeansLeak) {
    EXPECT_LE(late.peak_rss_kb - early.peak_rss_kb, 256) << "peak memory grew";
  }
  EXPECT_LE(late.heap, early.heap + 4096) << "the heap grew";
}

}  // namespace
}  // namespace zubs
