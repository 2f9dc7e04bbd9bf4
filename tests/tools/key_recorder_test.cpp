// The recorder writes presses in the replay script's own syntax: every press a script can make
// comes back from its name, and a recorded file plays the same presses at the same times.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <csignal>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "script/key_recorder.h"
#include "script/replay_script.h"

namespace zubs::replay {
namespace {

// Presses are taken round two loops and compared by code, scan code and shift state. In the first,
// ParseKey makes a press, KeyName names it, and ParseKey reads that name under the same locks. In
// the second, KeyRecorder writes presses and their times to a file, and ParseScript and
// ScriptCursor give them back in order. The other tests cover presses that have no exact name and
// files that cannot be written.
bool Same(const KeyPress& a, const KeyPress& b) {
  return a.code == b.code && a.scan == b.scan && a.shift == b.shift;
}

std::string Show(const KeyPress& k) {
  std::string out;
  // As unsigned char, a byte such as 0xfe shows as 254 and not as a negative number.
  for (unsigned char c : k.code) out += std::to_string(c) + " ";
  return out + "scan " + std::to_string(k.scan) + " shift " + std::to_string(k.shift);
}

TEST(KeyName, EveryPressAScriptCanMakeComesBackFromItsName) {
  std::vector<std::string> bases;
  // 33 to 126 are the printable ASCII characters except the space, which goes by its name in the
  // next list.
  for (int c = 33; c < 127; ++c) bases.emplace_back(1, static_cast<char>(c));
  for (const char* n : {"Enter", "escape", "Space", "Backspace", "Tab", "Up", "Down", "Left", "Right", "Home",
                        "End",   "PgUp",   "PgDn",  "Ins",       "Del", "ä",  "é",    "ß",    "ф",     "€"})
    bases.emplace_back(n);
  for (int n = 1; n <= 10; ++n) bases.push_back("F" + std::to_string(n));
  int checked = 0;
  for (const char* prefix :
       {"", "shift+", "ctrl+", "alt+", "ctrl+shift+", "alt+shift+", "ctrl+alt+", "ctrl+alt+shift+"}) {
    for (const std::string& base : bases) {
      // The two low bits of locks give the four states of Caps Lock and Num Lock. The name must be
      // read back under the same state, since Caps Lock changes both the letter and the shift
      // state.
      for (int locks = 0; locks < 4; ++locks) {
        const bool caps = locks & 1, num = locks & 2;
        KeyPress made;
        std::string message;
        ASSERT_TRUE(ParseKey(prefix + base, caps, num, made, message)) << prefix << base << ": " << message;
        const std::string name = KeyName(made);
        ASSERT_FALSE(name.empty()) << prefix << base << " (" << Show(made) << ")";
        KeyPress again;
        ASSERT_TRUE(ParseKey(name, caps, num, again, message)) << name;
        EXPECT_TRUE(Same(made, again)) << prefix << base << " caps " << caps << " num " << num << " named "
                                       << name << ": " << Show(made) << " came back as " << Show(again);
        ++checked;
      }
    }
  }
  // 94 characters, 20 names and 10 function keys make 124 bases; with 8 prefixes and 4 lock states
  // that is 3968 presses. The bound catches a loop that has lost much of its list.
  EXPECT_GT(checked, 3000);
}

// A name is read back on a line of a script, where a word that starts with '#' starts a comment.
TEST(KeyName, EveryPrintableCharacterIsNamedSoThatAScriptLineReadsItBack) {
  for (int c = 32; c < 127; ++c) {
    const KeyPress press = CharKey(static_cast<char>(c));
    const std::string name = KeyName(press);
    ASSERT_FALSE(name.empty()) << c;
    std::vector<ParseError> errors;
    const Script script = ParseScript("key " + name + "\n", errors);
    ASSERT_TRUE(errors.empty()) << "key " << name << ": " << errors[0].message;
    ScriptCursor cursor(script);
    ScriptEvent e;
    ASSERT_TRUE(cursor.Next(e)) << name;
    EXPECT_TRUE(Same(e.press, press)) << name << ": " << Show(e.press);
  }
}

TEST(KeyName, APressNoNameMakesGetsTheNearestOrNone) {
  // The right Shift's bit: the same character from the same key.
  KeyPress right_shift = CharKey('A');
  // Code and scan code stay those of "A", whose own press has a different Shift bit, so the name
  // found is near and not exact.
  right_shift.shift = (right_shift.shift & ~shift_state::kLeftShift) | shift_state::kRightShift;
  EXPECT_EQ(KeyName(right_shift), "A");
  // A code from a key that has another character on a US keyboard: named by its code.
  KeyPress moved = CharKey('z');
  moved.scan = ScanCodeForChar('y');
  EXPECT_EQ(KeyName(moved), "z");
  // A code no name gives at all.
  KeyPress none;
  // The length is given because the code starts with a NUL, which would otherwise end the string
  // at once.
  none.code = std::string("\0\xfe", 2);
  none.scan = 0xfe;
  EXPECT_EQ(KeyName(none), "");
}

std::string TempPath(const char* name) {
  return (testing::TempDir() + "/") + name;
}

TEST(KeyRecorder, ARecordedFilePlaysTheSamePressesAtTheSameTimes) {
  KeyPress caps_a, ctrl_s;
  std::string message;
  ASSERT_TRUE(ParseKey("a", true, false, caps_a, message));  // typed with Caps Lock on
  ASSERT_TRUE(ParseKey("ctrl+s", false, true, ctrl_s, message));
  // The scan code keeps its default, which the recorded comment shows as scan 0.
  KeyPress odd;
  odd.code = std::string("\0\xfe", 2);
  struct Press {
    KeyPress press;
    int64_t us;
  };
  // Two presses share one time, and a gap of nearly a day is followed by a step of one
  // microsecond. Rounding the waits would shift the presses after them.
  const std::vector<Press> presses = {
      {CharKey(' '), 0},
      {ExtendedKey(scan::kF1), 1'500'000},
      {CharKey('q'), 1'500'000},
      {caps_a, 3'000'001},
      {odd, 3'100'000},
      {ctrl_s, 86'400'123'456},
      {CharKey('x'), 86'400'123'457},
  };
  const std::string path = TempPath("recorded.script");
  {
    KeyRecorder recorder;
    ASSERT_TRUE(recorder.Open(path, {"options: --start 10:00:00", "second line"}));
    for (const Press& p : presses) recorder.Record(p.press, p.us);
    EXPECT_FALSE(recorder.failed());
    // Close has to come before the file is read, as lines may still be in a buffer until then.
    EXPECT_TRUE(recorder.Close());
  }
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  // The two header lines take 28 and 14 characters and "key" takes 3, which makes 45. The first
  // press is at time 0, so no wait stands before it.
  EXPECT_EQ(text.str().substr(0, 45), "# options: --start 10:00:00\n# second line\nkey");
  EXPECT_NE(text.str().find("# a press no key name makes: code 00 fe, scan 0\n"), std::string::npos);
  std::vector<ParseError> errors;
  const Script script = ParseScript(text.str(), errors);
  ASSERT_TRUE(errors.empty()) << errors[0].message << "\n" << text.str();
  ScriptCursor cursor(script);
  for (const Press& p : presses) {
    if (Same(p.press, odd)) continue;  // kept as a comment
    ScriptEvent e;
    ASSERT_TRUE(cursor.Next(e));
    // The press left out as a comment must not take its share of the time with it: ctrl_s still
    // comes at its own microsecond.
    EXPECT_EQ(e.at_us, p.us);
    EXPECT_TRUE(Same(e.press, p.press)) << Show(p.press) << " came back as " << Show(e.press);
  }
  ScriptEvent e;
  EXPECT_FALSE(cursor.Next(e));
}

TEST(KeyRecorder, AWriteFailureIsKeptOnceAndRecordingStops) {
  KeyRecorder recorder;
  ASSERT_TRUE(recorder.Open("/dev/full", {}));
  recorder.Record(CharKey('a'), 10);
  // Opening /dev/full succeeds, so the error comes from the write, and Record shows it without
  // waiting for Close.
  EXPECT_TRUE(recorder.failed());
  EXPECT_NE(recorder.error().find("cannot write /dev/full"), std::string::npos) << recorder.error();
  const std::string first = recorder.error();
  recorder.Record(CharKey('b'), 20);
  EXPECT_EQ(recorder.error(), first);
  // Close still returns false for a failure that happened earlier, so a caller that checks only at
  // the end learns of it.
  EXPECT_FALSE(recorder.Close());

  KeyRecorder nowhere;
  EXPECT_FALSE(nowhere.Open("/nonexistent-dir/x.script", {}));
  EXPECT_NE(nowhere.error().find("cannot write /nonexistent-dir/x.script"), std::string::npos)
      << nowhere.error();
}

TEST(RecordedOptions, NameWhatTheReplayNeedsAndNothingElse) {
  // Keeping progress changes nothing a replay shows, so it is never written; practice changes
  // which letters are asked, so it is.
  const struct {
    void (*set)(Comforts&);
    const char* options;
  } cases[] = {
      {[](Comforts&) {}, "--start 10:00:00.000000"},
      {[](Comforts& c) { c.keep_progress = false; }, "--start 10:00:00.000000"},
      {[](Comforts& c) { c.practice = true; }, "--start 10:00:00.000000 --practice=on"},
      {[](Comforts& c) { c.practice = true, c.keep_progress = false, c.volume = 40; },
       "--start 10:00:00.000000 --volume=40 --practice=on"},
  };
  for (const auto& c : cases) {
    Comforts comforts;
    c.set(comforts);
    EXPECT_EQ(RecordedOptions(36000, false, comforts), c.options);
  }
}

// A disk that fills up in the middle of a line (here a file size limit, which writes what fits
// and refuses the rest, as a full disk does): the file is cut back to its last whole line, so
// it is always a beginning of the whole recording that ends on a line end, and it parses.
TEST(KeyRecorder, AFileThatFillsUpMidLineEndsOnItsLastWholeLine) {
  const std::string dir = ::testing::TempDir();
  const auto record = [](const std::string& path) {
    KeyRecorder recorder;
    const bool opened = recorder.Open(path, {"zubs recorded these presses", "options: --start 10:00:00.25"});
    for (int i = 0; opened && i < 40 && !recorder.failed(); ++i) {
      recorder.Record(CharKey(static_cast<char>('a' + i % 26)), 10'250 * (i + 1));
      if (i % 7 == 3) recorder.RecordClock(36000.0 + i * 1.015625);
    }
    return recorder.Close();
  };
  const auto read = [](const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  };
  ASSERT_TRUE(record(dir + "/whole.script"));
  const std::string whole = read(dir + "/whole.script");
  ASSERT_GT(whole.size(), 700u);

  rlimit saved{};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
  const auto old_handler = std::signal(SIGXFSZ, SIG_IGN);  // the write fails with EFBIG instead
  for (const rlim_t limit : {20, 61, 62, 100, 233, 400, 517, 700}) {
    const std::string path = dir + "/cut.script";
    std::remove(path.c_str());
    rlimit small = saved;
    small.rlim_cur = limit;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    const bool ok = record(path);
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &saved), 0);
    EXPECT_FALSE(ok) << limit;
    const std::string cut = read(path);
    EXPECT_LE(cut.size(), limit);
    EXPECT_TRUE(cut.empty() || cut.back() == '\n')
        << limit << ": ends in [" << cut.substr(cut.rfind('\n') + 1) << "]";
    EXPECT_EQ(whole.compare(0, cut.size(), cut), 0) << limit;
    // The next whole line would not have fitted: nothing whole was cut away.
    const size_t next = whole.find('\n', cut.size());
    EXPECT_GT(next + 1, limit) << limit;
    std::vector<ParseError> errors;
    ParseScript(cut, errors);
    EXPECT_TRUE(errors.empty()) << limit;
  }
  std::signal(SIGXFSZ, old_handler);
}

}  // namespace
}  // namespace zubs::replay
