// The PC's readings by scan code and modifiers, for the combinations the backends' own tests do
// not press: F10..F12 with each modifier, Ctrl and Alt with Enter, Escape, Backspace and Tab, Alt
// on the cursor pad against the keypad, and Ctrl's and Alt's codes for the punctuation keys.
#include "platform/pc_keys.h"

#include <gtest/gtest.h>

#include "display/cp437.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zubs::pc {
namespace {

// "S" Shift, "C" Ctrl, "A" Alt, "N" Num Lock, in any order.
Modifiers Mods(const char* held) {
  Modifiers m;
  for (const char* p = held; *p; ++p) {
    if (*p == 'S') m.shift = true;
    if (*p == 'C') m.ctrl = true;
    if (*p == 'A') m.alt = true;
    if (*p == 'N') m.num_lock = true;
  }
  return m;
}

// The reading's bytes in decimal ("0 133", "13"), "" for a press that reads as nothing, and
// "layout" where the layout's character decides.
std::string Show(const std::optional<std::string>& code) {
  if (!code) return "layout";
  std::string out;
  for (unsigned char c : *code) out += (out.empty() ? "" : " ") + std::to_string(c);
  return out;
}

struct Case {
  uint8_t scan;
  bool extended;
  const char* held;
  const char* want;
};

TEST(PcKeys, KeysWithoutACharacterOfTheLayout) {
  const std::vector<Case> cases = {
      // F1..F10 and F11, F12 run in separate series; Alt wins over Ctrl, Ctrl over Shift.
      {68, false, "", "0 68"},
      {68, false, "S", "0 93"},
      {68, false, "C", "0 103"},
      {68, false, "A", "0 113"},
      {59, false, "SCA", "0 104"},
      {87, false, "", "0 133"},
      {88, false, "", "0 134"},
      {88, false, "S", "0 136"},
      {87, false, "C", "0 137"},
      {88, false, "CS", "0 138"},
      {87, false, "A", "0 139"},
      {88, false, "A", "0 140"},
      // Enter of the main block and of the keypad differ only with Alt.
      {28, false, "A", "0 28"},
      {28, true, "A", "0 166"},
      {28, true, "C", "10"},
      {28, true, "S", "13"},
      {1, false, "A", "0 1"},
      {1, false, "C", "27"},
      {14, false, "A", "0 14"},
      {14, false, "C", "127"},
      {15, false, "A", "0 165"},
      {15, false, "C", "0 148"},
      {57, false, "CA", "32"},
      // Alt gives the cursor pad its own codes and the keypad's cursor keys none.
      {71, true, "A", "0 151"},
      {73, true, "A", "0 153"},
      {75, true, "A", "0 155"},
      {77, true, "A", "0 157"},
      {80, true, "A", "0 160"},
      {81, true, "A", "0 161"},
      {82, true, "A", "0 162"},
      {83, true, "A", "0 163"},
      {72, false, "A", ""},
      {72, false, "AN", ""},
      {72, true, "C", "0 141"},
      {73, true, "C", "0 132"},
      {75, true, "C", "0 115"},
      {77, true, "C", "0 116"},
      {80, true, "C", "0 145"},
      {81, true, "C", "0 118"},
      {82, true, "C", "0 146"},
      {83, true, "C", "0 147"},
      // Shift on the cursor pad changes nothing.
      {82, true, "S", "0 82"},
      // The keypad's 5 reads as something only with Ctrl.
      {76, false, "C", "0 143"},
      {76, false, "A", ""},
      {76, false, "", ""},
      // With Num Lock the keypad types digits unless Shift, Ctrl or Alt is held; Ctrl keeps the
      // cursor key's Ctrl code.
      {79, false, "N", "layout"},
      {79, false, "S", "layout"},
      {79, false, "NS", "0 79"},
      {79, false, "NC", "0 117"},
      {83, false, "N", "layout"},
      // The keypad's slash, star, minus and plus are characters.
      {53, true, "", "layout"},
      {55, false, "", "layout"},
      {74, false, "", "layout"},
      {78, false, "C", "layout"},
      // So are the main block's keys, and keys the PC did not have.
      {30, false, "CA", "layout"},
      {0, false, "", "layout"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Show(FixedKeyCode(c.scan, c.extended, Mods(c.held))), c.want)
        << "scan " << int(c.scan) << (c.extended ? " extended" : "") << " held '" << c.held << "'";
}

TEST(PcKeys, KeypadCharacters) {
  const std::string row_by_scan = "789-456+1230.";  // scan codes 71..83
  for (uint8_t scan = 71; scan <= 83; ++scan) {
    const char want = (scan == 74 || scan == 78) ? 0 : row_by_scan[scan - 71];
    EXPECT_EQ(KeypadCharacter(scan, false), want) << int(scan);
    EXPECT_EQ(KeypadCharacter(scan, true), 0) << "the cursor pad's " << int(scan);
  }
  EXPECT_EQ(KeypadCharacter(70, false), 0);
  EXPECT_EQ(KeypadCharacter(84, false), 0);
}

TEST(PcKeys, CtrlAndAltWithACharacterKey) {
  struct CharCase {
    uint8_t scan;
    const char* held;
    char ctrl_key;
    const char* want;
  };
  const std::vector<CharCase> cases = {
      // Alt follows the key's place alone: letters, then the digit row up to "=".
      {16, "A", 'a', "0 16"},
      {50, "A", 'm', "0 50"},
      {13, "A", '=', "0 131"},
      {12, "AS", '-', "0 130"},
      {26, "A", '[', ""},
      {39, "A", ';', ""},
      {51, "CA", ',', ""},
      // Ctrl follows what the backend says the key stands for.
      {16, "C", 'a', "1"},
      {44, "C", 'z', "26"},
      {43, "C", '\\', "28"},
      {27, "CS", ']', "29"},
      {7, "C", '6', "30"},
      {12, "C", '-', "31"},
      {3, "C", '2', "0 3"},
      {4, "C", '3', ""},
      {39, "C", ';', ""},
      {30, "C", 'A', ""},
      {30, "C", 0, ""},
      // Neither held: the layout's character.
      {30, "S", 'a', "layout"},
      {30, "N", 'a', "layout"},
  };
  for (const CharCase& c : cases)
    EXPECT_EQ(Show(CommandCharacterCode(c.scan, Mods(c.held), c.ctrl_key)), c.want)
        << "scan " << int(c.scan) << " held '" << c.held << "' key '" << c.ctrl_key << "'";
}

// A character of the layout reads as the PC's code page would have it.
TEST(TypedCharacter, CodePageBytesWhereTheyExistAndOneNonLetterOtherwise) {
  struct Case {
    char32_t character;
    const char* want;
  };
  const Case cases[] = {
      {U'a', "a"},
      {U'Z', "Z"},
      {U'~', "~"},
      {U' ', " "},
      {U'\u00e4', "\x84"},
      {U'\u00e9', "\x82"},
      {U'\u00fc', "\x81"},
      {U'\u00df', "\xe1"},
      {U'\u00c4', "\x8e"},
      {U'\u00f1', "\xa4"},
      {U'\u00a3', "\x9c"},
      {U'\u00a0', "\xff"},
      // No byte of the code page: one key that no rule of the game takes for a letter.
      {U'\u0444', "?"},
      {U'\u20ac', "?"},
      {U'\u00c0', "?"},
      {U'\u3042', "?"},
      {U'\U0001F600', "?"},
      {0x110000, "?"},
      // Control characters are no character at all.
      {U'\t', ""},
      {0x1b, ""},
      {0x7f, ""},
      {0x85, ""},
      {0, ""},
  };
  for (const Case& c : cases)
    EXPECT_EQ(TypedCharacter(c.character), c.want) << "U+" << std::hex << static_cast<uint32_t>(c.character);
  // Every character of the code page's upper half comes back as its own byte.
  for (int byte = 128; byte < 256; ++byte)
    EXPECT_EQ(TypedCharacter(kCp437ToUnicode[byte]), std::string(1, static_cast<char>(byte))) << byte;
}

// Typed text is read one code point at a time; bytes that are no character are refused once per
// broken sequence, and the reading carries on at the next byte that may start one.
TEST(NextCodePoint, WellFormedSequencesAndEachKindOfBrokenOne) {
  struct Case {
    const char* bytes;
    std::vector<long> want;  // each reading in order, -1 for a refused one
  };
  const Case cases[] = {
      {"a~", {'a', '~'}},
      {"\xC3\xA4\xD1\x84", {0xE4, 0x444}},
      {"\xE2\x82\xAC!", {0x20AC, '!'}},
      {"\xF0\x9F\x98\x80", {0x1F600}},
      {"\xF4\x8F\xBF\xBF", {0x10FFFF}},
      // A continuation byte alone, and bytes no sequence starts with.
      {"\x80"
       "a",
       {-1, 'a'}},
      {"\xFF"
       "b",
       {-1, 'b'}},
      {"\xF8\x88\x80\x80\x80", {-1, -1, -1, -1, -1}},
      // A lead byte whose continuations stop short, at the end or before another character.
      {"\xC3", {-1}},
      {"\xE2\x82", {-1}},
      {"\xE2\x82x", {-1, 'x'}},
      {"\xC3\xC3\xA4", {-1, 0xE4}},
      // Overlong forms, surrogates and values beyond U+10FFFF.
      {"\xC0\x80", {-1}},
      {"\xC1\x81", {-1}},
      {"\xE0\x80\xAF", {-1}},
      {"\xF0\x80\x80\x80", {-1}},
      {"\xED\xA0\x80", {-1}},
      {"\xED\xBF\xBFz", {-1, 'z'}},
      {"\xF4\x90\x80\x80", {-1}},
  };
  for (const Case& c : cases) {
    const std::string_view text(c.bytes);
    std::vector<long> got;
    for (size_t at = 0; at < text.size();) {
      const size_t before = at;
      const std::optional<char32_t> cp = NextCodePoint(text, at);
      ASSERT_GT(at, before) << c.bytes;
      got.push_back(cp ? static_cast<long>(*cp) : -1);
    }
    EXPECT_EQ(got, c.want) << testing::PrintToString(std::string(c.bytes));
  }
}

}  // namespace
}  // namespace zubs::pc
