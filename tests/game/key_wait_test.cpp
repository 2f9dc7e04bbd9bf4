// The key wait sleeps until a key comes, however long that is: a key or the window closing
// ends it at once, the speaker's entries and the line cursor's blink wake it on time, and
// nothing else does. How often a waiting game is looked in on (the replay harness's looks)
// changes nothing the game shows, sounds or presents.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "activities/activities.h"
#include "counting_platform.h"
#include "display/line_input.h"
#include "platform/headless/headless_platform.h"
#include "replay/script_player.h"
#include "script/replay_script.h"
#include "shell/game.h"
#include "shell/shell.h"

namespace zubs {
namespace {

using testing::CountingPlatform;

constexpr int64_t kLongUs = int64_t{600} * 1'000'000;  // ten idle minutes

// A backend whose window can be closed (the close comes as input does and wakes the wait),
// counting the sleeps of the game's key waits.
class ClosablePlatform : public HeadlessPlatform {
 public:
  void CloseAt(int64_t at_us) {
    At(
        at_us, [this] { closed_ = true; }, true);
  }
  bool QuitRequested() override { return closed_; }
  void WaitUntil(int64_t deadline_us) override {
    if (machine && machine->waiting_for_key()) ++key_waits;
    HeadlessPlatform::WaitUntil(deadline_us);
  }
  Machine* machine = nullptr;
  int key_waits = 0;

 private:
  bool closed_ = false;
};

// One of the game's loops of looks, each ending on a key.
struct LoopCase {
  const char* name;
  std::function<void(Globals&)> run;
  bool blinks;  // the line cursor blinks: a wake for each change of it, about four a second
};

void PrintTo(const LoopCase& c, std::ostream* os) {
  *os << c.name;
}

const LoopCase kLoops[] = {
    {"ActivityKey", [](Globals& g) { WaitForKey(g); }, false},
    {"AnyKeyOfTheOpeningScreens", [](Globals& g) { WaitAnyKey(g); }, false},
    {"Menu", [](Globals& g) { ShowMenu(g); }, false},
    {"LineInput", [](Globals& g) { ReadLine(g.machine, "   Y = YES  N = NO  "); }, true},
};

class KeyWaitTest : public ::testing::TestWithParam<LoopCase> {};

TEST_P(KeyWaitTest, AKeyAfterTenIdleMinutesIsAnsweredAtOnceWithoutWakingMeanwhile) {
  const LoopCase& c = GetParam();
  ClosablePlatform platform;
  Machine machine(platform);
  platform.machine = &machine;
  Globals g(machine);
  ASSERT_TRUE(g.OpenDisplay(false));
  g.SoundOff = 1;
  const int64_t key_at = kLongUs;
  // Escape leaves the menu; Enter ends a line; both are keys to the others.
  platform.PressAt(key_at, CharKey(std::string_view(c.name) == "Menu" ? '\x1b' : 'y'));
  platform.PressAt(key_at, CharKey('\r'));
  c.run(g);
  EXPECT_EQ(platform.NowMicros(), key_at) << "the key was not answered when it came";
  const int most = c.blinks ? static_cast<int>(kLongUs / 266667) + 2 : 1;
  EXPECT_LE(platform.key_waits, most) << "the wait woke without a reason";
  if (c.blinks) {
    EXPECT_GE(platform.key_waits, most - 3) << "the cursor stopped blinking";
  }
}

TEST_P(KeyWaitTest, TheWindowClosingEndsAWaitThatHasNoDeadline) {
  const LoopCase& c = GetParam();
  ClosablePlatform platform;
  Machine machine(platform);
  Globals g(machine);
  ASSERT_TRUE(g.OpenDisplay(false));
  g.SoundOff = 1;
  platform.CloseAt(kLongUs);
  // Something else scheduled later must not be what ends the wait.
  platform.PressAt(2 * kLongUs, CharKey('\r'));
  EXPECT_THROW(c.run(g), ProgramExit);
  EXPECT_EQ(platform.NowMicros(), kLongUs);
}

TEST_P(KeyWaitTest, AWaitWithNothingLeftThatCouldEndItEndsTheHeadlessRun) {
  // A lost key, in a test, ends the run instead of hanging it.
  const LoopCase& c = GetParam();
  HeadlessPlatform platform;
  Machine machine(platform);
  Globals g(machine);
  ASSERT_TRUE(g.OpenDisplay(false));
  g.SoundOff = 1;
  if (c.blinks) return;  // the blink always gives its waits an end
  platform.should_stop = [&] { return platform.NowMicros() >= kLongUs; };  // a net, should it hang
  EXPECT_THROW(c.run(g), ProgramExit);
  EXPECT_LT(platform.NowMicros(), kLongUs) << "the wait woke with nothing to wake it for";
}

INSTANTIATE_TEST_SUITE_P(Loops, KeyWaitTest, ::testing::ValuesIn(kLoops),
                         [](const ::testing::TestParamInfo<LoopCase>& info) {
                           return std::string(info.param.name);
                         });

TEST(KeyWait, ATuneInTheBackgroundWakesTheWaitAtEachEntryAndAKeyStillEndsItAtOnce) {
  CountingPlatform platform;
  Machine machine(platform);
  Globals g(machine);
  ASSERT_TRUE(g.OpenDisplay(false));
  // Each entry must start when the clock says, not when the wait happens to end.
  std::vector<int64_t> late_by;
  machine.speaker.AddStartListener(
      [&](const Speaker::Started& s) { late_by.push_back(platform.NowMicros() - s.start_us); });
  ASSERT_EQ(machine.PlayTune("MB T120 L8 N37 N39 N41 N42 N44 N46 N48"), Error::None);
  const int64_t key_at = 700'000;  // during the fifth of the seven notes (each 250 ms)
  platform.PressAt(key_at, CharKey('k'));
  EXPECT_EQ(WaitForKey(g), 'k');
  EXPECT_EQ(platform.NowMicros(), key_at);
  ASSERT_GE(late_by.size(), 3u);
  for (size_t i = 0; i < late_by.size(); ++i) EXPECT_EQ(late_by[i], 0) << "entry " << i;
}

// What the game does, with the virtual time of each: texts, modes, pages, tunes, the sounds as
// they start, every frame presented and the shown picture at each of the script's snapshots.
class Record : public MachineObserver {
 public:
  explicit Record(HeadlessPlatform& platform) : platform_(platform) {}
  void Add(const std::string& what) { lines.push_back({platform_.NowMicros(), what}); }
  void OnMode(Mode mode) override { Add("mode " + std::to_string(static_cast<int>(mode))); }
  void OnText(int row, int column, int colour, std::string_view text) override {
    Add("text " + std::to_string(row) + " " + std::to_string(column) + " " + std::to_string(colour) + " " +
        std::string(text));
  }
  void OnTune(bool foreground, std::string_view tune) override {
    Add(std::string("tune ") + (foreground ? "fg " : "bg ") + std::string(tune));
  }
  void OnPages(int active, int visible) override {
    Add("pages " + std::to_string(active) + " " + std::to_string(visible));
  }
  struct Line {
    int64_t at_us;
    std::string what;
  };
  std::vector<Line> lines;

 private:
  HeadlessPlatform& platform_;
};

class PresentCounter : public HeadlessPlatform {
 public:
  using HeadlessPlatform::HeadlessPlatform;
  void Present(const Frame& frame) override {
    HeadlessPlatform::Present(frame);
    if (record) record->Add("frame");
  }
  Record* record = nullptr;
};

// Plays a replay script to its end, as zubs-replay does, with the game's key waits looked in
// on every look_us (0: never) and gives what happened up to the script's end.
std::vector<Record::Line> Play(const replay::Script& script, const std::vector<std::string>& args,
                               int64_t look_us) {
  replay::ReplayOptions options;
  std::vector<std::string> words = script.options;
  words.insert(words.end(), args.begin(), args.end());
  for (size_t i = 0; i < words.size(); ++i) {
    std::string error;
    replay::ParseReplayOption(words, i, options, error);
  }
  PresentCounter platform(options.start_seconds, !options.four_colour);
  Machine machine(platform);
  Record record(platform);
  platform.record = &record;
  machine.SetObserver(&record);
  const int listener = machine.speaker.AddStartListener([&](const Speaker::Started& s) {
    record.Add("sound " + std::to_string(s.tone.frequency) + " " + std::to_string(s.tone.units));
  });
  replay::ScriptPlayer player(
      script, platform, [&](const KeyPress& press) { machine.OnKey(press); },
      [&](const std::string& name) {
        std::vector<uint32_t> rgb;
        int w = 0, h = 0;
        machine.RenderFrame(rgb, w, h);
        const std::string_view bytes(reinterpret_cast<const char*>(rgb.data()),
                                     rgb.size() * sizeof(uint32_t));
        record.Add("snap " + name + " " + std::to_string(std::hash<std::string_view>()(bytes)));
      });
  player.Start();
  if (look_us > 0)
    platform.wait_deadline = [&](int64_t deadline) {
      return machine.waiting_for_key() ? std::min(deadline, platform.NowMicros() + look_us) : deadline;
    };
  platform.should_stop = [&] {
    return (machine.waiting_for_key() && !machine.keyboard.HasKey()) ||
           platform.NowMicros() >= script.end_us + 60'000'000;
  };
  RunGame(machine, options.comforts);
  machine.SetObserver(nullptr);
  machine.speaker.RemoveStartListener(listener);
  std::vector<Record::Line> upto;
  for (const Record::Line& l : record.lines)
    if (l.at_us <= script.end_us) upto.push_back(l);
  return upto;
}

TEST(KeyWait, HowOftenAWaitingGameIsLookedInOnChangesNothingOfEveryReplayScript) {
  const std::filesystem::path dir = std::filesystem::path(ZUBS_SOURCE_DIR) / "tests" / "replay";
  int scripts = 0;
  for (const auto& entry : std::filesystem::directory_iterator(dir)) {
    if (entry.path().extension() != ".script") continue;
    std::ifstream in(entry.path());
    std::stringstream text;
    text << in.rdbuf();
    std::vector<std::string> args;
    std::istringstream lines(text.str());
    for (std::string line; std::getline(lines, line);) {
      if (line.rfind("# replay-args:", 0) != 0) continue;
      std::istringstream words(line.substr(14));
      for (std::string w; words >> w;) args.push_back(w);
    }
    std::vector<ParseError> errors;
    const replay::Script script = replay::ParseScript(text.str(), errors);
    ASSERT_TRUE(errors.empty()) << entry.path();
    ++scripts;
    SCOPED_TRACE(entry.path().filename().string());
    // The harness's looks, much more frequent ones, and none at all (the game's own wait).
    const std::vector<Record::Line> harness = Play(script, args, 250'000);
    ASSERT_FALSE(harness.empty());
    for (const int64_t look_us : {int64_t{7'000}, int64_t{0}}) {
      const std::vector<Record::Line> other = Play(script, args, look_us);
      ASSERT_EQ(other.size(), harness.size()) << "looks every " << look_us << " us";
      for (size_t i = 0; i < other.size(); ++i) {
        EXPECT_EQ(other[i].at_us, harness[i].at_us) << "line " << i << ": " << harness[i].what;
        ASSERT_EQ(other[i].what, harness[i].what) << "line " << i << " at " << harness[i].at_us << " us";
      }
    }
  }
  EXPECT_GE(scripts, 10);
}

}  // namespace
}  // namespace zubs
