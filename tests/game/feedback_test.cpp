// The try-again pause (two to three seconds by the whole-second count, never more than
// three on the monotonic clock, sleeping meanwhile) and the letter rule of typed answers.
#include <gtest/gtest.h>

#include "activities/activities.h"
#include "counting_platform.h"
#include "platform/headless/headless_platform.h"

namespace zubs {
namespace {

using testing::CountingPlatform;

struct PauseCase {
  const char* name;
  double start_seconds;  // the wall clock when the pause begins (exact binary fractions)
  int64_t expected_us;   // how long the pause lasts
};

class TryAgainPauseTest : public ::testing::TestWithParam<PauseCase> {};

TEST_P(TryAgainPauseTest, EndsOnTheThirdSecondOrAfterThreeSecondsAndSleeps) {
  const PauseCase& c = GetParam();
  CountingPlatform platform(c.start_seconds);
  Machine machine(platform);
  Globals g(machine);
  g.OpenDisplay(false);
  g.SoundOff = 1;  // the pause alone
  // A key typed during the pause neither ends it nor is lost.
  platform.PressAt(500'000, CharKey('q'));
  const int64_t before = platform.NowMicros();
  platform.waits = 0;
  ShowTryAgain(g);
  EXPECT_EQ(platform.NowMicros() - before, c.expected_us);
  EXPECT_LE(platform.waits, 6) << "the pause must sleep to each whole second, not spin";
  EXPECT_EQ(machine.ReadKey(), "q");
}

INSTANTIATE_TEST_SUITE_P(Clock, TryAgainPauseTest,
                         ::testing::Values(PauseCase{"OnTheSecond", 36000.0, 3'000'000},
                                           PauseCase{"LateInASecond", 36000.75, 2'250'000},
                                           PauseCase{"MidSecond", 36000.5, 2'500'000},
                                           // Across midnight the count falls back to 0; three seconds end it.
                                           PauseCase{"AcrossMidnight", 86398.5, 3'000'000},
                                           PauseCase{"LateInTheLastSecond", 86399.75, 3'000'000},
                                           PauseCase{"ThirdSecondIsMidnight", 86397.0, 3'000'000}),
                         [](const ::testing::TestParamInfo<PauseCase>& info) {
                           return std::string(info.param.name);
                         });

TEST(LetterFromKey, FoldsSmallLettersAndRejectsEverythingElse) {
  struct {
    int code;
    int letter;
  } const cases[] = {{'A', 1}, {'a', 1}, {'Z', 26}, {'z', 26}, {'q', 17}, {'Q', 17}, {64, 0},
                     {'[', 0}, {'`', 0}, {91, 0},   {96, 0},   {123, 0},  {'~', 0},  {'5', 0},
                     {' ', 0}, {13, 0},  {0, 0},    {19, 0},   {200, 0}};
  for (const auto& c : cases) EXPECT_EQ(LetterFromKey(c.code), c.letter) << "code " << c.code;
}

}  // namespace
}  // namespace zubs

namespace zubs {
namespace {

// A child bangs far more keys than the buffer holds while KEY CHASE shows its first letter,
// and a parent then presses Escape: every banged key that fits is answered in turn (the
// faithful rule), and the Escape, kept at the bound, ends the activity after them.
TEST(BangedKeys, AnEscapeAfterAFullBufferStillLeavesKeyChase) {
  HeadlessPlatform platform;
  Machine machine(platform);
  Globals g(machine);
  g.OpenDisplay(false);
  g.SoundOff = 1;
  platform.At(
      100'000,
      [&machine] {
        for (size_t i = 0; i < Keyboard::kBufferSize + 100; ++i) machine.OnKey(CharKey('1'));
        machine.OnKey(CharKey('\x1b'));
      },
      true);
  platform.should_stop = [&machine] { return machine.waiting_for_key(); };
  EXPECT_EQ(KeyChase(g), Place::ShowMenu);
  EXPECT_FALSE(machine.keyboard.HasKey());
}

}  // namespace
}  // namespace zubs
