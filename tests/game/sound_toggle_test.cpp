// The Ctrl+S traps: exactly six modifier states toggle the sound; the others are ordinary
// key presses; presses between two polls count once.
#include <gtest/gtest.h>

#include "platform/headless/headless_platform.h"
#include "shell/shell.h"

namespace zubs {
namespace {

using namespace shift_state;

struct TrapCase {
  // Becomes the test's name suffix through the generator below, so it must be unique and hold only
  // characters GoogleTest accepts there, without spaces or plus signs.
  const char* name;
  uint8_t shift;
  // Decides both expectations: true wants SoundOff at 1 and an empty keyboard queue, false wants 0
  // and the key waiting.
  bool toggles;
};

class SoundToggleTest : public ::testing::TestWithParam<TrapCase> {};

TEST_P(SoundToggleTest, OnlyTheSixDefinitionsToggle) {
  const TrapCase& c = GetParam();
  HeadlessPlatform platform;
  Machine machine(platform);
  Globals g(machine);
  InstallSoundToggle(g);
  g.SoundOff = 0;
  KeyPress press;
  // Code and scan are the same in every case, so only the shift byte can change the outcome.
  press.code = "\x13";
  press.scan = scan::kS;
  press.shift = c.shift;
  machine.OnKey(press);
  machine.PollKeyTraps();
  EXPECT_EQ(g.SoundOff, c.toggles ? 1 : 0);
  // A trapped press never reaches the game; any other is an ordinary key.
  EXPECT_EQ(machine.keyboard.HasKey(), !c.toggles);
}

// Left and right Shift count as one state, and the extra bit 16 leaves Ctrl a trap. Shift with
// just one of Caps and Num is no trap, though Shift with both is.
INSTANTIATE_TEST_SUITE_P(
    ShiftStates, SoundToggleTest,
    ::testing::Values(TrapCase{"Ctrl", kCtrl, true}, TrapCase{"CtrlLeftShift", kCtrl | kLeftShift, true},
                      TrapCase{"CtrlRightShift", kCtrl | kRightShift, true},
                      TrapCase{"CtrlCaps", kCtrl | kCapsLock, true},
                      TrapCase{"CtrlNum", kCtrl | kNumLock, true},
                      TrapCase{"CtrlCapsNum", kCtrl | kCapsLock | kNumLock, true},
                      TrapCase{"CtrlShiftCapsNum", kCtrl | kRightShift | kCapsLock | kNumLock, true},
                      TrapCase{"CtrlScrollLock", kCtrl | 16, true}, TrapCase{"CtrlAlt", kCtrl | kAlt, false},
                      TrapCase{"CtrlShiftCaps", kCtrl | kLeftShift | kCapsLock, false},
                      TrapCase{"CtrlShiftNum", kCtrl | kLeftShift | kNumLock, false},
                      TrapCase{"CtrlAltCaps", kCtrl | kAlt | kCapsLock, false}, TrapCase{"NoCtrl", 0, false},
                      TrapCase{"ShiftOnly", kLeftShift, false}),
    [](const ::testing::TestParamInfo<TrapCase>& info) { return std::string(info.param.name); });

TEST(SoundToggle, SeveralPressesBetweenTwoPollsCountOnceAndAnyOtherValueBecomesOne) {
  HeadlessPlatform platform;
  Machine machine(platform);
  Globals g(machine);
  InstallSoundToggle(g);
  g.SoundOff = 0;
  KeyPress ctrl_s;
  ctrl_s.code = "\x13";
  ctrl_s.scan = scan::kS;
  ctrl_s.shift = kCtrl;
  machine.OnKey(ctrl_s);
  // Were each press counted, SoundOff would go 0, 1, 0; the single poll must leave 1.
  machine.OnKey(ctrl_s);
  machine.PollKeyTraps();
  EXPECT_EQ(g.SoundOff, 1);
  // The first poll used up the presses, so this one must not toggle back to 0.
  machine.PollKeyTraps();
  EXPECT_EQ(g.SoundOff, 1);
  // A plain zero/nonzero flip would turn 5 into 0.
  g.SoundOff = 5;
  machine.OnKey(ctrl_s);
  machine.PollKeyTraps();
  EXPECT_EQ(g.SoundOff, 1);
}

}  // namespace
}  // namespace zubs
