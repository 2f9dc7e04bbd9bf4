// The settings file and the comforts' values: the file's text read back to the same
// comforts, the options, bad lines reported and ignored, the folder made when missing, an
// unwritable folder failing with a reason, and a write killed before its rename leaving the
// old file whole.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "settings/settings_file.h"

namespace zubs {
namespace {

namespace fs = std::filesystem;

// Exercises the comforts at three levels: single values and command-line options, settings text
// held in strings, and real files on disk. The file tests share a fixture that gives each of them
// its own temporary folder. Most of them save one set of comforts over another and then look at
// the bytes, the links and the folder's entries. Loads that might hang and saves that are killed
// midway run in a forked child, and the parent judges them by exit status or signal. AllChanged
// and a default Comforts serve as the new and old values, so a lost or reset setting shows up as a
// difference.
std::string ReadAll(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream s;
  // A file that cannot be opened comes back as an empty string, the same as an empty file.
  s << in.rdbuf();
  return s.str();
}

// Gives each test a new folder under /tmp and removes it afterwards, so the tests can count
// directory entries exactly.
class SettingsDir : public ::testing::Test {
 protected:
  void SetUp() override {
    // A writable array, because mkdtemp replaces the X's in place with the name it chose.
    char pattern[] = "/tmp/zubs-settings-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    root_ = pattern;
  }
  void TearDown() override {
    std::error_code ec;
    // One test takes away write permission on the folder, and without it the entries could not be
    // deleted. The error_code forms keep a failed cleanup from throwing.
    fs::permissions(root_, fs::perms::owner_all, ec);
    fs::remove_all(root_, ec);
  }
  fs::path root_;
};

// Comforts that differ from the defaults, with volume 73 against 18 and keep_progress off against
// on. A comfort added later has to be set here too, or the round-trip tests will not notice when
// it gets lost.
Comforts AllChanged() {
  Comforts c;
  c.bright_letters = c.quick_start = c.calm_keys = c.arrow_keys = c.sound_sign = c.practice = c.voice = true;
  c.volume = 73;
  c.keep_progress = false;
  return c;
}

TEST(Comforts, TheTableNamesEachOnceWithAFaithfulDefault) {
  const Comforts faithful;
  std::set<std::string> names;
  for (const ComfortInfo& info : ComfortTable()) {
    // The second member is false when the name was already in the set, which catches duplicates.
    EXPECT_TRUE(names.insert(info.name).second) << info.name;
    // Exactly one of the two is null: a comfort is either an on/off flag or a level. Both set or
    // both null would make the two sides equal.
    EXPECT_NE(info.flag == nullptr, info.level == nullptr) << info.name;
    EXPECT_FALSE(ComfortChanged(faithful, info)) << info.name;
    EXPECT_FALSE(std::string(info.description).empty());
    EXPECT_FALSE(std::string(info.changes).empty());
    // Each comfort's line in --help.
    EXPECT_NE(ComfortOptionsHelp().find(std::string("--") + info.name), std::string::npos);
  }
  EXPECT_EQ(faithful.volume, 18);
}

// The order of the table matters: rows below kComfortRowsSeen must be the replayed ones, and no
// row after them may be. A new comfort has to go into the right part.
TEST(Comforts, TheRowsAChildCanNoticeComeFirstAndAreReplayed) {
  for (int row = 0; row < kComfortCount; ++row)
    EXPECT_EQ(ComfortTable()[row].replayed, row < kComfortRowsSeen) << ComfortTable()[row].name;
  // keep-progress is on unless a parent switches it off, and it is not a change of the game.
  const Comforts faithful;
  EXPECT_TRUE(faithful.keep_progress);
  EXPECT_FALSE(ComfortChanged(faithful, *FindComfort("keep-progress")));
}

TEST(Comforts, Values) {
  struct Case {
    const char* name;
    const char* value;
    bool ok;
  };
  // Words are matched in lower case only, and numbers must fill the whole string and lie in 0 to
  // 100. A sign, a leading space, trailing letters or more digits than an int holds are refused.
  const Case cases[] = {
      {"calm-keys", "on", true},  {"calm-keys", "yes", true},       {"calm-keys", "true", true},
      {"calm-keys", "1", true},   {"calm-keys", "off", true},       {"calm-keys", "0", true},
      {"calm-keys", "ON", false}, {"calm-keys", "maybe", false},    {"calm-keys", "", false},
      {"volume", "0", true},      {"volume", "100", true},          {"volume", "101", false},
      {"volume", "-1", false},    {"volume", "18x", false},         {"volume", "", false},
      {"volume", " 5", false},    {"volume", "99999999999", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.name) + " = '" + c.value + "'");
    // Starting from changed values shows up a failed parse that falls back to a default: volume
    // would turn from 73 to 18 instead of staying put.
    Comforts comforts = AllChanged();
    const Comforts before = comforts;
    std::string error;
    EXPECT_EQ(SetComfortValue(comforts, *FindComfort(c.name), c.value, error), c.ok);
    if (!c.ok) {
      EXPECT_EQ(comforts, before);  // a bad value changes nothing
      // The message has to name the setting that was refused.
      EXPECT_NE(error.find(c.name), std::string::npos) << error;
    }
  }
}

// ParseComfortOption returns 1 for a comfort it took, 0 for an option that is not a comfort and -1
// for a bad one. It takes the index by reference and leaves it on the last argument used, so a
// caller's own increment reaches the next option.
TEST(Comforts, CommandLineOptions) {
  const char* argv[] = {"zubs",       "--calm-keys", "--volume", "40", "--arrow-keys=off",
                        "--volume=7", "--fullscreen"};
  const int argc = 7;
  Comforts c;
  c.arrow_keys = true;  // as if from the file: the command line overrides it
  std::string error;
  int i = 1;
  // A flag given without a value means on.
  EXPECT_EQ(ParseComfortOption(argc, const_cast<char**>(argv), i, c, error), 1);
  EXPECT_TRUE(c.calm_keys);
  i = 2;
  EXPECT_EQ(ParseComfortOption(argc, const_cast<char**>(argv), i, c, error), 1);
  EXPECT_EQ(i, 3);  // took its argument
  EXPECT_EQ(c.volume, 40);
  i = 4;
  EXPECT_EQ(ParseComfortOption(argc, const_cast<char**>(argv), i, c, error), 1);
  EXPECT_FALSE(c.arrow_keys);
  i = 5;
  EXPECT_EQ(ParseComfortOption(argc, const_cast<char**>(argv), i, c, error), 1);
  // Options apply in order, so this 7 replaces the 40 set two calls earlier.
  EXPECT_EQ(c.volume, 7);
  i = 6;
  EXPECT_EQ(ParseComfortOption(argc, const_cast<char**>(argv), i, c, error), 0);  // not a comfort

  const char* bad[] = {"zubs", "--volume=loud", "--volume"};
  i = 1;
  EXPECT_EQ(ParseComfortOption(3, const_cast<char**>(bad), i, c, error), -1);
  EXPECT_NE(error.find("volume"), std::string::npos);
  // Index 2 is the last of three arguments, so the parser must stop at argc instead of reading
  // past it.
  i = 2;
  EXPECT_EQ(ParseComfortOption(3, const_cast<char**>(bad), i, c, error), -1);  // no value left
}

TEST(SettingsText, RoundTripAndBadLines) {
  std::vector<std::string> problems;
  Comforts back;
  // The text is applied to default comforts, so a setting that SettingsText left out would keep
  // its default and fail the comparison.
  ApplySettingsText(SettingsText(AllChanged()), back, problems);
  EXPECT_TRUE(problems.empty());
  EXPECT_EQ(back, AllChanged());

  Comforts c;
  ApplySettingsText(
      "# a comment\n"
      "  calm-keys = on   # trailing comment\r\n"
      "colour = pink\n"
      "volume = 250\n"
      "just words\n"
      "\n"
      "quick-start=yes\n",
      c, problems);
  ASSERT_EQ(problems.size(), 3u);
  EXPECT_EQ(problems[0], "line 3: unknown setting 'colour'");
  EXPECT_NE(problems[1].find("line 4: bad value '250' for volume"), std::string::npos);
  EXPECT_NE(problems[2].find("line 5:"), std::string::npos);
  Comforts want;
  want.calm_keys = want.quick_start = true;
  // The refused 250 leaves volume at its default, and the good line after the bad ones still takes
  // effect.
  EXPECT_EQ(c, want);
}

TEST_F(SettingsDir, PathFollowsXdgThenHome) {
  const char* old_xdg = std::getenv("XDG_CONFIG_HOME");
  // Copied before the first setenv, since the pointer from getenv may no longer be valid once the
  // variable changes.
  const std::string saved_xdg = old_xdg ? old_xdg : "";
  setenv("XDG_CONFIG_HOME", "/x/conf", 1);
  EXPECT_EQ(SettingsFilePath(), "/x/conf/zubs/settings.ini");
  setenv("XDG_CONFIG_HOME", "relative", 1);  // not absolute: ignored, as the XDG rule says
  setenv("HOME", "/home/kid", 1);
  EXPECT_EQ(SettingsFilePath(), "/home/kid/.config/zubs/settings.ini");
  unsetenv("XDG_CONFIG_HOME");
  EXPECT_EQ(SettingsFilePath(), "/home/kid/.config/zubs/settings.ini");
  if (old_xdg) setenv("XDG_CONFIG_HOME", saved_xdg.c_str(), 1);
}

// With neither variable to go by, the path must come from the user's password database entry. The
// expected value is built from the same entry, so the test holds for whichever user runs it.
TEST_F(SettingsDir, WithoutHomeThePasswordDatabaseGivesTheHome) {
  const passwd* pw = getpwuid(getuid());
  if (!pw || !pw->pw_dir || pw->pw_dir[0] != '/') GTEST_SKIP() << "no home for this user in the database";
  const std::string want = std::string(pw->pw_dir) + "/.config/zubs/settings.ini";
  const char* old_xdg = std::getenv("XDG_CONFIG_HOME");
  const char* old_home = std::getenv("HOME");
  const std::string saved_xdg = old_xdg ? old_xdg : "", saved_home = old_home ? old_home : "";
  unsetenv("XDG_CONFIG_HOME");
  // An empty HOME must count the same as none. The cast gives both list elements one type, which a
  // bare nullptr would not.
  for (const char* home : {static_cast<const char*>(nullptr), ""}) {
    if (home) {
      setenv("HOME", home, 1);
    } else {
      unsetenv("HOME");
    }
    EXPECT_EQ(SettingsFilePath(), want) << (home ? "HOME empty" : "HOME unset");
  }
  if (old_home) setenv("HOME", saved_home.c_str(), 1);
  if (old_xdg) setenv("XDG_CONFIG_HOME", saved_xdg.c_str(), 1);
}

TEST_F(SettingsDir, SavedAndLoadedThroughMissingFolders) {
  // Neither "a" nor "zubs" exists yet, so the save has to create both levels.
  const fs::path path = root_ / "a" / "zubs" / "settings.ini";
  Comforts c;
  std::vector<std::string> problems;
  LoadSettings(path, c, problems);  // missing: every default, nothing said
  EXPECT_TRUE(problems.empty());
  EXPECT_EQ(c, Comforts{});
  std::string error;
  ASSERT_TRUE(SaveSettings(path, AllChanged(), error)) << error;
  LoadSettings(path, c, problems);
  EXPECT_TRUE(problems.empty());
  EXPECT_EQ(c, AllChanged());
  // No temporary file is left beside it.
  EXPECT_EQ(std::distance(fs::directory_iterator(path.parent_path()), fs::directory_iterator()), 1);

  // Overwrites the saved file by hand with one good and one unknown setting.
  std::ofstream(path) << "volume = 12\nloud = yes\n";
  Comforts d;
  LoadSettings(path, d, problems);
  EXPECT_EQ(d.volume, 12);
  ASSERT_EQ(problems.size(), 1u);
  EXPECT_NE(problems[0].find("unknown setting 'loud'"), std::string::npos);
  // LoadSettings adds the file's path to the problem, which the text-only function has no way to
  // know.
  EXPECT_NE(problems[0].find(path.string()), std::string::npos);
}

// The reason has to name the path that stands in the way, not just say that the save failed.
TEST_F(SettingsDir, AFolderThatCannotBeMadeFailsWithAReason) {
  // A plain file where the folder should be: refused even for root.
  std::ofstream(root_ / "zubs") << "not a folder\n";
  std::string error;
  EXPECT_FALSE(SaveSettings(root_ / "zubs" / "settings.ini", AllChanged(), error));
  EXPECT_NE(error.find((root_ / "zubs").string()), std::string::npos) << error;
}

TEST_F(SettingsDir, AnUnwritableFolderFailsWithAReasonAndKeepsTheOldFile) {
  // Permission bits do not stop root, so the save would succeed and the test would fail for no
  // good reason.
  if (geteuid() == 0) GTEST_SKIP() << "root writes anywhere (the case above stands in)";
  const fs::path path = root_ / "settings.ini";
  std::string error;
  ASSERT_TRUE(SaveSettings(path, Comforts{}, error));
  const std::string old_text = ReadAll(path);
  // Read and execute stay, so the old file can still be opened below, while creating or renaming
  // anything in the folder is refused.
  fs::permissions(root_, fs::perms::owner_read | fs::perms::owner_exec);
  EXPECT_FALSE(SaveSettings(path, AllChanged(), error));
  EXPECT_NE(error.find(root_.string()), std::string::npos) << error;
  EXPECT_EQ(ReadAll(path), old_text);
}

TEST_F(SettingsDir, AWriteKilledBeforeItsRenameLeavesTheOldFileWhole) {
  const fs::path path = root_ / "settings.ini";
  std::string error;
  ASSERT_TRUE(SaveSettings(path, Comforts{}, error));
  const std::string old_text = ReadAll(path);
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    std::string e;
    // The last argument is a callback that SaveSettings runs once the new text is written but
    // before the rename. SIGKILL cannot be caught, so no cleanup code gets to run.
    SaveSettings(path, AllChanged(), e, [] { raise(SIGKILL); });
    // Reached only if the callback did not kill the child; the parent then sees a normal exit and
    // fails. _exit skips the exit handlers and stream buffers copied from the test program.
    _exit(0);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFSIGNALED(status));
  EXPECT_EQ(WTERMSIG(status), SIGKILL);
  EXPECT_EQ(ReadAll(path), old_text);
  // The whole new text sits in the temporary file the kill left behind.
  int temps = 0;
  for (const auto& entry : fs::directory_iterator(root_)) {
    // Whatever is not the settings file itself must be the temporary.
    if (entry.path() == path) continue;
    ++temps;
    EXPECT_EQ(ReadAll(entry.path()), SettingsText(AllChanged()));
  }
  EXPECT_EQ(temps, 1);
}

// Whether LoadSettings(path) in a child gives the defaults and exactly `said` problems, each
// holding `says`, within five seconds and half a gigabyte (a file that never ends or never
// opens would otherwise stop the test run itself).
testing::AssertionResult LoadsInBounds(const fs::path& path, size_t said, const std::string& says) {
  const pid_t child = fork();
  if (child < 0) return testing::AssertionFailure() << "fork failed";
  if (child == 0) {
    // The default action of SIGALRM ends the child, even when it is blocked inside an open or a
    // read.
    alarm(5);
    // 512 << 20 is 536870912 bytes. Beyond that address space allocations fail in the child, so an
    // endless file cannot use up the machine's memory.
    const rlimit memory{512u << 20, 512u << 20};
    setrlimit(RLIMIT_AS, &memory);
    Comforts c;
    std::vector<std::string> problems;
    LoadSettings(path, c, problems);
    // Both parts matter: a refused file must leave the comforts untouched and must also be
    // reported.
    bool ok = c == Comforts{} && problems.size() == said;
    for (const std::string& p : problems)
      ok = ok && p.find(says) != std::string::npos && p.find('\n') == p.npos;
    if (!ok)
      for (const std::string& p : problems) std::fprintf(stderr, "  said: %s\n", p.c_str());
    // The exit status is all that reaches the parent, since the child's vector is lost with it;
    // the problems go to stderr for that reason.
    _exit(ok ? 0 : 1);
  }
  int status = 0;
  waitpid(child, &status, 0);
  // Checked first, because the exit status means something only for a child that exited normally.
  if (WIFSIGNALED(status))
    return testing::AssertionFailure() << "the load was killed by signal " << WTERMSIG(status)
                                       << (WTERMSIG(status) == SIGALRM ? " (it blocked)" : "");
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
    return testing::AssertionFailure()
           << "not the defaults with " << said << " problem(s) saying '" << says << "'";
  return testing::AssertionSuccess();
}

// Devices, pipes, folders and oversized files must each give one problem and the defaults, without
// blocking or reading on and on.
TEST_F(SettingsDir, OnlyAPlainFileOfASaneSizeIsRead) {
  const fs::path big = root_ / "big.ini";
  {
    std::ofstream out(big, std::ios::binary);
    // The content passes the limit by 16 bytes: 15 for the first line and 1 for the last newline.
    // The valid calm-keys line comes first, so a loader that read only up to the limit would turn
    // it on and fail the check for defaults.
    out << "calm-keys = on\n" << std::string(kLargestSettingsFile, '#') << "\n";
  }
  const fs::path fifo = root_ / "fifo";
  // Opening a pipe for reading normally blocks until a writer comes, and none does here.
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  fs::create_directory(root_ / "folder");
  struct Case {
    const char* name;
    fs::path target;  // what settings.ini is a link to
    const char* says;
  };
  const Case cases[] = {
      {"an endless stream", "/dev/zero", "not a plain file"},
      {"a pipe nobody writes", fifo, "not a plain file"},
      {"a folder", root_ / "folder", "not a plain file"},
      {"a terminal", "/dev/tty", "not a plain file"},
      {"a file past 64 KB", big, "larger than 64 KB"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path path = root_ / "settings.ini";
    // Removes the link of the previous case, not its target; in the first case there is nothing to
    // remove, which is no error.
    fs::remove(path);
    fs::create_symlink(c.target, path);
    EXPECT_TRUE(LoadsInBounds(path, 1, c.says));
  }
  // The same, read from its own place rather than through a link.
  EXPECT_TRUE(LoadsInBounds(fifo, 1, "not a plain file"));
  EXPECT_TRUE(LoadsInBounds(big, 1, "larger than 64 KB"));
  // A link to a plain file (a dotfiles folder) is read.
  std::ofstream(root_ / "real.ini") << "volume = 30\n";
  fs::remove(root_ / "settings.ini");
  fs::create_symlink(root_ / "real.ini", root_ / "settings.ini");
  Comforts c;
  std::vector<std::string> problems;
  LoadSettings(root_ / "settings.ini", c, problems);
  EXPECT_TRUE(problems.empty());
  EXPECT_EQ(c.volume, 30);
}

// Text from the file may reach a terminal, so problems show control and non-ASCII bytes as \x and
// two hex digits and double each backslash. Long text is cut and marked with dots: a whole line
// after 60 characters, a value after 40.
TEST(SettingsText, TheFilesBytesAreShownPrintableAndShort) {
  struct Case {
    std::string line;
    std::string want;  // the problem said
  };
  // The NUL row gives its length, 12, because the literal would otherwise end at its fourth byte.
  const Case cases[] = {
      {"\x1b[2Jcolour = 1", "line 1: unknown setting '\\x1b[2Jcolour'"},
      {"calm-keys = \x07on\xff", "line 1: bad value '\\x07on\\xff' for calm-keys (on or off)"},
      {"no\\equals\x1b]0;title\x07", "line 1: not 'name = value': 'no\\\\equals\\x1b]0;title\\x07'"},
      {std::string("nul\0here = 1", 12), "line 1: unknown setting 'nul\\x00here'"},
      {std::string(500, 'x'), "line 1: not 'name = value': '" + std::string(60, 'x') + "...'"},
      {"volume = " + std::string(300, '9'),
       "line 1: bad value '" + std::string(40, '9') + "...' for volume (0 to 100)"},
  };
  for (const Case& c : cases) {
    Comforts comforts;
    std::vector<std::string> problems;
    ApplySettingsText(c.line, comforts, problems);
    ASSERT_EQ(problems.size(), 1u) << c.want;
    EXPECT_EQ(problems[0], c.want);
  }
}

// Up to five bad lines are reported one by one, and the rest become a single count. Six bad lines
// give 5 + 1 entries with "1 more", and a thousand give 5 + 1 with "995 more".
TEST_F(SettingsDir, ManyBadLinesAreSaidAFewTimesThenCounted) {
  struct Case {
    int bad;
    size_t said;  // lines of problems
    const char* last;
  };
  const Case cases[] = {
      {1, 1, "line 2: unknown setting 'bad1' (ignored)"},
      {5, 5, "line 6: unknown setting 'bad5' (ignored)"},
      {6, 6, ": and 1 more bad line (ignored)"},
      {1000, 6, ": and 995 more bad lines (ignored)"},
  };
  const fs::path path = root_ / "settings.ini";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.bad);
    {
      std::ofstream out(path);
      out << "volume = 40\n";
      for (int i = 1; i <= c.bad; ++i) out << "bad" << i << " = on\n";
    }
    Comforts comforts;
    std::vector<std::string> problems;
    LoadSettings(path, comforts, problems);
    EXPECT_EQ(comforts.volume, 40);
    ASSERT_EQ(problems.size(), c.said);
    // A problem with a line number follows the path after a space, while the closing count begins
    // with a colon that joins the path directly.
    EXPECT_EQ(problems.back(), path.string() + (c.last[0] == ':' ? "" : " ") + c.last);
  }
  // A megabyte of noise is one line, however many of its bytes are newlines or escapes.
  std::string noise(1 << 20, '\0');
  uint32_t x = 12345;
  // A generator with a fixed seed, so each run writes the same bytes. The unsigned multiplication
  // wraps by definition, and the shift keeps the top 8 bits.
  for (char& ch : noise) ch = static_cast<char>((x = x * 1103515245u + 12345u) >> 24);
  std::ofstream(path, std::ios::binary) << noise;
  Comforts comforts;
  std::vector<std::string> problems;
  LoadSettings(path, comforts, problems);
  ASSERT_EQ(problems.size(), 1u);
  // The bound covers the path as well, so none of the noise can swell the message.
  EXPECT_LT(problems[0].size(), 200u);
}

// UpdatedSettingsText edits the old text instead of writing it anew. It changes just the value on
// the last valid line of a setting that differs. A setting with no valid line is appended under
// its description, and one that is at its default is not added.
TEST(SettingsText, ASaveKeepsTheLinesTheGameDoesNotOwn) {
  Comforts calm;
  calm.calm_keys = true;
  Comforts loud;
  loud.volume = 60;
  struct Case {
    const char* name;
    std::string old;
    Comforts save;
    std::string want;
  };
  // In the row with three volume lines, 5 and the unreadable "loud" stay, and only the 7 becomes
  // 60. Where "loud" stands alone, the missing final newline is supplied first, then a blank line,
  // the description and the new value.
  const Case cases[] = {
      {"a comfort's value changed in place, its comment and spacing kept",
       "# mine\n  calm-keys   =  off   # for Ann\nsparkles = on\n", calm,
       "# mine\n  calm-keys   =  on   # for Ann\nsparkles = on\n"},
      {"CRLF lines and a last line without its newline",
       "volume = 18\r\nbright-letters = no\r\ncolour = pink", loud,
       "volume = 60\r\nbright-letters = no\r\ncolour = pink"},
      {"a bad value is left, and the good line after it changed",
       "volume = 5\nvolume = loud\nvolume = 7 # last\n", loud,
       "volume = 5\nvolume = loud\nvolume = 60 # last\n"},
      {"a bad value alone is left, and the new line added at the end", "volume = loud\n# end", loud,
       "volume = loud\n# end\n\n# " + std::string(FindComfort("volume")->description) + "\nvolume = 60\n"},
      {"a value spelled another way that still holds is left", "calm-keys = yes\nquick-start = 0\n", calm,
       "calm-keys = yes\nquick-start = 0\n"},
      {"nothing changed, nothing written differently", "\x01\xff junk\n\n   \nvolume=18\n", Comforts{},
       "\x01\xff junk\n\n   \nvolume=18\n"},
      {"an empty file", "", calm,
       "# " + std::string(FindComfort("calm-keys")->description) + "\ncalm-keys = on\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(UpdatedSettingsText(c.old, c.save), c.want);
  }
}

TEST_F(SettingsDir, ASaveOnThePageKeepsTheFilesForeignLines) {
  const fs::path path = root_ / "settings.ini";
  // The bad volume line must survive too: the saved volume is the default 18, so nothing needs to
  // be written for it.
  const std::string old =
      "# set up for Ann\nsparkles = on\ncalm-keys = off  # she bangs keys\nvolume = loud\n";
  std::ofstream(path) << old;
  // Set outright, so the expected mode does not depend on the umask. A save that put a new file in
  // place with a narrower mode would fail the last check.
  fs::permissions(
      path, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read | fs::perms::others_read);
  Comforts c;
  c.calm_keys = true;
  std::string error;
  ASSERT_TRUE(SaveSettings(path, c, error)) << error;
  EXPECT_EQ(ReadAll(path),
            "# set up for Ann\nsparkles = on\ncalm-keys = on  # she bangs keys\nvolume = loud\n");
  EXPECT_EQ(fs::status(path).permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read | fs::perms::others_read);
}

TEST_F(SettingsDir, ASaveThroughALinkReplacesTheLinkedFile) {
  struct Case {
    const char* name;
    // A relative target counts from the folder that holds the link, so two steps up from
    // config/zubs lead to the test's root.
    std::string link;  // what config/zubs/settings.ini points to
    bool exists;       // whether the linked file is there yet
  };
  const Case cases[] = {
      {"an absolute link", (root_ / "dotfiles" / "zubs.ini").string(), true},
      {"a relative link", "../../dotfiles/zubs.ini", true},
      {"a link to a file not made yet", "../../dotfiles/zubs.ini", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Both folders are built anew for each case, since the entry counts at the end allow no
    // leftovers.
    fs::remove_all(root_ / "dotfiles");
    fs::remove_all(root_ / "config");
    fs::create_directories(root_ / "dotfiles");
    fs::create_directories(root_ / "config" / "zubs");
    const fs::path real = root_ / "dotfiles" / "zubs.ini", link = root_ / "config" / "zubs" / "settings.ini";
    if (c.exists) std::ofstream(real) << "# mine\nvolume = 30\n";
    fs::create_symlink(c.link, link);
    Comforts comforts;
    // The same volume as in the existing file, so that line already holds and only quick-start has
    // to be added. Where the file is missing, both settings must be written.
    comforts.volume = 30;
    comforts.quick_start = true;
    std::string error;
    ASSERT_TRUE(SaveSettings(link, comforts, error)) << error;
    // Renaming the new text onto the link would turn the link into a plain file and leave the real
    // one unchanged.
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(fs::read_symlink(link), c.link);
    Comforts back;
    std::vector<std::string> problems;
    LoadSettings(real, back, problems);
    EXPECT_EQ(back, comforts);
    if (c.exists) {
      // 7 bytes for the comment line and 12 for the volume line, newlines included, make 19; what
      // the save added comes after them.
      EXPECT_EQ(ReadAll(real).substr(0, 19), "# mine\nvolume = 30\n");
    }
    // Nothing else left in either folder.
    EXPECT_EQ(std::distance(fs::directory_iterator(root_ / "dotfiles"), fs::directory_iterator()), 1);
    EXPECT_EQ(std::distance(fs::directory_iterator(root_ / "config" / "zubs"), fs::directory_iterator()), 1);
  }
}

TEST_F(SettingsDir, ASaveRemovesTheTemporariesOfKilledSavesAndNothingElse) {
  const fs::path path = root_ / "settings.ini";
  std::string error;
  ASSERT_TRUE(SaveSettings(path, Comforts{}, error));
  // Twenty saves killed before their renames: each leaves its temporary, and each clears the
  // one before it, so one is left.
  for (int i = 0; i < 20; ++i) {
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      std::string e;
      // Each child dies after its own temporary is written, so the clearing of older ones must
      // take place before the rename, not after it.
      SaveSettings(path, AllChanged(), e, [] { raise(SIGKILL); });
      _exit(0);
    }
    int status = 0;
    waitpid(child, &status, 0);
  }
  EXPECT_EQ(std::distance(fs::directory_iterator(root_), fs::directory_iterator()), 2);
  // What killed saves of before left behind.
  for (const char* name : {"settings.ini.Stale1", "settings.ini.XYZxyz", "settings.ini.000000"})
    std::ofstream(root_ / name) << "half a save\n";
  // A save still running holds its temporary; files of other names and kinds are not ours.
  const fs::path held = root_ / "settings.ini.Held01";
  std::ofstream(held) << "a save under way\n";
  // A flock belongs to this open of the file, so a save that opens the file for itself meets the
  // lock even within the same process.
  const int held_fd = open(held.c_str(), O_RDONLY);
  ASSERT_GE(held_fd, 0);
  ASSERT_EQ(flock(held_fd, LOCK_EX), 0);
  // Each name misses the pattern of a temporary in one way: three characters, seven characters, a
  // hyphen, or another file's name in front. The last two names fit, but they become a folder and
  // a link, which must be left alone as well.
  const std::vector<fs::path> others = {root_ / "settings.ini.bak",    root_ / "settings.ini.Abc1234",
                                        root_ / "settings.ini.Ab-123", root_ / "other.ini.Abc123",
                                        root_ / "settings.ini.Dir123", root_ / "settings.ini.Lnk123"};
  for (const fs::path& p : others) std::ofstream(p) << "not the game's\n";
  // The loop above made plain files of all the names; these two are now replaced by the other
  // kinds.
  fs::remove(root_ / "settings.ini.Dir123");
  fs::create_directory(root_ / "settings.ini.Dir123");
  fs::remove(root_ / "settings.ini.Lnk123");
  fs::create_symlink(root_ / "settings.ini.bak", root_ / "settings.ini.Lnk123");
  // The settings file and one leftover, three stale files, one held file and six others make 12
  // entries. The save should remove the leftover and the three stale files, which leaves 8.
  EXPECT_EQ(std::distance(fs::directory_iterator(root_), fs::directory_iterator()), 2 + 3 + 1 + 6);

  ASSERT_TRUE(SaveSettings(path, AllChanged(), error)) << error;
  std::set<std::string> left;
  for (const auto& entry : fs::directory_iterator(root_)) left.insert(entry.path().filename());
  std::set<std::string> want = {"settings.ini", "settings.ini.Held01"};
  for (const fs::path& p : others) want.insert(p.filename());
  EXPECT_EQ(left, want);
  // Updating a file of saved defaults must give the same text as writing the new comforts from
  // nothing.
  EXPECT_EQ(ReadAll(path), SettingsText(AllChanged()));
  // Closed only after the checks, because closing the descriptor gives up the lock that protects
  // the held file.
  close(held_fd);
}

}  // namespace
}  // namespace zubs
