// The comforts' rules inside the game: the keys of arrow-keys, the menu's step back, the
// keys calm-keys keeps, and the volume's amplitude (the faithful level exactly at 18).
#include <gtest/gtest.h>

#include "platform/headless/headless_platform.h"
#include "shell/shell.h"

namespace zubs {
namespace {

TEST(ArrowKeys, KeysAndTheirMoves) {
  HeadlessPlatform platform;
  Machine machine(platform);
  Globals g(machine);
  const struct {
    std::string key;
    CursorMove move;
    int letter;
  } cases[] = {
      {ExtendedKey(scan::kRight).code, CursorMove::Right, 0},
      {ExtendedKey(scan::kDown).code, CursorMove::Down, 0},
      {"\t", CursorMove::Next, 0},
      {ExtendedKey(scan::kLeft).code, CursorMove::Left, 0},
      {ExtendedKey(scan::kUp).code, CursorMove::Up, 0},
      {ExtendedKey(15).code, CursorMove::Back, 0},  // Shift+Tab
      {ExtendedKey(scan::kHome).code, CursorMove::None, 0},
      {" ", CursorMove::None, 0},
      {"q", CursorMove::None, 17},
      {"Q", CursorMove::None, 17},
      {"[", CursorMove::None, 0},
  };
  for (const auto& c : cases) {
    g.comforts.arrow_keys = false;
    EXPECT_EQ(CursorMoveOfKey(g, c.key), CursorMove::None);
    EXPECT_EQ(PickedLetter(g, c.key), 0);
    g.comforts.arrow_keys = true;
    EXPECT_EQ(CursorMoveOfKey(g, c.key), c.move);
    EXPECT_EQ(PickedLetter(g, c.key), c.letter);
  }
}

// The menu's two columns as the eye sees them: Up and Down stay in the column, Left and Right
// keep the row, each wrapping; Tab goes along Space's order.
TEST(ArrowKeys, TheMenuArrowsMoveInItsTwoColumns) {
  const struct {
    std::vector<uint8_t> arrows;  // scan codes, or '\t' for Tab
    double x;
    int y;
  } cases[] = {
      {{scan::kRight}, 160, 25},                                       // SHAPES -> KEY CHASE
      {{scan::kRight, scan::kRight}, 30, 25},                          // and back
      {{scan::kLeft}, 160, 25},                                        // across either way
      {{scan::kDown}, 30, 65},                                         // down - UP
      {{scan::kUp}, 30, 145},                                          // wraps to missing ?
      {{scan::kDown, scan::kDown, scan::kDown, scan::kDown}, 30, 25},  // round the left column
      {{scan::kRight, scan::kDown, scan::kDown}, 160, 105},            // SHAPES ? in the right one
      {{scan::kRight, scan::kUp}, 160, 145},                           // wraps to MISSING ?
      {{scan::kDown, scan::kDown, scan::kRight}, 160, 105},            // shapes ? -> SHAPES ?
      {{scan::kUp, scan::kLeft}, 160, 145},                            // missing ? -> MISSING ?
      {{'\t', '\t', '\t', '\t'}, 160, 25},  // Tab as Space: down the left column, then on
  };
  for (const auto& c : cases) {
    HeadlessPlatform platform;
    Machine machine(platform);
    Globals g(machine);
    g.OpenDisplay(false);
    g.comforts.arrow_keys = true;
    g.MenuChoice = 1;
    int64_t at = 100'000;
    for (const uint8_t k : c.arrows) {
      platform.PressAt(at, k == '\t' ? CharKey('\t') : ExtendedKey(k));
      at += 10'000;
    }
    platform.should_stop = [&machine] { return machine.waiting_for_key(); };
    EXPECT_THROW(ShowMenu(g), ProgramExit);
    EXPECT_EQ(std::make_pair(g.CursorX, static_cast<int>(g.CursorY)), std::make_pair(c.x, c.y))
        << "after " << c.arrows.size() << " keys";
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
