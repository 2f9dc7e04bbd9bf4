// The path of a key from the keyboard to the game: a look that finds no key is a look at once
// (the menu's first pass brings MenuChoice up to date), the try-again pause runs the traps for
// each key it wakes on, and keys typed ahead are kept however many come at once.
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "counting_platform.h"
#include "platform/headless/headless_platform.h"
#include "shell/shell.h"

namespace zubs {
namespace {

using testing::CountingPlatform;

// Counts the try-again messages the game prints.
class TryAgainCounter : public MachineObserver {
 public:
  void OnText(int row, int, int, std::string_view text) override {
    if (row == 3 && text == "**** PLEASE TRY AGAIN **** ") ++messages;
  }
  int messages = 0;
};

KeyPress CtrlS() {
  KeyPress k;
  k.code = "\x13";
  k.scan = scan::kS;
  k.shift = shift_state::kCtrl;
  return k;
}

// Enter pressed a little after the menu is on view, or typed while it was drawn.
struct MenuCase {
  const char* name;
  int16_t menu_choice_before;  // 0 right after start-up, 2 after Escape from KEY CHASE
  int64_t enter_at_us;
  Place expected;
};

class MenuFirstLookTest : public ::testing::TestWithParam<MenuCase> {};

TEST_P(MenuFirstLookTest, EnterAfterTheFirstLookStartsTheChoiceUnderTheCursor) {
  const MenuCase& c = GetParam();
  HeadlessPlatform platform;
  Machine machine(platform);
  Globals g(machine);
  ASSERT_TRUE(g.OpenDisplay(false));
  g.MenuChoice = c.menu_choice_before;
  platform.PressAt(c.enter_at_us, CharKey('\r'));
  EXPECT_EQ(ShowMenu(g), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Menu, MenuFirstLookTest,
    ::testing::Values(
        // The menu is drawn in two paced frames (33 ms); its first look finds no key at once.
        MenuCase{"AfterStartUp", 0, 200'000, Place::Shapes},
        MenuCase{"AfterKeyChase", 2, 200'000, Place::Shapes},
        MenuCase{"AfterKeyChaseJustDrawn", 2, 40'000, Place::Shapes},
        // Typed while the menu was being drawn: read on the first pass, with the old choice.
        MenuCase{"TypedAheadAfterStartUp", 0, 0, Place::ShowMenu},
        MenuCase{"TypedAheadAfterKeyChase", 2, 0, Place::KeyChase}),
    [](const ::testing::TestParamInfo<MenuCase>& info) { return std::string(info.param.name); });

TEST(KeyLook, AnEmptyLookTakesNoTimeAndTheWaitBetweenLooksSleeps) {
  CountingPlatform platform;
  Machine machine(platform);
  Globals g(machine);
  ASSERT_TRUE(g.OpenDisplay(false));
  EXPECT_EQ(machine.ReadKey(), "");
  EXPECT_EQ(ReadKeyBetweenSteps(g), "");
  EXPECT_EQ(platform.NowMicros(), 0);
  EXPECT_EQ(platform.waits, 0);
  // Ten idle seconds before a key: one sleep between the two looks, until the key, no spinning.
  platform.PressAt(10'000'000, CharKey('k'));
  EXPECT_EQ(WaitForKey(g), 'k');
  EXPECT_EQ(platform.NowMicros(), 10'000'000);
  EXPECT_LE(platform.waits, 2);
  // WaitAnyKey likewise, and it takes the key it ends on.
  platform.waits = 0;
  platform.PressAt(15'000'000, ExtendedKey(scan::kUp));
  WaitAnyKey(g);
  EXPECT_EQ(platform.NowMicros(), 15'000'000);
  EXPECT_LE(platform.waits, 2);
  EXPECT_FALSE(machine.keyboard.HasKey());
}

TEST(TryAgainPause, EachCtrlSDuringThePauseTogglesOnItsOwn) {
  HeadlessPlatform platform(36000.0);
  Machine machine(platform);
  Globals g(machine);
  ASSERT_TRUE(g.OpenDisplay(false));
  InstallSoundToggle(g);
  g.SoundOff = 1;  // no tune: the pause alone, three seconds from a whole second
  platform.PressAt(500'000, CtrlS());
  platform.PressAt(1'100'000, CtrlS());
  bool off_after_first = false;
  platform.At(
      1'000'000, [&] { off_after_first = g.SoundOff == 1; }, false);
  ShowTryAgain(g);
  EXPECT_EQ(platform.NowMicros(), 3'000'000);
  // Toggled at 0.5 s (sound on) and again at 1.1 s (off again), not once at the end.
  EXPECT_FALSE(off_after_first);
  EXPECT_EQ(g.SoundOff, 1);
  machine.PollKeyTraps();
  EXPECT_EQ(g.SoundOff, 1);
}

TEST(TypeAhead, TwentyWrongKeysAtOnceInKeyChaseGiveTwentyCyclesAndEscapeIsAnswered) {
  HeadlessPlatform platform;
  Machine machine(platform);
  Globals g(machine);
  ASSERT_TRUE(g.OpenDisplay(false));
  TryAgainCounter counter;
  machine.SetObserver(&counter);
  g.SoundOff = 1;
  // A digit is wrong whatever letter is asked.
  for (int i = 0; i < 20; ++i) platform.PressAt(100'000, CharKey('5'));
  platform.PressAt(100'000, CharKey('\x1b'));
  // Twenty pauses of at most three seconds each; a lost Escape would wait here for ever.
  platform.should_stop = [&] { return platform.NowMicros() > 120'000'000; };
  Place next = Place::Quit;
  try {
    next = KeyChase(g);
  } catch (const ProgramExit&) {
  }
  machine.SetObserver(nullptr);
  EXPECT_EQ(counter.messages, 20);
  EXPECT_EQ(next, Place::ShowMenu) << "the Escape typed after the twenty keys was lost";
}

}  // namespace
}  // namespace zubs
