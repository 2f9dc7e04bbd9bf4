// The comforts' rules inside the game: the keys of arrow-keys, the menu's step back, the
// keys calm-keys keeps, and the volume's amplitude (the faithful level exactly at 18).
#include <gtest/gtest.h>

#include "platform/headless/headless_platform.h"
#include "shell/shell.h"

namespace zubs {
namespace {

TEST(ArrowKeys, KeysAndTheirSteps) {
  HeadlessPlatform platform;
  Machine machine(platform);
  Globals g(machine);
  const struct {
    std::string key;
    int step;
    int letter;
  } cases[] = {
      {ExtendedKey(scan::kRight).code, 1, 0},
      {ExtendedKey(scan::kDown).code, 1, 0},
      {"\t", 1, 0},
      {ExtendedKey(scan::kLeft).code, -1, 0},
      {ExtendedKey(scan::kUp).code, -1, 0},
      {ExtendedKey(15).code, -1, 0},  // Shift+Tab
      {ExtendedKey(scan::kHome).code, 0, 0},
      {" ", 0, 0},
      {"q", 0, 17},
      {"Q", 0, 17},
      {"[", 0, 0},
  };
  for (const auto& c : cases) {
    g.comforts.arrow_keys = false;
    EXPECT_EQ(CursorStepOfKey(g, c.key), 0);
    EXPECT_EQ(PickedLetter(g, c.key), 0);
    g.comforts.arrow_keys = true;
    EXPECT_EQ(CursorStepOfKey(g, c.key), c.step);
    EXPECT_EQ(PickedLetter(g, c.key), c.letter);
  }
}

TEST(ArrowKeys, TheMenuStepBackUndoesTheStepAtEveryPlace) {
  HeadlessPlatform platform;
  Machine machine(platform);
  Globals g(machine);
  g.OpenDisplay(false);
  g.CursorX = 30;
  g.CursorY = 25;
  machine.DrawBox({0, 0}, {100, 20}, 5);
  machine.GetImage({0, 0}, {100, 20}, g.CursorImage);
  machine.ClearScreen();
  machine.PutImage({30, 25}, g.CursorImage, PutAction::ExclusiveOr);  // shown at SHAPES, as the menu does
  std::vector<std::pair<double, int>> forward;
  for (int i = 0; i < 8; ++i) {
    forward.push_back({g.CursorX, g.CursorY});
    MenuCursorStep(g);
  }
  for (int i = 7; i >= 0; --i) {
    MenuCursorStepBack(g);
    EXPECT_EQ(std::make_pair(g.CursorX, static_cast<int>(g.CursorY)), forward[i]) << i;
  }
  // Every placement was undone by its own exclusive-or: nothing is left on the page.
  MenuCursorStepBack(g);
  MenuCursorStep(g);
  int lit = 0;
  for (int y = 0; y < Screen::kHeight; ++y)
    for (int x = 0; x < Screen::kWidth; ++x) lit += machine.screen.Pixel(x, y) != 0;
  EXPECT_EQ(lit, 101 * 2 + 21 * 2 - 4);  // only the one cursor outline, at SHAPES
}

TEST(CalmKeys, OnlyEscapeSurvivesAndOnlyWithTheComfort) {
  HeadlessPlatform platform;
  Machine machine(platform);
  Globals g(machine);
  for (const char* k : {"a", "\x1b", "1", "\x1b", "z"}) machine.OnKey(CharKey(k[0]));
  machine.OnKey(ExtendedKey(scan::kUp));
  QuestionAsked(g);  // off: the faithful game keeps every key
  EXPECT_EQ(machine.keyboard.waiting(), 6u);
  g.comforts.calm_keys = true;
  QuestionAsked(g);
  EXPECT_EQ(machine.keyboard.waiting(), 2u);
  EXPECT_EQ(machine.ReadKey(), "\x1b");
  EXPECT_EQ(machine.ReadKey(), "\x1b");
  EXPECT_EQ(machine.ReadKey(), "");
}

TEST(Volume, AmplitudesAreMonotoneWithTheFaithfulLevelAt18) {
  EXPECT_EQ(Speaker::AmplitudeForVolume(kFaithfulVolume), 6000);
  EXPECT_EQ(Speaker::AmplitudeForVolume(0), 0);
  EXPECT_EQ(Speaker::AmplitudeForVolume(100), 32767);
  for (int v = 1; v <= 100; ++v)
    EXPECT_LT(Speaker::AmplitudeForVolume(v - 1), Speaker::AmplitudeForVolume(v)) << v;
  Speaker fresh;
  EXPECT_EQ(fresh.amplitude(), 6000);  // the faithful level before anyone sets a volume

  // The samples of one tone at volume 50 against the default.
  for (const int volume : {kFaithfulVolume, 50, 0}) {
    Speaker s;
    s.SetVolume(volume);
    ASSERT_TRUE(s.TryAppend(Tone{440, 40}));
    s.Start(0);
    std::vector<int16_t> out(4000);
    s.Render(out.data(), out.size(), 44100);
    int16_t peak = 0;
    for (int16_t v : out) peak = std::max<int16_t>(peak, static_cast<int16_t>(std::abs(v)));
    EXPECT_EQ(peak, Speaker::AmplitudeForVolume(volume)) << volume;
  }
}

}  // namespace
}  // namespace zubs
