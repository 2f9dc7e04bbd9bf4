// A recorded run plays back to what the run showed: the recorder hears a headless session
// (presses, the wall clock's readings, the start to the microsecond, the options), and the
// file, played as zubs-replay plays it with no options given, shows the same random letters
// at the same moments.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/headless/headless_platform.h"
#include "png/png_writer.h"
#include "replay/script_player.h"
#include "script/key_recorder.h"
#include "script/replay_script.h"
#include "shell/game.h"

namespace zubs::replay {
namespace {

// The session: past the title (no sound), KEY CHASE with one wrong key, then the matching game
// after it, and the quit. The pages are looked at once each activity has drawn its letters.
struct TimedKey {
  int64_t us;
  char key;
};
constexpr TimedKey kSession[] = {
    {300'000, '\r'},   {800'000, '\r'},    {22'000'000, 'n'},  {22'100'000, '\r'}, {23'000'000, ' '},
    {23'010'000, ' '}, {23'020'000, ' '},  {23'030'000, ' '},  {23'040'000, '\r'}, {25'000'000, '1'},
    {25'500'000, 27},  {30'000'000, ' '},  {30'100'000, '\r'}, {34'500'000, 27},   {36'000'000, 27},
    {37'000'000, 'y'}, {37'100'000, '\r'},
};
constexpr int64_t kLooks[] = {24'500'000, 34'000'000};

// The shown pages at kLooks, and how the run ended.
struct Seen {
  std::vector<std::string> pages;
  int status = -1;
};

void LookAtTheTimes(HeadlessPlatform& platform, Machine& machine, Seen& seen) {
  for (int64_t at : kLooks)
    platform.At(
        at, [&] { seen.pages.push_back(DumpPage(machine.screen.page_data(machine.screen.visible_page()))); },
        false);
}

// The session played by hand on a machine whose clock starts at start, recorded to path.
Seen Record(const std::string& path, double start, bool four_colour, const Comforts& comforts) {
  HeadlessPlatform platform(start, !four_colour);
  Machine machine(platform);
  KeyRecorder recorder;
  std::string failure;
  EXPECT_TRUE(recorder.Attach(path, "zubs test", machine, four_colour, comforts,
                              [&failure](const std::string& e) { failure = e; }));
  for (const TimedKey& k : kSession) platform.PressAt(k.us, CharKey(k.key));
  Seen seen;
  LookAtTheTimes(platform, machine, seen);
  seen.status = RunGame(machine, comforts);
  recorder.Stop(machine);
  EXPECT_TRUE(recorder.Close());
  EXPECT_EQ(failure, "");
  return seen;
}

// A recorded file played as zubs-replay plays it: the options its header names, its presses
// and its clock readings, unless edit changes the script first.
Seen Play(const std::string& text, void (*edit)(Script&) = nullptr) {
  std::vector<ParseError> errors;
  Script script = ParseScript(text, errors);
  EXPECT_TRUE(errors.empty()) << errors[0].message;
  if (edit) edit(script);
  ReplayOptions options;
  for (size_t i = 0; i < script.options.size(); ++i) {
    std::string error;
    EXPECT_EQ(ParseReplayOption(script.options, i, options, error), 1) << error;
  }
  HeadlessPlatform platform(options.start_seconds, !options.four_colour);
  Machine machine(platform);
  ScriptPlayer player(
      script, platform, [&machine](const KeyPress& press) { machine.OnKey(press); },
      [](const std::string&) {});
  player.Start();
  Seen seen;
  LookAtTheTimes(platform, machine, seen);
  seen.status = RunGame(machine, options.comforts);
  return seen;
}

std::string ReadAll(const std::string& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

struct StartCase {
  const char* name;
  double start;  // seconds since midnight, as the backend reports the wall clock
  bool four_colour;
  Comforts comforts;
};

class RecordingTest : public ::testing::TestWithParam<StartCase> {};

TEST_P(RecordingTest, PlaysBackToTheSameLettersWithNoOptionsGiven) {
  const StartCase& c = GetParam();
  const std::string path = ::testing::TempDir() + "zubs-recording-" + c.name + ".script";
  const Seen recorded = Record(path, c.start, c.four_colour, c.comforts);
  ASSERT_EQ(recorded.pages.size(), 2u);
  EXPECT_EQ(recorded.status, 0);
  const std::string text = ReadAll(path);
  // KEY CHASE and the matching game read the clock to choose their letters, and the wrong
  // key's pause reads it until it ends.
  EXPECT_NE(text.find("\n# options: --start "), std::string::npos) << text;
  EXPECT_GE(std::count(text.begin(), text.end(), '#'), 5) << text;

  const Seen played = Play(text);
  EXPECT_EQ(played.status, 0);
  EXPECT_TRUE(played.pages == recorded.pages) << "the replay shows other letters\n" << text;

  // The start's fraction alone gives the same choices here, where the run's time is the
  // replay's (the readings are for a real machine, whose drawing takes time the replay's does not).
  const Seen by_start = Play(text, [](Script& s) { s.clock_readings.clear(); });
  EXPECT_TRUE(by_start.pages == recorded.pages) << "the start's fraction does not give the same letters";
  if (!getenv("KEEP")) std::remove(path.c_str());
}

INSTANTIATE_TEST_SUITE_P(Starts, RecordingTest,
                         ::testing::Values(StartCase{"Morning", 36000.0, false, {}},
                                           StartCase{"AHundredthBeforeTheSecond", 45296.995, false, {}},
                                           StartCase{"MicrosecondsAndBrightLetters", 45296.789012, false,
                                                     Comforts{.bright_letters = true}},
                                           StartCase{"FourColoursAcrossMidnight", 86390.123456, true,
                                                     Comforts{.calm_keys = true}}),
                         [](const ::testing::TestParamInfo<StartCase>& info) {
                           return std::string(info.param.name);
                         });

// Without its fraction the start would choose other letters: the hundredths are what counts.
TEST(Recording, AStartCutToTheWholeSecondChoosesOtherLetters) {
  const std::string path = ::testing::TempDir() + "zubs-recording-cut.script";
  const Seen recorded = Record(path, 45296.789012, false, {});
  std::string text = ReadAll(path);
  const size_t start = text.find("--start 12:34:56.789012");
  ASSERT_NE(start, std::string::npos) << text;
  text.erase(start + 16, 7);  // as "--start 12:34:56"
  const Seen cut = Play(text, [](Script& s) { s.clock_readings.clear(); });
  EXPECT_FALSE(cut.pages == recorded.pages);
  std::remove(path.c_str());
}

}  // namespace
}  // namespace zubs::replay
