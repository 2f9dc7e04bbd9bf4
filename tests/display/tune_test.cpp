// Tune strings: note frequencies, lengths and articulation, the game's three tunes entry by
// entry, the player state that carries over between tunes, and malformed commands.
#include <gtest/gtest.h>

#include <cmath>
#include <numeric>
#include <string>
#include <vector>

#include "display/tune.h"
#include "tune_strings.h"

namespace zubs {
namespace {

using testing::kRight;
using testing::kTitle;
using testing::kWrong;

uint64_t TotalUnits(const std::vector<Tone>& tones) {
  return std::accumulate(tones.begin(), tones.end(), uint64_t{0},
                         [](uint64_t sum, const Tone& t) { return sum + t.units; });
}

std::vector<int> SoundingFrequencies(const std::vector<Tone>& tones) {
  std::vector<int> f;
  for (const Tone& t : tones)
    if (t.frequency != 0) f.push_back(t.frequency);
  return f;
}

std::vector<Tone> Parse(const std::string& text, PlayerState& state, Error expected = Error::None) {
  std::vector<Tone> out;
  EXPECT_EQ(ParseTune(text, state, out), expected) << text;
  return out;
}

std::vector<Tone> Parse(const std::string& text) {
  PlayerState state;
  return Parse(text, state);
}

TEST(NoteFrequency, TheGamesNotesAndTheEndsOfTheRange) {
  const std::vector<std::pair<int, int>> cases = {
      {31, 370}, {32, 392}, {33, 415}, {35, 466}, {37, 523}, {38, 554}, {39, 587},  {41, 659},
      {42, 699},  // 5588 / 8 = 698.5: a half rounds up
      {44, 784}, {46, 880}, {34, 440}, {1, 65},   {12, 123}, {13, 131}, {73, 4186}, {84, 7902}};
  for (const auto& [n, hz] : cases) EXPECT_EQ(NoteFrequency(n), hz) << "N" << n;
}

TEST(NoteFrequency, EveryNoteIsItsEqualTemperedSemitoneAndOutOfRangeIsSilent) {
  // A wrong octave or a table entry off by one is out by a semitone or more, far past this.
  for (int n = 1; n <= 84; ++n) {
    const double ideal = 440.0 * std::pow(2.0, (n - 34) / 12.0);
    EXPECT_NEAR(NoteFrequency(n), ideal, 1.0) << "N" << n;
  }
  EXPECT_EQ(NoteFrequency(0), 0);
  EXPECT_EQ(NoteFrequency(85), 0);
  EXPECT_EQ(NoteFrequency(-3), 0);
}

TEST(ParseTune, WrongTuneIsTwoNotesOfExactlyOneSecond) {
  PlayerState state;
  const std::vector<Tone> tones = Parse(kWrong, state);
  // T100 L6: d = 160, sounding 140 at A sharp and 20 silent; L4: d = 240 -> 210 + 30.
  const std::vector<Tone> expected = {{466, 140}, {0, 20}, {392, 210}, {0, 30}};
  EXPECT_EQ(tones, expected);
  EXPECT_EQ(TotalUnits(tones), 400u);
  EXPECT_FALSE(state.background);
}

TEST(ParseTune, RightTuneIsTwentyFiveEntriesWithItsQuarterRest) {
  PlayerState state;
  const std::vector<Tone> tones = Parse(kRight, state);
  ASSERT_EQ(tones.size(), 25u);
  EXPECT_EQ(TotalUnits(tones), 1648u);  // 4.12 s
  // T130 L8: d = 92 -> 80 + 11 (a unit is lost to the two roundings); L4: d = 184 -> 161 + 23.
  EXPECT_EQ(tones[0], (Tone{370, 80}));
  EXPECT_EQ(tones[1], (Tone{0, 11}));
  EXPECT_EQ(tones[6], (Tone{554, 161}));
  EXPECT_EQ(tones[7], (Tone{0, 23}));
  EXPECT_EQ(tones[12], (Tone{0, 184}));  // P4: one silent entry of a whole quarter
  EXPECT_EQ(tones[24], (Tone{0, 23}));
  const std::vector<int> phrase = {370, 415, 466, 554, 466, 554};
  std::vector<int> both = phrase;
  both.insert(both.end(), phrase.begin(), phrase.end());
  EXPECT_EQ(SoundingFrequencies(tones), both);
  EXPECT_TRUE(state.background);
}

TEST(ParseTune, TitleTuneIsFortyTwoNotesOverTwentyPointFourOneSeconds) {
  PlayerState state;
  const std::vector<Tone> tones = Parse(kTitle, state);
  ASSERT_EQ(tones.size(), 84u);
  EXPECT_EQ(TotalUnits(tones), 8164u);
  // T70 L8: d = 171 -> 149 + 21; L16: d = 85 -> 74 + 10; L4: d = 342 -> 299 + 42.
  EXPECT_EQ(tones[0], (Tone{523, 149}));
  EXPECT_EQ(tones[1], (Tone{0, 21}));
  EXPECT_EQ(tones[12], (Tone{784, 299}));
  EXPECT_EQ(tones[13], (Tone{0, 42}));
  EXPECT_EQ(tones[22], (Tone{587, 74}));
  EXPECT_EQ(tones[23], (Tone{0, 10}));
  EXPECT_EQ(tones[82], (Tone{523, 299}));
  EXPECT_EQ(tones[83], (Tone{0, 42}));
  const std::vector<int> expected = {523, 523, 784, 784, 880, 880, 784, 699, 699, 659, 659, 587, 587, 587,
                                     587, 523, 784, 784, 699, 659, 659, 587, 784, 784, 699, 659, 659, 587,
                                     523, 523, 784, 784, 880, 880, 784, 699, 699, 659, 659, 587, 587, 523};
  EXPECT_EQ(SoundingFrequencies(tones), expected);
  EXPECT_EQ(state.tempo, 70);
  EXPECT_EQ(state.length, 4);
  EXPECT_FALSE(state.background);
}

TEST(ParseTune, StateCarriesOverFromOneTuneToTheNext) {
  PlayerState state;
  Parse(kTitle, state);
  // No tempo or length of its own: T70 and L4 from the title tune, d = 342.
  EXPECT_EQ(Parse("N34", state), (std::vector<Tone>{{440, 299}, {0, 42}}));
  Parse(kWrong, state);
  EXPECT_FALSE(state.background);
  Parse(kRight, state);
  // Nothing switches back: every later tune is background.
  Parse(kWrong, state);
  EXPECT_TRUE(state.background);
  EXPECT_EQ(state.tempo, 100);
  EXPECT_EQ(state.length, 4);
  Parse("MF", state);
  EXPECT_FALSE(state.background);
}

TEST(ParseTune, BlanksTabsAndSmallLettersMeanNothing) {
  const std::vector<Tone> plain = Parse(kWrong);
  EXPECT_EQ(Parse("mn t100 l6 n35 l4 n32"), plain);
  EXPECT_EQ(Parse("MNT100L6N35L4N32"), plain);
  EXPECT_EQ(Parse(" \tm n\tT 1 0\t0 L 6N3 5  l4n 32 \t"), plain);
  PlayerState state;
  Parse("M  b", state);
  EXPECT_TRUE(state.background);
  EXPECT_TRUE(Parse("").empty());
  EXPECT_TRUE(Parse(" \t ").empty());
}

TEST(ParseTune, ArticulationRestsAndPauses) {
  // T100 L6: d = 160.
  EXPECT_EQ(Parse("T100 L6 ML N35"), (std::vector<Tone>{{466, 160}}));
  EXPECT_EQ(Parse("T100 L6 MS N35"), (std::vector<Tone>{{466, 120}, {0, 40}}));
  EXPECT_EQ(Parse("T100 L6 MS MN N35"), (std::vector<Tone>{{466, 140}, {0, 20}}));
  // A rest takes the current length, a pause its own; both are one silent entry.
  EXPECT_EQ(Parse("T100 L6 N0 P2"), (std::vector<Tone>{{0, 160}, {0, 480}}));
  // The shortest length there is: T255 L64, d = 5 -> 4 + no silence (5 / 8 rounds to 0).
  EXPECT_EQ(Parse("T255 L64 N84 P64"), (std::vector<Tone>{{7902, 4}, {0, 5}}));
  // The longest: T32 L1, d = 3000.
  EXPECT_EQ(Parse("T32 L1 N1"), (std::vector<Tone>{{65, 2625}, {0, 375}}));
}

TEST(ParseTune, MalformedCommandsStopWithWhatCameBeforeKept) {
  const std::vector<std::string> bad = {"T31",
                                        "T256",
                                        "T",
                                        "L0",
                                        "L65",
                                        "L",
                                        "N85",
                                        "N",
                                        "N-1",
                                        "P0",
                                        "P65",
                                        "P",
                                        "M",
                                        "MX",
                                        "MN MQ",
                                        "X",
                                        "O4",
                                        "<",
                                        ">",
                                        "N34#",
                                        "N+",
                                        ";",
                                        "T99999999999999999999",
                                        "L4,"};
  for (const std::string& text : bad) {
    PlayerState state;
    Parse(text, state, Error::IllegalFunctionCall);
  }
  PlayerState state;
  const std::vector<Tone> kept = Parse("T100 L6 N35 T20 L4 N32", state, Error::IllegalFunctionCall);
  EXPECT_EQ(kept, (std::vector<Tone>{{466, 140}, {0, 20}}));
  EXPECT_EQ(state.tempo, 100);  // the bad T20 changed nothing, and L4 after it was never read
  EXPECT_EQ(state.length, 6);
}

TEST(ParseTune, AStateNoCommandCouldSetIsRefused) {
  PlayerState state;
  state.tempo = 0;
  std::vector<Tone> out;
  EXPECT_EQ(ParseTune("N34", state, out), Error::IllegalFunctionCall);
  EXPECT_TRUE(out.empty());
  state = PlayerState{};
  state.articulation = 9;
  EXPECT_EQ(ParseTune("N34", state, out), Error::IllegalFunctionCall);
}

}  // namespace
}  // namespace zubs
