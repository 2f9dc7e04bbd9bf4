// Pointer presses as the game's own keys, through the real screens on the headless backend:
// a tap on each menu entry starts that entry's activity from wherever the cursor stands; a tap
// beside the entries does nothing; a tap on a matching game's choice answers it from the
// cursor's place (exactly one choice sounds RightTune); the "Y = YES" and "N = NO" of the
// questions answer them; two quick taps act once; keys typed on the keyboard meanwhile keep
// the screen's places up to date.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "activities/activities.h"
#include "platform/headless/headless_platform.h"
#include "shell/shell.h"

namespace zubs {
namespace {

// The headless backend with a pointer: it keeps the places the game offers, and a tap at a
// virtual time becomes the presses of the place under it, as the real backends do.
class PointerPlatform : public HeadlessPlatform {
 public:
  using HeadlessPlatform::HeadlessPlatform;
  void OfferPointerTargets(const PointerTargets& targets) override { desk.Offer(targets); }
  void AttachInput(InputSink* sink) override {
    sink_ = sink;
    HeadlessPlatform::AttachInput(sink);
  }
  void TapAt(int64_t at_us, int x, int y) {
    At(
        at_us,
        [this, x, y] {
          for (const char c : desk.PressAt(x, y)) sink_->OnKey(CharKey(c));
        },
        true);
  }
  PointerDesk desk;

 private:
  InputSink* sink_ = nullptr;
};

class TuneLog : public MachineObserver {
 public:
  void OnTune(bool, std::string_view tune) override { tunes.emplace_back(tune); }
  std::vector<std::string> tunes;
};

struct Rig {
  PointerPlatform platform;
  Machine machine{platform};
  Globals g{machine};
  Rig() {
    machine.OpenGraphics(Mode::Sixteen);
    g.SoundOff = 0;
    g.MenuChoice = 1;
    // A run that waits for a key with nothing left to do is over.
    platform.should_stop = [this] { return machine.waiting_for_key(); };
  }
};

// The centre of each menu entry's text, the choice it starts and the activity.
struct Entry {
  int x, y;
  int choice;
  Place place;
};
constexpr Entry kEntries[8] = {
    {80, 35, 1, Place::Shapes},         {80, 75, 3, Place::Matching},        {80, 115, 6, Place::Matching},
    {80, 155, 7, Place::MissingLetter}, {210, 35, 2, Place::KeyChase},       {210, 75, 4, Place::Matching},
    {210, 115, 5, Place::Matching},     {210, 155, 8, Place::MissingLetter},
};

TEST(Pointer, ATapOnAMenuEntryStartsItFromWhereverTheCursorIs) {
  for (int spaces = 0; spaces < 8; spaces += 3) {
    for (const Entry& e : kEntries) {
      Rig r;
      // The keyboard moves the cursor first; the tap counts from there.
      for (int i = 0; i < spaces; ++i) r.platform.PressAt(100'000 + i * 10'000, CharKey(' '));
      r.platform.TapAt(1'000'000, e.x, e.y);
      const Place got = ShowMenu(r.g);
      EXPECT_EQ(got, e.place) << "entry at (" << e.x << "," << e.y << ") after " << spaces << " Spaces";
      EXPECT_EQ(r.g.MenuChoice, e.choice)
          << "entry at (" << e.x << "," << e.y << ") after " << spaces << " Spaces";
    }
  }
}

TEST(Pointer, ATapBesideTheMenuEntriesDoesNothing) {
  for (const auto& [x, y] :
       std::vector<std::pair<int, int>>{{160, 4}, {4, 100}, {145, 100}, {80, 55}, {300, 190}}) {
    Rig r;
    r.platform.TapAt(1'000'000, x, y);
    EXPECT_THROW(ShowMenu(r.g), ProgramExit) << "(" << x << "," << y << ")";
    EXPECT_EQ(r.g.CursorX, 30);
    EXPECT_EQ(r.g.CursorY, 25);
    EXPECT_FALSE(r.machine.keyboard.HasKey());
  }
}

TEST(Pointer, TwoQuickTapsActOnce) {
  Rig r;
  // Both land before the game has read the first one's keys: the second is dropped.
  r.platform.At(
      1'000'000,
      [&r] {
        for (const char c : r.platform.desk.PressAt(210, 115)) r.machine.OnKey(CharKey(c));
        EXPECT_TRUE(r.platform.desk.PressAt(80, 155).empty());
      },
      true);
  EXPECT_EQ(ShowMenu(r.g), Place::Matching);
  EXPECT_EQ(r.g.MenuChoice, 5);
  EXPECT_FALSE(r.machine.keyboard.HasKey());
}

TEST(Pointer, ATapOnAChoiceAnswersItAndOnlyTheRightOneSoundsTheRightTune) {
  for (const int choice : {3, 4, 5, 6}) {
    const int y = (choice == 3 || choice == 5) ? 185 : 170;
    int right = 0;
    for (const int x : {40, 153, 266}) {
      Rig r;
      TuneLog log;
      r.machine.SetObserver(&log);
      r.g.MenuChoice = static_cast<int16_t>(choice);
      r.platform.TapAt(1'000'000, x, y);
      EXPECT_THROW(MatchingGames(r.g), ProgramExit);
      ASSERT_EQ(log.tunes.size(), 1u) << "choice " << choice << ", a tap at x=" << x;
      if (log.tunes[0] == kRightTune) {
        ++right;
      } else {
        EXPECT_EQ(log.tunes[0], kWrongTune);
        // A wrong answer leaves the cursor on the place tapped.
        EXPECT_EQ(r.g.CursorX, x == 40 ? 0 : x == 153 ? 113 : 226) << "choice " << choice;
      }
    }
    EXPECT_EQ(right, 1) << "choice " << choice;
  }
}

TEST(Pointer, TheQuestionsAreAnsweredOnTheirPrompts) {
  struct Case {
    int x, y;
    bool quits;
  };
  // "Y = YES" covers x 88..143 and "N = NO" x 160..207, rows 13..15 (y 96..119).
  for (const Case& c :
       {Case{90, 105, true}, Case{140, 98, true}, Case{165, 118, false}, Case{200, 106, false}}) {
    Rig r;
    r.platform.TapAt(1'000'000, c.x, c.y);
    EXPECT_EQ(AskToQuit(r.g), c.quits ? Place::Quit : Place::ShowMenu) << c.x << "," << c.y;
  }
  for (const Case& c : {Case{100, 105, true}, Case{180, 105, false}}) {
    Rig r;
    r.platform.TapAt(1'000'000, c.x, c.y);
    AskForSound(r.g);
    EXPECT_EQ(r.g.SoundOff, c.quits ? 0 : 1) << c.x << "," << c.y;
  }
  // Between the answers nothing is typed.
  Rig r;
  r.platform.TapAt(1'000'000, 150, 105);
  EXPECT_THROW(AskToQuit(r.g), ProgramExit);
}

TEST(Pointer, ATapAnywhereIsAKeyAtPressAKeyAndNothingOnceTheScreenIsCleared) {
  {
    Rig r;
    r.platform.TapAt(1'000'000, 5, 190);
    WaitAnyKey(r.g);
    EXPECT_EQ(r.platform.NowMicros(), 1'000'000);
  }
  Rig r;
  r.machine.SetPointerTargets(AnyKeyTargets());
  r.machine.ClearScreen();
  r.platform.TapAt(1'000'000, 160, 100);
  const auto read_until_a_key = [&r] {
    while (r.machine.ReadKey().empty()) r.machine.WaitForKeyOrIdle();
  };
  EXPECT_THROW(read_until_a_key(), ProgramExit);
  EXPECT_EQ(r.platform.desk.targets().screen, PointerScreen::None);
}

}  // namespace
}  // namespace zubs
