// An hour of virtual play in each display mode: every activity again and again, random keys
// at random moments (typed ahead into tunes, pauses and jet flights, held on auto-repeat,
// Ctrl+S in bursts). Peak memory, the heap and the stack's high-water mark must be the same
// at the end as after the first minute.
#include <gtest/gtest.h>
#include <malloc.h>
#include <pthread.h>
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <random>
#include <string>
#include <string_view>

#include <sqlite3.h>

#include <filesystem>

#include "platform/headless/headless_platform.h"
#include "platform/store/sqlite_store.h"
#include "shell/game.h"

#if defined(__SANITIZE_ADDRESS__)
#define ZUBS_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ZUBS_ASAN 1
#endif
#endif
#ifdef ZUBS_ASAN
// The sanitizer runtime's count of live heap bytes (not every compiler ships its header).
extern "C" size_t __sanitizer_get_current_allocated_bytes();
#endif

namespace zubs {
namespace {

constexpr int64_t kSecond = 1'000'000;
constexpr int64_t kHour = 3600 * kSecond;
constexpr int64_t kFirstMinute = 60 * kSecond;

#ifdef ZUBS_ASAN
// Freed blocks wait in AddressSanitizer's quarantine, so the resident set grows by design
// there; the allocator's own count of live bytes is the heap figure.
constexpr bool kResidentSetMeansLeak = false;
// Each frame carries the sanitizer's red zones, so "a frame or two deeper" is more bytes there:
// the fill's frame alone, with its queue of runs on the stack, is over 2 KB with them.
constexpr size_t kLaterPathSlack = 4096;
size_t HeapInUse() {
  return __sanitizer_get_current_allocated_bytes();
}
#else
constexpr bool kResidentSetMeansLeak = true;
constexpr size_t kLaterPathSlack = 512;
size_t HeapInUse() {
  return mallinfo2().uordblks;
}
#endif

long PeakRssKb() {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);)
    if (line.rfind("VmHWM:", 0) == 0) return std::stol(line.substr(6));
  return -1;
}

// A thread stack filled with a pattern before the thread starts: the bytes still holding
// it below the deepest frame give the high-water mark exactly, at any moment.
class PaintedStack {
 public:
#ifdef ZUBS_ASAN
  static constexpr size_t kBytes = 16 << 20;  // sanitizer frames are large
#else
  static constexpr size_t kBytes = 2 << 20;
#endif
  static constexpr uint64_t kPaint = 0xA5C3A5C3A5C3A5C3ull;

  PaintedStack() {
    base_ = static_cast<uint64_t*>(
        mmap(nullptr, kBytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0));
    if (base_ == MAP_FAILED) base_ = nullptr;
    if (!base_) return;
    for (size_t i = 0; i < kBytes / sizeof(uint64_t); ++i) base_[i] = kPaint;
    // The lowest page is a guard: running off the stack faults instead of writing past it.
    guard_ = static_cast<size_t>(sysconf(_SC_PAGESIZE));
    mprotect(base_, guard_, PROT_NONE);
  }
  ~PaintedStack() {
    if (base_) munmap(base_, kBytes);
  }
  PaintedStack(const PaintedStack&) = delete;
  PaintedStack& operator=(const PaintedStack&) = delete;

  bool ok() const {
    return base_ != nullptr;
  }

  // Bytes from the top of the stack down to the deepest byte ever written.
  __attribute__((no_sanitize("address"))) size_t HighWater() const {
    const size_t words = kBytes / sizeof(uint64_t);
    size_t i = guard_ / sizeof(uint64_t);
    while (i < words && base_[i] == kPaint) ++i;
    return (words - i) * sizeof(uint64_t);
  }

  // Runs body on a thread that has this stack, and waits for it.
  template <typename Body>
  bool Run(Body& body) {
    pthread_attr_t attr;
    pthread_attr_init(&attr);
    pthread_attr_setstack(&attr, base_, kBytes);
    pthread_t thread;
    const bool started = pthread_create(&thread, &attr, &Trampoline<Body>, &body) == 0;
    pthread_attr_destroy(&attr);
    if (started) pthread_join(thread, nullptr);
    return started;
  }

 private:
  template <typename Body>
  static void* Trampoline(void* body) {
    (*static_cast<Body*>(body))();
    return nullptr;
  }
  uint64_t* base_ = nullptr;
  size_t guard_ = 0;
};

struct Figures {
  int64_t at_us = 0;
  long peak_rss_kb = 0;
  size_t heap = 0;
  size_t stack = 0;  // the high-water mark
};

// Where the stack stands at this call: the menu's key wait must find it at the same depth
// every round, or control nests where it should continue.
// The frame address, not a local's: a sanitizer may keep locals on a stack of its own.
__attribute__((noinline)) uintptr_t StackHere() {
  return reinterpret_cast<uintptr_t>(__builtin_frame_address(0));
}

// What the game shows tells which activity each round reached and when the menu came back.
class Watcher : public MachineObserver {
 public:
  void OnText(int row, int column, int, std::string_view text) override {
    if (text == "  MENU SCREEN  ") ++menus;
    if (text == "press a letter :") seen = 1;
    if (text == "PRESS THE LETTER :") seen = 2;
    if (row == 1 && column == 2 && text == "lower") seen = 3;
    if (row == 1 && column == 2 && text == "UPPER") seen = 4;
    if (text == "PRESS CORRECT LETTER ____ ") seen = 7;
    if (text.find("THAT'S RIGHT") != std::string_view::npos) ++right;
    if (text.find("PLEASE TRY AGAIN") != std::string_view::npos) ++wrong;
  }
  void OnTune(bool, std::string_view) override { ++tunes; }
  int menus = 0;
  int seen = 0;  // the activity family whose text was seen last (5 and 6 print none)
  int right = 0, wrong = 0, tunes = 0;
};

// The menu places in the order Space visits them, by MenuChoice.
constexpr std::array<int, 8> kPlaceOfChoice = {0, 4, 1, 5, 6, 2, 3, 7};  // choice 1..8 -> place

KeyPress CtrlS(uint8_t shift) {
  KeyPress k;
  k.code = "\x13";
  k.scan = scan::kS;
  k.shift = shift;
  return k;
}

struct SoakResult {
  bool finished = false;
  int status = -1;
  std::string failure;
  Figures first, last;
  int rounds = 0;
  std::array<int, 9> entered{};  // rounds per MenuChoice
  uintptr_t menu_depth_first = 0, menu_depth_deepest = 0, menu_depth_shallowest = 0;
  uint64_t presses = 0;
  Watcher watcher;
  uint64_t frames = 0;
  // What the progress store kept: answers right, wrong (typed: KEY CHASE and the missing-letter
  // games, the ones that show the try-again message) and all; and its integrity check.
  int64_t kept_right = 0, kept_typed_wrong = 0, kept = 0;
  std::string integrity;
};

// keep_progress: the game keeps its answers in a store of its own as it plays (the desktop's
// default); the store's records are read back at the end.
void Soak(bool four_colour, uint32_t seed, const PaintedStack& stack, SoakResult& out,
          bool keep_progress = false) {
  HeadlessPlatform platform(36000.0, !four_colour);
  Machine machine(platform);
  // The game keeps its answers as it plays, as it does by default on the desktop.
  const std::filesystem::path store_dir =
      std::filesystem::temp_directory_path() /
      ("zubs-soak-" + std::to_string(getpid()) + (four_colour ? "-4" : "-16"));
  std::filesystem::remove_all(store_dir);
  const std::string store_path = (store_dir / "progress.sqlite").string();
  auto store =
      !keep_progress
          ? nullptr
          : std::make_unique<store::SqliteStore>(
                store_path, [&platform] { return int64_t{1'799'056'800'000} + platform.NowMicros() / 1000; },
                [&out](const std::string& line) {
                  if (out.failure.empty()) out.failure = "the progress store said: " + line;
                });
  machine.SetObserver(&out.watcher);
  std::mt19937 random(seed);
  auto pick = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
  int64_t at = 0;  // where the next scheduled key goes
  bool first_taken = false, last_taken = false;
  // The figures are taken at the first moment past the first minute and past the hour at
  // which the harness runs: a key press or a wait with nothing scheduled.
  auto take_figures = [&] {
    const int64_t now = platform.NowMicros();
    if (!first_taken && now >= kFirstMinute) {
      out.first = {now, PeakRssKb(), HeapInUse(), stack.HighWater()};
      first_taken = true;
      for (int c = 1; c <= 8; ++c)
        if (out.entered[c] == 0 && out.failure.empty())
          out.failure = "activity " + std::to_string(c) + " was not reached in the first minute";
    }
    if (!last_taken && now >= kHour) {
      out.last = {now, PeakRssKb(), HeapInUse(), stack.HighWater()};
      last_taken = true;
    }
  };
  auto press = [&](const KeyPress& k) {
    platform.At(
        at,
        [&machine, &take_figures, k] {
          take_figures();
          machine.OnKey(k);
        },
        true);
    ++out.presses;
  };
  // A gap before the next key: mostly a child's pace, sometimes at once, sometimes a long think.
  auto gap = [&] {
    switch (pick(6)) {
      case 0:
        return int64_t{1000} * (1 + pick(20));
      case 1:
      case 2:
        return int64_t{1000} * (100 + pick(900));
      case 3:
      case 4:
        return int64_t{1000} * (1000 + pick(3000));
      default:
        return int64_t{1000} * (4000 + pick(20000));
    }
  };
  // A few keys of the kind a child presses in an activity: never Escape. A brief turn is one
  // key soon, so that the first minute can visit every activity.
  auto random_keys = [&](bool brief) {
    const int count = brief ? 1 : 1 + pick(8);
    for (int i = 0; i < count; ++i) {
      at += brief ? 1000 * (1 + pick(500)) : gap();
      switch (pick(brief ? 10 : 13)) {
        case 0:
        case 1:
        case 2:
          press(CharKey(static_cast<char>('a' + pick(26))));
          break;
        case 3:
        case 4:
          press(CharKey(static_cast<char>('A' + pick(26)), pick(2) ? shift_state::kCapsLock : 0));
          break;
        case 5:
          press(CharKey(static_cast<char>('0' + pick(10))));
          break;
        case 6:
          press(CharKey(pick(2) ? ' ' : '\r'));
          break;
        case 7:
          press(CharKey(" \r\b\t;,./"[pick(8)]));
          break;
        case 8:
          press(ExtendedKey(static_cast<uint8_t>(scan::kF1 + pick(10))));
          break;
        case 9:
          press(ExtendedKey(pick(2) ? scan::kUp : scan::kDel, shift_state::kExtended));
          break;
        case 10: {
          // A burst of Ctrl+S in any lock state, some of them combinations that do not toggle.
          static constexpr uint8_t kShifts[] = {4, 7, 68, 36, 100, 103, 12, 38};
          const int n = 2 + pick(30);
          for (int j = 0; j < n; ++j) {
            press(CtrlS(kShifts[pick(8)]));
            at += 1000 * (1 + pick(30));
          }
          break;
        }
        case 11: {
          // Every letter once, in any order and case: the one that is asked for is among them.
          std::array<char, 26> letters;
          for (int j = 0; j < 26; ++j) letters[j] = static_cast<char>((pick(2) ? 'a' : 'A') + j);
          std::shuffle(letters.begin(), letters.end(), random);
          for (char c : letters) {
            press(CharKey(c));
            at += 1000 * (300 + pick(1500));
          }
          break;
        }
        default: {
          // A key held down: the first press, then the typematic repeats 660 ms on, 25 a second.
          const KeyPress held = CharKey(pick(3) ? static_cast<char>('a' + pick(26)) : ' ');
          press(held);
          at += 660000;
          const int repeats = 5 + pick(60);
          for (int j = 0; j < repeats; ++j) {
            press(held);
            at += 40000;
          }
        }
      }
    }
  };

  // The opening screens and the sound question, typed ahead (sound on).
  for (char c : std::string("\r\ry\r")) press(CharKey(c));

  enum class Step { StartRound, InRound } step = Step::StartRound;
  int choice = 0;
  int menus_before = 0;
  int64_t round_ends = 0;
  bool quitting = false;
  std::array<int, 8> cycle = {1, 2, 3, 4, 5, 6, 7, 8};
  platform.should_stop = [&] {
    // Steered only when the game sits in a key wait with nothing typed ahead or scheduled.
    if (!machine.waiting_for_key() || machine.keyboard.HasKey()) return false;
    const int64_t now = platform.NowMicros();
    at = now;
    take_figures();
    if (!out.failure.empty()) return true;
    if (step == Step::InRound && now < round_ends) {
      random_keys(out.rounds <= 8);
      return false;
    }
    if (step == Step::InRound) {
      // The round is over: back to the menu, which must be drawn anew.
      press(CharKey('\x1b'));
      step = Step::StartRound;
      menus_before = out.watcher.menus;
      return false;
    }
    if (out.watcher.menus == menus_before && out.rounds > 0) {
      out.failure = "the menu did not come back after Escape in round " + std::to_string(out.rounds);
      return true;
    }
    if (out.rounds > 0) {
      // The activity reached must be the one chosen (5 and 6 show no text of their own).
      const int want = choice >= 7 ? 7 : (choice == 5 || choice == 6) ? 0 : choice;
      if (out.watcher.seen != want) {
        out.failure = "round " + std::to_string(out.rounds) + " chose activity " + std::to_string(choice) +
                      " but the game showed activity " + std::to_string(out.watcher.seen);
        return true;
      }
    }
    if (quitting) {
      out.failure = "the quit question did not end the game";
      return true;
    }
    if (last_taken) {
      // Leave by the quit question, as a child would.
      for (char c : std::string("\x1by\r")) press(CharKey(c));
      quitting = true;
      return false;
    }
    const uintptr_t depth = StackHere();
    if (out.menu_depth_first == 0)
      out.menu_depth_first = out.menu_depth_deepest = out.menu_depth_shallowest = depth;
    out.menu_depth_deepest = std::min(out.menu_depth_deepest, depth);
    out.menu_depth_shallowest = std::max(out.menu_depth_shallowest, depth);
    // The next round: in the first minute every activity in turn, briefly; then all eight
    // again and again, each time in a new order, for twenty seconds to four minutes each.
    if (out.rounds >= 8 && out.rounds % 8 == 0) std::shuffle(cycle.begin(), cycle.end(), random);
    choice = cycle[out.rounds % 8];
    const int place = kPlaceOfChoice[choice - 1];
    // From the first place Space must go all the way round: an Enter on the menu's first
    // pass would start the activity played before.
    for (int i = 0; i < (place == 0 ? 8 : place); ++i) press(CharKey(' '));
    press(CharKey('\r'));
    out.watcher.seen = 0;
    ++out.rounds;
    ++out.entered[choice];
    round_ends = now + (out.rounds <= 8 ? 2 * kSecond : (20 + pick(220)) * kSecond);
    step = Step::InRound;
    return false;
  };
  out.status = RunGame(machine, Comforts{}, store.get());
  store.reset();
  if (!keep_progress) {
    out.frames = platform.frames_presented();
    machine.SetObserver(nullptr);
    out.finished = quitting && !platform.stopped_by_harness();
    return;
  }
  std::string error;
  store::ReadAnswers(
      store_path, 0,
      [&out](const progress::Answer& a) {
        ++out.kept;
        if (a.outcome == progress::Outcome::Right) ++out.kept_right;
        const bool typed = a.activity == progress::Activity::KeyChase ||
                           a.activity == progress::Activity::MissingSmall ||
                           a.activity == progress::Activity::MissingCapital;
        if (typed && a.outcome == progress::Outcome::Wrong) ++out.kept_typed_wrong;
      },
      error);
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(store_path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
    sqlite3_exec(
        db, "PRAGMA integrity_check",
        [](void* text, int, char** values, char**) {
          *static_cast<std::string*>(text) += values[0] ? values[0] : "";
          return 0;
        },
        &out.integrity, nullptr);
  }
  sqlite3_close(db);
  std::filesystem::remove_all(store_dir);
  out.frames = platform.frames_presented();
  machine.SetObserver(nullptr);
  out.finished = quitting && !platform.stopped_by_harness();
}

class LongSoak : public testing::TestWithParam<bool> {};

TEST_P(LongSoak, AnHourOfEveryActivityLeavesMemoryAndStackFlat) {
  const bool four_colour = GetParam();
  // One heap for every thread, so that the heap figure sees the game thread's blocks too.
  mallopt(M_ARENA_MAX, 1);
  PaintedStack stack;
  ASSERT_TRUE(stack.ok()) << "cannot map a thread stack";
  SoakResult r;
  auto body = [&] { Soak(four_colour, four_colour ? 4u : 16u, stack, r); };
  ASSERT_TRUE(stack.Run(body)) << "cannot start the game's thread";
  ASSERT_TRUE(r.failure.empty()) << r.failure;
  ASSERT_TRUE(r.finished) << "the game ended early, with status " << r.status << ", after " << r.rounds
                          << " rounds";
  EXPECT_EQ(r.status, 0);

  std::printf(
      "long soak (%s): %d rounds, %llu keys, %d right and %d wrong answers, %d tunes, %llu frames;\n"
      "  rounds per activity 1..8:",
      four_colour ? "four colours" : "sixteen colours", r.rounds, static_cast<unsigned long long>(r.presses),
      r.watcher.right, r.watcher.wrong, r.watcher.tunes, static_cast<unsigned long long>(r.frames));
  for (int c = 1; c <= 8; ++c) std::printf(" %d", r.entered[c]);
  std::printf("\n  the menu's key wait %s deep in every round",
              r.menu_depth_deepest == r.menu_depth_shallowest ? "equally" : "NOT equally");
  std::printf(
      "\n  at %.0f s: peak RSS %ld kB, heap %zu bytes, stack %zu bytes\n"
      "  at %.0f s: peak RSS %ld kB, heap %zu bytes, stack %zu bytes\n",
      r.first.at_us / 1e6, r.first.peak_rss_kb, r.first.heap, r.first.stack, r.last.at_us / 1e6,
      r.last.peak_rss_kb, r.last.heap, r.last.stack);
  for (int c = 1; c <= 8; ++c) EXPECT_GE(r.entered[c], 2) << "activity " << c << " was played too rarely";
  EXPECT_GT(r.watcher.right, 0);
  EXPECT_GT(r.watcher.wrong, 0);
  EXPECT_LE(r.first.at_us, 2 * kFirstMinute) << "the first figures came late";
  EXPECT_EQ(r.menu_depth_deepest, r.menu_depth_first) << "the menu's wait sat deeper in a later round";
  EXPECT_EQ(r.menu_depth_shallowest, r.menu_depth_first) << "the menu's wait sat higher in a later round";
  // A path first taken after the first minute (one particular picture, say) may reach a frame
  // or two deeper; a stack that grows with play would grow by a frame every round.
  EXPECT_LE(r.last.stack, r.first.stack + kLaterPathSlack) << "the stack went deeper after the first minute";
  EXPECT_LE(r.last.heap, r.first.heap + 4096) << "the heap grew";
  if (kResidentSetMeansLeak) {
    EXPECT_LE(r.last.peak_rss_kb - r.first.peak_rss_kb, 256) << "peak memory grew";
  }
}

// The same hour with every answer kept, as the desktop plays by default: each right answer and
// each try-again the screen showed is one record (the message stands on two rows), none lost or
// doubled, and the store is sound at the end. The heap may hold more here: the store's writer
// thread keeps freed blocks in its allocator's per-thread cache, and SQLite's page cache grows
// with the store up to its bound (128 KB).
TEST(LongSoakKeepingProgress, EveryAnswerIsOneRecordAndTheStoreIsSound) {
  mallopt(M_ARENA_MAX, 1);
  PaintedStack stack;
  ASSERT_TRUE(stack.ok()) << "cannot map a thread stack";
  SoakResult r;
  auto body = [&] { Soak(false, 16u, stack, r, true); };
  ASSERT_TRUE(stack.Run(body)) << "cannot start the game's thread";
  ASSERT_TRUE(r.failure.empty()) << r.failure;
  ASSERT_TRUE(r.finished) << "the game ended early, with status " << r.status;
  std::printf(
      "long soak keeping progress: %lld answers kept, %lld right, %lld typed wrong; integrity %s;\n"
      "  heap %zu bytes at %.0f s, %zu at %.0f s\n",
      static_cast<long long>(r.kept), static_cast<long long>(r.kept_right),
      static_cast<long long>(r.kept_typed_wrong), r.integrity.c_str(), r.first.heap, r.first.at_us / 1e6,
      r.last.heap, r.last.at_us / 1e6);
  EXPECT_EQ(r.kept_right, r.watcher.right);
  EXPECT_EQ(2 * r.kept_typed_wrong, r.watcher.wrong);
  EXPECT_GT(r.kept, r.kept_right + r.kept_typed_wrong);  // the matching games' wrong choices, SHAPES
  EXPECT_EQ(r.integrity, "ok");
  EXPECT_LE(r.last.heap, r.first.heap + 256 * 1024) << "the heap grew past the store's bounds";
}

INSTANTIATE_TEST_SUITE_P(BothModes, LongSoak, testing::Values(false, true),
                         [](const testing::TestParamInfo<bool>& info) {
                           return std::string(info.param ? "FourColours" : "SixteenColours");
                         });

}  // namespace
}  // namespace zubs
