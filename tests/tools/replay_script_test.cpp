// zubs-replay's key names build their presses by the PC keyboard's own rules, as the real
// backends do; characters outside ASCII are typed as the PC's code page reads them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "script/replay_script.h"

namespace zubs::replay {
namespace {

// Checks key names, then whole scripts, against literal expected results. ParseKey turns one token
// into a KeyPress, which Show flattens to text so a table row can state code bytes, scan code and
// shift in one string; the bytes print in decimal, and an empty code leaves just the scan and
// shift parts. Scripts go through ParseScript first, which fills an error list, and then through a
// ScriptCursor that hands out the events one by one. The script tests check the error list before
// they trust the events.
std::string Show(const KeyPress& k) {
  std::string out;
  for (unsigned char c : k.code) out += std::to_string(c) + " ";
  return out + "scan " + std::to_string(k.scan) + " shift " + std::to_string(k.shift);
}

TEST(ReplayKeys, PressesFollowThePcKeyRules) {
  struct Case {
    const char* token;
    bool caps;
    const char* want;
  };
  // The shift numbers are sums of bits: ctrl+shift+s with Caps Lock is 64 + 4 + 2 = 70, and
  // ctrl+Left is 128 + 4 = 132.
  const Case cases[] = {
      {"a", false, "97 scan 30 shift 0"},
      {"a", true, "65 scan 30 shift 64"},
      {"shift+a", false, "65 scan 30 shift 2"},
      {"shift+a", true, "97 scan 30 shift 66"},  // Shift with Caps Lock gives the small letter
      {"A", false, "65 scan 30 shift 2"},
      {"ctrl+s", false, "19 scan 31 shift 4"},
      {"ctrl+shift+s", true, "19 scan 31 shift 70"},
      {"ctrl+[", false, "27 scan 26 shift 4"},  // Escape, as the keyboard gives it
      {"ctrl+]", false, "29 scan 27 shift 4"},
      {"ctrl+2", false, "0 3 scan 3 shift 4"},
      {"ctrl+1", false, "scan 2 shift 4"},  // reads as nothing
      {"alt+1", false, "0 120 scan 2 shift 8"},
      {"alt+=", false, "0 131 scan 13 shift 8"},
      {"alt+x", false, "0 45 scan 45 shift 8"},
      {"ctrl+alt+s", false, "0 31 scan 31 shift 12"},
      {"Enter", false, "13 scan 28 shift 0"},
      {"ctrl+Enter", false, "10 scan 28 shift 4"},
      {"alt+Escape", false, "0 1 scan 1 shift 8"},
      {"shift+Tab", false, "0 15 scan 15 shift 2"},
      {"Up", false, "0 72 scan 72 shift 128"},
      {"ctrl+Left", false, "0 115 scan 75 shift 132"},
      {"F1", false, "0 59 scan 59 shift 0"},
      {"shift+F1", false, "0 84 scan 59 shift 2"},
      {"alt+F10", false, "0 113 scan 68 shift 8"},
      {"Space", false, "32 scan 57 shift 0"},
      // A character outside ASCII: its code page 437 byte, or "?" where there is none.
      {"\xC3\xA4", false, "132 scan 0 shift 0"},
      {"\xC3\x9F", false, "225 scan 0 shift 0"},
      {"\xD1\x84", false, "63 scan 0 shift 0"},
  };
  for (const Case& c : cases) {
    KeyPress k;
    std::string message;
    ASSERT_TRUE(ParseKey(c.token, c.caps, false, k, message)) << c.token << ": " << message;
    EXPECT_EQ(Show(k), c.want) << c.token << (c.caps ? " with Caps Lock" : "");
  }
  // Refused tokens include a lone UTF-8 lead byte, two characters where one key is wanted, and a
  // modifier with no key after it.
  for (const char* bad : {"ctrl+F11", "Enterr", "\x01", "\xC3", "\xC3\xA4\xC3\xA4", "ctrl+"}) {
    KeyPress k;
    std::string message;
    EXPECT_FALSE(ParseKey(bad, false, false, k, message)) << bad;
  }
}

// Every event of a script, in order, as it is played.
std::vector<ScriptEvent> Events(const Script& script) {
  std::vector<ScriptEvent> out;
  ScriptCursor cursor(script);
  // Next returns false once the script is played out, which ends the loop; e is refilled on each
  // round, so a copy is stored.
  for (ScriptEvent e; cursor.Next(e);) out.push_back(e);
  return out;
}

TEST(ReplayKeys, TypeTakesTheCharactersOfTheLineAsTheKeyboardReadsThem) {
  std::vector<ParseError> errors;
  // The literal is split after \xA4 because a hex escape takes every hex digit that follows, and
  // the b would be read as part of it.
  const Script script = ParseScript(
      "type \xC3\xA4"
      "b\xC3\xA9\xD1\x84!\n",
      errors);
  ASSERT_TRUE(errors.empty());
  std::vector<std::string> codes;
  for (const ScriptEvent& e : Events(script)) codes.push_back(e.press.code);
  EXPECT_EQ(codes, (std::vector<std::string>{"\x84", "b", "\x82", "?", "!"}));
  for (const char* bad : {"type a\x01z\n", "type \xC3\n", "type \xFF\n"}) {
    ParseScript(bad, errors);
    EXPECT_EQ(errors.size(), 1u) << bad;
    // Emptied after each bad script so that the next count covers that script alone.
    errors.clear();
  }
}

TEST(ReplayScript, EventsComeInScriptOrderWithTheLocksOfTheirLines) {
  std::vector<ParseError> errors;
  const Script script = ParseScript(
      "key Enter ctrl+s # a comment\r\nwait 1.5\nlock caps on\ntype ab\nsnap one\nlock caps off\nkey a\nwait 2\n",
      errors);
  ASSERT_TRUE(errors.empty());
  std::string got;
  for (const ScriptEvent& e : Events(script)) {
    got += std::to_string(e.at_us / 1000) + ":";
    got += e.kind == ScriptEvent::Kind::Snap ? e.name : e.press.code;
    got += " ";
  }
  // The 1.5 second wait moves all later events to 1500 ms, while presses and snaps take no time
  // themselves. Caps Lock turns "ab" into A and B, and the last a comes after it is off.
  EXPECT_EQ(got, "0:\r 0:\x13 1500:A 1500:B 1500:one 1500:a ");
  // 1.5 s + 2 s: the closing wait counts though no event follows it.
  EXPECT_EQ(script.end_us, 3'500'000);
}

TEST(ReplayScript, ALongTypeLineIsKeptAsItsTextAndTypedOneKeyAtATime) {
  // 60,000 keys: the script holds its one line, and the presses are made as they are asked for.
  const std::string text = "type " + std::string(60000, 'k') + "\n";
  std::vector<ParseError> errors;
  const Script script = ParseScript(text, errors);
  ASSERT_TRUE(errors.empty());
  ASSERT_EQ(script.lines.size(), 1u);
  // The text is 60,006 bytes, so the line may hold at most 120,012; storing an event per key would
  // not fit.
  EXPECT_LE(script.lines[0].text.capacity(), 2 * text.size());
  ScriptCursor cursor(script);
  size_t n = 0;
  for (ScriptEvent e; cursor.Next(e); ++n) ASSERT_EQ(e.press.code, "k");
  EXPECT_EQ(n, 60000u);
}

TEST(ReplayScript, RefusesOverlongLinesAndWaitsBeyondAYear) {
  std::vector<ParseError> errors;
  std::string text = "key a\ntype " + std::string(kMaxLineBytes, 'x') + "\nkey b\n";
  for (int i = 0; i < 366; ++i) text += "wait 86400\n";
  const Script script = ParseScript(text, errors);
  ASSERT_EQ(errors.size(), 2u);
  EXPECT_EQ(errors[0].line, 2);
  EXPECT_NE(errors[0].message.find("longer than 65536 bytes"), std::string::npos) << errors[0].message;
  EXPECT_EQ(errors[1].line, 3 + 366);
  EXPECT_EQ(errors[1].message, "the waits add up to more than 365 days");
  EXPECT_EQ(script.end_us, kLongestScriptUs);
}

}  // namespace
}  // namespace zubs::replay
