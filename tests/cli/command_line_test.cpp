/*
 * Checks how command-line words become a CommandLine or a one-line error, and how the usage text
 * is built. Most tests go through Parse, which puts a program name in front of the words and hands
 * back the result, the filled line and the error together. Others walk Options() and
 * ComfortTable() row by row, so a new row is tested without touching this code. Errors are
 * compared as exact text, so rewording a message means changing the expected strings here too.
 */
#include "cli/command_line.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace zubs::cli {
namespace {

struct Parsed {
  bool ok;
  CommandLine line;
  std::string error;
};

Parsed Parse(std::vector<const char*> words) {
  // ParseCommandLine takes argc and argv as main does, so the words need a program name at index
  // 0. Parse({}) therefore passes a count of 1, not 0.
  words.insert(words.begin(), "zubs");
  Parsed parsed{};
  parsed.ok = ParseCommandLine(static_cast<int>(words.size()), words.data(), parsed.line, parsed.error);
  return parsed;
}

TEST(CommandLineTest, EverySwitchSetsItsOwnMemberOnly) {
  const Parsed none = Parse({});
  ASSERT_TRUE(none.ok);
  EXPECT_FALSE(none.line.four_colour || none.line.fullscreen || none.line.verbose || none.line.help ||
               none.line.version);

  const Parsed all = Parse({"--verbose", "--four-colour", "--fullscreen"});
  ASSERT_TRUE(all.ok) << all.error;
  EXPECT_TRUE(all.line.four_colour && all.line.fullscreen && all.line.verbose);
  EXPECT_FALSE(all.line.help || all.line.version);
}

TEST(CommandLineTest, ComfortsOverrideWhatTheCallerPutThere) {
  // Written out with its program name, because Parse starts from a fresh CommandLine and this test
  // needs one already filled in. The words mix a bare switch, a value in the next word and a value
  // after the equals sign.
  std::vector<const char*> words = {"zubs", "--calm-keys",      "--volume",
                                    "40",   "--arrow-keys=off", "--settings"};
  CommandLine line;
  line.comforts.arrow_keys = true;  // from the settings file, say
  std::string error;
  ASSERT_TRUE(ParseCommandLine(static_cast<int>(words.size()), words.data(), line, error)) << error;
  EXPECT_TRUE(line.comforts.calm_keys);
  EXPECT_FALSE(line.comforts.arrow_keys);
  EXPECT_EQ(line.comforts.volume, 40);
  EXPECT_TRUE(line.settings);
  const Parsed bad = Parse({"--volume=loud"});
  EXPECT_FALSE(bad.ok);
  EXPECT_EQ(bad.error, "bad value 'loud' for volume (0 to 100)");
}

TEST(CommandLineTest, RefusesWhatTheTableDoesNotHold) {
  struct Case {
    std::vector<const char*> words;
    std::string error;
  };
  // A valid option earlier or later in the line does not rescue a bad word. An equals sign with
  // nothing after it still counts as an argument, so "--help=" is refused, and the message names
  // the option without the sign.
  const std::vector<Case> cases = {
      {{"--colour"}, "unknown option '--colour'"},
      {{"--fullscreen", "fullscreen"}, "unknown option 'fullscreen'"},
      {{"-h"}, "unknown option '-h'"},
      {{""}, "unknown option ''"},
      {{"--fullscreen=yes"}, "option '--fullscreen' takes no argument"},
      {{"--help=", "--version"}, "option '--help' takes no argument"},
  };
  for (const Case& c : cases) {
    const Parsed parsed = Parse(c.words);
    EXPECT_FALSE(parsed.ok) << c.words[0];
    EXPECT_EQ(parsed.error, c.error);
  }
}

TEST(CommandLineTest, OptionsWithAnArgumentTakeTheNextWordOrTheOneAfterEquals) {
  for (const Option& option : Options()) {
    // Flags take no argument, and optional arguments follow a different rule, tested separately
    // below.
    if (option.argument.empty() || option.argument_optional) continue;
    const std::string name(option.name);
    // The value "x" passes for each of these options, so a row added here with a checked value
    // would fail this test.
    EXPECT_TRUE(Parse({name.c_str(), "x"}).ok) << name;
    const std::string joined = name + "=x";
    EXPECT_TRUE(Parse({joined.c_str()}).ok) << name;
    // With the name as the last word there is no next word to take.
    const Parsed missing = Parse({name.c_str()});
    EXPECT_FALSE(missing.ok) << name;
    EXPECT_EQ(missing.error, "option '" + name + "' needs " + std::string(option.argument));
  }
}

TEST(CommandLineTest, AnOptionalArgumentComesOnlyAfterEquals) {
  const struct {
    std::vector<const char*> words;
    bool ok;
    std::string progress;
  } cases[] = {
      {{"--progress"}, true, "table"},
      {{"--progress=csv"}, true, "csv"},
      {{"--progress", "csv"}, false, ""},  // the next word is not its argument
      {{"--progress=odt"}, true, "odt"},   // the game refuses it, naming what it takes
  };
  for (const auto& c : cases) {
    const Parsed parsed = Parse(c.words);
    EXPECT_EQ(parsed.ok, c.ok) << c.words.size();
    if (c.ok) {
      EXPECT_EQ(parsed.line.progress, c.progress);
    }
  }
  EXPECT_NE(UsageText().find("  --progress[=csv]  "), std::string::npos) << UsageText();
}

// The table is written by hand and read by the parser, --help and the man page: each row must
// be one that all three can show.
TEST(CommandLineTest, TableRowsAreDistinctOneLineAndPrintable) {
  // The set holds views, not copies, so the table's text must outlive the loop.
  std::set<std::string_view> names;
  for (const Option& option : Options()) {
    EXPECT_TRUE(names.insert(option.name).second) << option.name << " is listed twice";
    EXPECT_TRUE(option.name.starts_with("--")) << option.name;
    EXPECT_EQ(option.name.find_first_of(" =\\"), std::string_view::npos) << option.name;
    EXPECT_EQ(option.argument.find_first_of(" =\\"), std::string_view::npos) << option.name;
    // Stops the test here, since back() and front() below are undefined on an empty view.
    ASSERT_FALSE(option.help.empty()) << option.name;
    EXPECT_EQ(option.help.find_first_of("\n\\"), std::string_view::npos) << option.name;
    EXPECT_NE(option.help.back(), '.') << option.name << ": the man page adds the full stop";
    // In man page source a line that starts with a dot or an apostrophe is read as a request, and
    // the text would vanish.
    EXPECT_FALSE(option.help.front() == '.' || option.help.front() == '\'') << option.name;
    EXPECT_NE(option.apply, nullptr) << option.name;
  }
  EXPECT_TRUE(names.contains("--help"));
  EXPECT_TRUE(names.contains("--version"));
}

TEST(CommandLineTest, ABadOptionIsOneLineAndAHintNotTheWholeUsage) {
  struct Case {
    std::vector<const char*> words;
    std::string said;
  };
  // A missing argument and an empty one give different messages, and both spellings of the empty
  // one agree. The escape byte comes out as the four visible characters \x1b, so it never reaches
  // the terminal raw.
  const std::vector<Case> cases = {
      {{"--colour"}, "zubs: unknown option '--colour'\nzubs --help for more\n"},
      {{"--record"}, "zubs: option '--record' needs FILE\nzubs --help for more\n"},
      {{"--record", ""}, "zubs: option '--record' needs FILE, not an empty name\nzubs --help for more\n"},
      {{"--record="}, "zubs: option '--record' needs FILE, not an empty name\nzubs --help for more\n"},
      {{"--volume=loud"}, "zubs: bad value 'loud' for volume (0 to 100)\nzubs --help for more\n"},
      {{"--\x1b[2J"}, "zubs: unknown option '--\\x1b[2J'\nzubs --help for more\n"},
  };
  for (const Case& c : cases) {
    const Parsed parsed = Parse(c.words);
    ASSERT_FALSE(parsed.ok) << c.said;
    EXPECT_EQ(UsageError(parsed.error), c.said);
  }
}

TEST(CommandLineTest, UsageListsEveryOptionInTableOrderOnItsOwnLine) {
  const std::string usage = UsageText();
  EXPECT_TRUE(usage.starts_with(UsageLine() + "\n"));
  EXPECT_TRUE(UsageLine().starts_with("usage: zubs ["));
  // This is the index of the newline that ends the usage line. Each row is searched for with its
  // leading newline, so the search has to start on it, not after it.
  size_t at = UsageLine().size();
  for (const Option& option : Options()) {
    const std::string row = "\n  " + std::string(option.name);
    const size_t found = usage.find(row, at);
    ASSERT_NE(found, std::string::npos) << option.name;
    // Starts one past the match, which itself begins with a newline that would otherwise be found
    // again.
    const size_t end = usage.find('\n', found + 1);
    const std::string line = usage.substr(found + 1, end - found - 1);
    EXPECT_TRUE(line.ends_with("  " + std::string(option.help))) << line;
    // Moving on to this row's end makes the order count: a row printed earlier than its table
    // position is not found.
    at = end;
  }
  // Then the comforts' rows, from their own table.
  for (const ComfortInfo& info : ComfortTable()) {
    const size_t found = usage.find("\n  --" + std::string(info.name), at);
    ASSERT_NE(found, std::string::npos) << info.name;
    const size_t end = usage.find('\n', found + 1);
    EXPECT_TRUE(usage.substr(found + 1, end - found - 1).ends_with(std::string("  ") + info.description));
    at = end;
  }
  // The last row's newline is the final character, so nothing follows the comforts. Had that
  // newline been missing, at would be npos and at + 1 would wrap to 0, which also fails.
  EXPECT_EQ(at + 1, usage.size());
}

}  // namespace
}  // namespace zubs::cli
