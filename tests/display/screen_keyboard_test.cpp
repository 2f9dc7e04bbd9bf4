// The screen model's text, boxes and images, the line input's answer rules and the
// keyboard's buffer and trap matching.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "display/keyboard.h"
#include "display/line_input.h"
#include "display/machine.h"
#include "display/screen.h"
#include "platform/headless/headless_platform.h"

namespace zubs {
namespace {

// A text cell is 8 by 8 pixels here and rows and columns count from 1: row 5 covers y 32 to 39,
// and column 22 starts at x = 21 * 8 = 168. Twelve characters end before x = 264 and leave the
// cursor in column 22 + 12 = 34.
TEST(ScreenTest, PrintTextReplacesWholeCellsAndAdvances) {
  Screen s;
  s.OpenGraphics(Mode::Sixteen);
  // The painted band reaches past the text on both sides, so the checks at x = 167 and x = 264 can
  // tell whether printing spills out of its cells.
  for (int y = 32; y < 40; ++y)
    for (int x = 160; x < 280; ++x) s.SetPixel(x, y, 9);
  s.SetTextColour(14);
  s.MoveTextCursor(5, 22);
  s.PrintText("ABCDEFGHIJKL", false);
  EXPECT_EQ(s.text_row(), 5);
  EXPECT_EQ(s.text_column(), 34);
  for (int y = 32; y < 40; ++y) {
    // Colour 9 is neither the ink nor the paper, so any 9 left inside the cells would mean the
    // paper was not drawn.
    for (int x = 168; x < 264; ++x) EXPECT_NE(s.Pixel(x, y), 9) << x << "," << y;
    EXPECT_EQ(s.Pixel(167, y), 9);
    EXPECT_EQ(s.Pixel(264, y), 9);
  }
  // With true as its second argument, even an empty text ends the line.
  s.PrintText("", true);
  EXPECT_EQ(s.text_row(), 6);
  EXPECT_EQ(s.text_column(), 1);
}

TEST(ScreenTest, OpenAndClearResetThePen) {
  Screen s;
  s.OpenGraphics(Mode::Four);
  EXPECT_EQ(s.pen, (Point{160, 100}));
  EXPECT_EQ(s.current_colour, 3);
  EXPECT_EQ(s.text_colour(), 3);
  // Values unlike the ones set on opening, so that the clear has something to undo. The pen and
  // the scale go back, but the current colour stays as it was set.
  s.pen = {3, 4};
  s.draw_scale = 8;
  s.current_colour = 2;
  s.ClearScreen();
  EXPECT_EQ(s.pen, (Point{160, 100}));
  EXPECT_EQ(s.draw_scale, 0);
  EXPECT_EQ(s.current_colour, 2);
}

TEST(ScreenTest, PagesKeepTheirOwnPixelsAndTextCursor) {
  Screen s;
  // The first page number is the one drawn on and read from, the second the one shown.
  s.OpenGraphics(Mode::Sixteen, 1, 0);
  s.SetPixel(5, 5, 4);
  s.MoveTextCursor(10, 10);
  s.SelectPages(0, 0);
  EXPECT_EQ(s.Pixel(5, 5), 0);
  EXPECT_EQ(s.text_row(), 1);
  s.SelectPages(1, 0);
  EXPECT_EQ(s.Pixel(5, 5), 4);
  EXPECT_EQ(s.text_row(), 10);
}

TEST(ScreenTest, BoxesAndImages) {
  Screen s;
  s.OpenGraphics(Mode::Sixteen);
  ASSERT_EQ(s.DrawBox({10, 55}, {110, 75}, 5), Error::None);
  EXPECT_EQ(s.pen, (Point{110, 75}));
  EXPECT_EQ(s.current_colour, 5);
  ImageBlock block;
  // The corners are given bottom right first. Both are part of the image, so it measures 250 - 170
  // + 1 = 81 by 172 - 140 + 1 = 33.
  ASSERT_EQ(s.GetImage({250, 172}, {170, 140}, block), Error::None);
  EXPECT_EQ(block.width, 81);
  EXPECT_EQ(block.height, 33);
  ASSERT_EQ(s.GetImage({10, 55}, {110, 75}, block), Error::None);
  EXPECT_EQ(block.width, 101);
  std::vector<uint8_t> before(s.active_data(), s.active_data() + Screen::kPixels);
  ASSERT_EQ(s.PutImage({30, 25}, block, PutAction::ExclusiveOr), Error::None);
  // The box's own corner pixel lands here on empty screen: 0 xor 5 = 5. Placing the block a second
  // time gives 5 xor 5 = 0, which is why the whole page must then equal the copy taken before.
  EXPECT_EQ(s.Pixel(30, 25), 5);
  ASSERT_EQ(s.PutImage({30, 25}, block, PutAction::ExclusiveOr), Error::None);
  EXPECT_EQ(std::vector<uint8_t>(s.active_data(), s.active_data() + Screen::kPixels), before);
  // Removing the original box by exclusive-or, as the menu does.
  ASSERT_EQ(s.PutImage({10, 55}, block, PutAction::ExclusiveOr), Error::None);
  EXPECT_EQ(s.Pixel(10, 55), 0);
  // Placements that do not fit the screen are refused, not clipped into memory.
  EXPECT_EQ(s.PutImage({300, 25}, block, PutAction::Replace), Error::IllegalFunctionCall);
  // The negative x is refused even though the rest of the rectangle lies on the screen.
  EXPECT_EQ(s.GetImage({-1, 0}, {5, 5}, block), Error::IllegalFunctionCall);
}

TEST(LineAnswerTest, AnswerRules) {
  struct Case {
    const char* line;
    bool accepted;
    const char* answer;
  };
  // Blanks around an answer are dropped and an empty line counts as an answer. A comma is refused
  // unless it stands inside quotes, an unclosed quote runs to the end of the line, and only blanks
  // may follow a closing quote.
  const std::vector<Case> cases = {
      {" y ", true, "y"},
      {"N", true, "N"},
      {"\t n", true, "n"},
      {"", true, ""},
      {"no", true, "no"},
      {"a,b", false, ""},
      {"\"y\"", true, "y"},
      {"\"y\" ", true, "y"},
      {"\"y\"x", false, ""},
      {"\"y, n", true, "y, n"},
      {"y ,", false, ""},
      {"y,", false, ""},
      {"  yes please ", true, "yes please"},
  };
  for (const Case& c : cases) {
    std::string answer;
    EXPECT_EQ(ParseLineAnswer(c.line, answer), c.accepted) << "[" << c.line << "]";
    // For a refused line the contents of answer are left unchecked, so callers should go by the
    // return value.
    if (c.accepted) {
      EXPECT_EQ(answer, c.answer) << "[" << c.line << "]";
    }
  }
}

TEST(KeyboardTest, TypedAheadKeysAreKeptInOrderUpToTheMemoryBoundThenTheOldestPlainOneGivesWay) {
  Keyboard k;
  EXPECT_EQ(k.ReadKey(), "");
  // Far more than the PC's fifteen: every key typed ahead is answered.
  for (char c = 'a'; c < 'a' + 20; ++c) k.Press(CharKey(c));
  EXPECT_EQ(k.waiting(), 20u);
  for (char c = 'a'; c < 'a' + 20; ++c) EXPECT_EQ(k.ReadKey(), std::string(1, c));
  EXPECT_EQ(k.ReadKey(), "");
  // Past the bound (memory only) the oldest keys that are not Escape give way, so the newest
  // are kept, and every Escape among the old ones too, all in order.
  ASSERT_GE(Keyboard::kBufferSize, 1000u);
  ASSERT_LE(Keyboard::kBufferSize, 10000u);
  const auto letter = [](size_t i) { return std::string(1, static_cast<char>('a' + i % 26)); };
  k.Press(CharKey('\x1b'));
  for (size_t i = 1; i < Keyboard::kBufferSize; ++i) k.Press(CharKey(letter(i)[0]));
  k.Press(CharKey('5'));
  k.Press(ExtendedKey(scan::kUp));
  EXPECT_EQ(k.waiting(), Keyboard::kBufferSize);
  EXPECT_EQ(k.ReadKey(), "\x1b");                     // the oldest, but an Escape: kept
  for (size_t i = 3; i < Keyboard::kBufferSize; ++i)  // the letters 1 and 2 gave way
    ASSERT_EQ(k.ReadKey(), letter(i)) << i;
  EXPECT_EQ(k.ReadKey(), "5");
  EXPECT_EQ(k.ReadKey(), std::string("\0H", 2));
  EXPECT_EQ(k.ReadKey(), "");
  // An Escape typed after a full buffer of banged keys is kept, and so is each one after it.
  for (size_t i = 0; i < Keyboard::kBufferSize + 500; ++i) k.Press(CharKey('x'));
  k.Press(CharKey('\x1b'));
  EXPECT_EQ(k.waiting(), Keyboard::kBufferSize);
  while (k.waiting() > 1) ASSERT_EQ(k.ReadKey(), "x");
  EXPECT_EQ(k.ReadKey(), "\x1b");
  // A function key's text past the bound is typed whole; the oldest keys make room.
  k.SetSoftKey(1, "RUN");
  for (size_t i = 0; i + 2 < Keyboard::kBufferSize; ++i) k.Press(CharKey('x'));
  k.Press(ExtendedKey(scan::kF1));
  EXPECT_EQ(k.waiting(), Keyboard::kBufferSize);
  while (k.waiting() > 3) ASSERT_EQ(k.ReadKey(), "x");
  EXPECT_EQ(k.ReadKey(), "R");
  EXPECT_EQ(k.ReadKey(), "U");
  EXPECT_EQ(k.ReadKey(), "N");
  // Nothing but Escapes: none gives way, and the new key is the one dropped.
  for (size_t i = 0; i < Keyboard::kBufferSize; ++i) k.Press(CharKey('\x1b'));
  k.Press(CharKey('q'));
  EXPECT_EQ(k.waiting(), Keyboard::kBufferSize);
  while (k.HasKey()) ASSERT_EQ(k.ReadKey(), "\x1b");
  k.Press(ExtendedKey(scan::kUp));
  EXPECT_EQ(k.ReadKey(), std::string("\0H", 2));
}

TEST(KeyboardTest, CtrlSTrapsMatchExactStatesOnly) {
  Keyboard k;
  // The shift masks for traps 15 to 20, in that order; all six traps use the same scan code.
  const uint8_t defs[] = {4, 7, 68, 36, 100, 103};
  int toggles = 0;
  for (int n = 15; n <= 20; ++n) {
    k.DefineTrapKey(n, defs[n - 15], scan::kS);
    // All the traps share one counter, so a press that set off two of them would give 2 and fail
    // the check for 1.
    k.SetTrapHandler(n, [&] { ++toggles; });
    k.EnableKeyTrap(n);
  }
  using namespace shift_state;
  struct Case {
    uint8_t shift;
    bool matches;
  };
  const std::vector<Case> cases = {
      {kCtrl, true},
      {kCtrl | kLeftShift, true},
      {kCtrl | kRightShift, true},
      {kCtrl | kCapsLock, true},
      {kCtrl | kNumLock, true},
      {kCtrl | kCapsLock | kNumLock, true},
      {kCtrl | kLeftShift | kCapsLock | kNumLock, true},
      {kCtrl | kAlt, false},
      {kCtrl | kLeftShift | kCapsLock, false},
      {kCtrl | kRightShift | kNumLock, false},
      {kLeftShift, false},
  };
  for (const Case& c : cases) {
    KeyPress p;
    p.code = "\x13";
    p.scan = scan::kS;
    p.shift = c.shift;
    toggles = 0;
    k.Press(p);
    k.Press(p);  // a repeat before the poll counts once
    // The handlers' effect is looked for only after this poll.
    k.PollKeyTraps();
    EXPECT_EQ(toggles, c.matches ? 1 : 0) << int(c.shift);
    // A press that matches a trap is kept out of the key buffer, while one that does not match
    // stays there as ordinary input and has to be drained before the next case.
    EXPECT_EQ(k.HasKey(), !c.matches) << int(c.shift);
    while (k.HasKey()) k.ReadKey();
  }
}

TEST(KeyboardTest, SoftKeysTypeTheirTextOrTheirCode) {
  Keyboard k;
  // No text has been set for F1 yet, so it reads as its two-character code. Once a key has a text,
  // that text is read one character at a time.
  k.Press(ExtendedKey(scan::kF1));
  EXPECT_EQ(k.ReadKey(), std::string("\0;", 2));
  k.SetSoftKey(2, "RUN");
  k.Press(ExtendedKey(scan::kF1 + 1));
  EXPECT_EQ(k.ReadKey(), "R");
  EXPECT_EQ(k.ReadKey(), "U");
  EXPECT_EQ(k.ReadKey(), "N");
}

class MachineTest : public ::testing::Test {
 protected:
  // Must stay declared before m: members are built in the order of declaration, and m is built
  // from the platform.
  HeadlessPlatform platform;
  Machine m{platform};
};

TEST_F(MachineTest, ReadLineEchoesEditsAndRedoes) {
  ASSERT_TRUE(m.OpenGraphics(Mode::Sixteen));
  m.MoveTextCursor(14, 9);
  int64_t t = 1000;
  // Two lines are typed ahead, one key each 1000 microseconds. The first, "a,b", is refused for
  // its comma; in the second the backspace removes the x, leaving " y ", which is trimmed to "y".
  for (char c : std::string("a,b\r x\by \r"))
    platform.PressAt(t += 1000, c == '\b' ? CharKey('\b') : CharKey(c));
  EXPECT_EQ(ReadLine(m, "   Y = YES  N = NO  "), "y");
  // The refused line, "Redo from start" and the prompt again, then the cursor below.
  EXPECT_EQ(m.screen.text_row(), 17);
  // The prompt starts on row 14, the redo message takes row 15, the second prompt row 16, and the
  // last Enter moves to row 17.
  EXPECT_EQ(m.screen.text_column(), 1);
}

TEST_F(MachineTest, ReadKeyNeverWaits) {
  ASSERT_TRUE(m.OpenGraphics(Mode::Sixteen));
  const int64_t before = m.NowMicros();
  for (int i = 0; i < 3; ++i) EXPECT_EQ(m.ReadKey(), "");
  EXPECT_EQ(m.NowMicros(), before);
  // A key that arrives while the game sleeps between looks is there at the next look.
  platform.PressAt(before + 100000, CharKey('q'));
  m.WaitForKeyOrIdle();
  // The wait ends at the very time of the key press, not at some later polling step.
  EXPECT_EQ(m.NowMicros(), before + 100000);
  EXPECT_EQ(m.ReadKey(), "q");
}

TEST_F(MachineTest, ShownPagePlacementsArePacedOnePerFrame) {
  ASSERT_TRUE(m.OpenGraphics(Mode::Sixteen));
  ImageBlock jet;
  ASSERT_EQ(m.GetImage({170, 140}, {250, 172}, jet), Error::None);
  const int64_t before = m.NowMicros();
  for (int x = 3; x <= 236; x += 2)
    ASSERT_EQ(m.PutImage({x, 0}, jet, PutAction::Replace), Error::None);  // 117 placements
  const int64_t took = m.NowMicros() - before;
  // 117 placements in about two seconds is roughly 17 ms each, the length of one frame at about 60
  // frames a second.
  EXPECT_GT(took, 1900000);
  EXPECT_LT(took, 2100000);
  EXPECT_GE(platform.frames_presented(), 117u);  // one frame per placement
  // Onto a hidden page nothing is paced.
  m.SelectPages(1, 0);
  const int64_t hidden = m.NowMicros();
  for (int x = 3; x <= 236; x += 2) m.PutImage({x, 0}, jet, PutAction::Replace);
  EXPECT_EQ(m.NowMicros(), hidden);
}

TEST_F(MachineTest, SixteenColourProbeFailsOnAFourColourDisplay) {
  // The false makes this a display without the sixteen-colour mode. The failed attempt must leave
  // the machine able to open the four-colour one.
  HeadlessPlatform four(36000.0, false);
  Machine m4(four);
  EXPECT_FALSE(m4.OpenGraphics(Mode::Sixteen));
  EXPECT_TRUE(m4.OpenGraphics(Mode::Four));
}

TEST_F(MachineTest, RandomSequenceRestartsFromItsSeed) {
  m.SeedRandom(36000.25);
  std::vector<double> a;
  for (int i = 0; i < 50; ++i) a.push_back(m.RandomFraction());
  m.SeedRandom(36000.25);
  // Exact comparison is intended: the same seed must give the same doubles, bit for bit.
  for (int i = 0; i < 50; ++i) EXPECT_EQ(m.RandomFraction(), a[i]);
  for (double v : a) {
    EXPECT_GE(v, 0.0);
    EXPECT_LT(v, 1.0);
  }
  // A seed only a hundredth away must already change the first number.
  m.SeedRandom(36000.26);
  EXPECT_NE(m.RandomFraction(), a[0]);
}

TEST_F(MachineTest, ClockHasHundredths) {
  const double t = m.ClockSeconds();
  EXPECT_DOUBLE_EQ(t, 36000.0);
  platform.WaitUntil(1234567);
  // 1234567 microseconds is 1.234567 s, but the clock shows only 1.23 past its start; the tight
  // tolerance would catch any finer digits.
  EXPECT_NEAR(m.ClockSeconds(), 36001.23, 1e-9);
}

}  // namespace
}  // namespace zubs
