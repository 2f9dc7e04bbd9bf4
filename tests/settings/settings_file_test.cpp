// The settings file and the comforts' values: the file's text read back to the same
// comforts, the options, bad lines reported and ignored, the folder made when missing, an
// unwritable folder failing with a reason, and a write killed before its rename leaving the
// old file whole.
#include <gtest/gtest.h>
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

std::string ReadAll(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

class SettingsDir : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/zubs-settings-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    root_ = pattern;
  }
  void TearDown() override {
    std::error_code ec;
    fs::permissions(root_, fs::perms::owner_all, ec);
    fs::remove_all(root_, ec);
  }
  fs::path root_;
};

Comforts AllChanged() {
  Comforts c;
  c.bright_letters = c.quick_start = c.calm_keys = c.arrow_keys = c.sound_sign = c.voice = true;
  c.volume = 73;
  return c;
}

TEST(Comforts, TheTableNamesEachOnceWithAFaithfulDefault) {
  const Comforts faithful;
  std::set<std::string> names;
  for (const ComfortInfo& info : ComfortTable()) {
    EXPECT_TRUE(names.insert(info.name).second) << info.name;
    EXPECT_NE(info.flag == nullptr, info.level == nullptr) << info.name;
    EXPECT_FALSE(ComfortChanged(faithful, info)) << info.name;
    EXPECT_FALSE(std::string(info.description).empty());
    EXPECT_FALSE(std::string(info.changes).empty());
    // Each comfort's line in --help.
    EXPECT_NE(ComfortOptionsHelp().find(std::string("--") + info.name), std::string::npos);
  }
  EXPECT_EQ(faithful.volume, 18);
}

TEST(Comforts, Values) {
  struct Case {
    const char* name;
    const char* value;
    bool ok;
  };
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
    Comforts comforts = AllChanged();
    const Comforts before = comforts;
    std::string error;
    EXPECT_EQ(SetComfortValue(comforts, *FindComfort(c.name), c.value, error), c.ok);
    if (!c.ok) {
      EXPECT_EQ(comforts, before);  // a bad value changes nothing
      EXPECT_NE(error.find(c.name), std::string::npos) << error;
    }
  }
}

TEST(Comforts, CommandLineOptions) {
  const char* argv[] = {"zubs",       "--calm-keys", "--volume", "40", "--arrow-keys=off",
                        "--volume=7", "--fullscreen"};
  const int argc = 7;
  Comforts c;
  c.arrow_keys = true;  // as if from the file: the command line overrides it
  std::string error;
  int i = 1;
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
  EXPECT_EQ(c.volume, 7);
  i = 6;
  EXPECT_EQ(ParseComfortOption(argc, const_cast<char**>(argv), i, c, error), 0);  // not a comfort

  const char* bad[] = {"zubs", "--volume=loud", "--volume"};
  i = 1;
  EXPECT_EQ(ParseComfortOption(3, const_cast<char**>(bad), i, c, error), -1);
  EXPECT_NE(error.find("volume"), std::string::npos);
  i = 2;
  EXPECT_EQ(ParseComfortOption(3, const_cast<char**>(bad), i, c, error), -1);  // no value left
}

TEST(SettingsText, RoundTripAndBadLines) {
  std::vector<std::string> problems;
  Comforts back;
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
  EXPECT_EQ(c, want);
}

TEST_F(SettingsDir, PathFollowsXdgThenHome) {
  const char* old_xdg = std::getenv("XDG_CONFIG_HOME");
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

TEST_F(SettingsDir, SavedAndLoadedThroughMissingFolders) {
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

  std::ofstream(path) << "volume = 12\nloud = yes\n";
  Comforts d;
  LoadSettings(path, d, problems);
  EXPECT_EQ(d.volume, 12);
  ASSERT_EQ(problems.size(), 1u);
  EXPECT_NE(problems[0].find("unknown setting 'loud'"), std::string::npos);
  EXPECT_NE(problems[0].find(path.string()), std::string::npos);
}

TEST_F(SettingsDir, AFolderThatCannotBeMadeFailsWithAReason) {
  // A plain file where the folder should be: refused even for root.
  std::ofstream(root_ / "zubs") << "not a folder\n";
  std::string error;
  EXPECT_FALSE(SaveSettings(root_ / "zubs" / "settings.ini", AllChanged(), error));
  EXPECT_NE(error.find((root_ / "zubs").string()), std::string::npos) << error;
}

TEST_F(SettingsDir, AnUnwritableFolderFailsWithAReasonAndKeepsTheOldFile) {
  if (geteuid() == 0) GTEST_SKIP() << "root writes anywhere (the case above stands in)";
  const fs::path path = root_ / "settings.ini";
  std::string error;
  ASSERT_TRUE(SaveSettings(path, Comforts{}, error));
  const std::string old_text = ReadAll(path);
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
    SaveSettings(path, AllChanged(), e, [] { raise(SIGKILL); });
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
    if (entry.path() == path) continue;
    ++temps;
    EXPECT_EQ(ReadAll(entry.path()), SettingsText(AllChanged()));
  }
  EXPECT_EQ(temps, 1);
}

}  // namespace
}  // namespace zubs
