// The voice's words: each picture's word as a sentence says it, and the menu's entries.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "voice/voice.h"

namespace zubs::voice {
namespace {

TEST(VoiceWords, EachPictureWordAsASentenceWritesIt) {
  const char* const words[26] = {
      "Apple", "Ball",   "Cat",      "Duck", "Elephant", "Fish",      "Globe",  "Hat",   "Ice cream",
      "Jet",   "Key",    "Lock",     "Mop",  "Nail",     "Octopus",   "Pencil", "Queen", "Ring",
      "Shoe",  "Turtle", "Umbrella", "Vine", "Wagon",    "Xylophone", "Yo-yo",  "Zebra"};
  for (int letter = 1; letter <= 26; ++letter) EXPECT_EQ(PictureWord(letter), words[letter - 1]) << letter;
  EXPECT_EQ(PictureWord(0), "");
  EXPECT_EQ(PictureWord(27), "");
}

TEST(VoiceWords, LettersAndMenuEntries) {
  struct Case {
    int letter;
    bool small;
    const char* text;
  };
  for (const Case& c : {Case{1, false, "A"}, Case{26, true, "z"}, Case{0, false, ""}, Case{27, true, ""}})
    EXPECT_EQ(LetterText(c.letter, c.small), c.text) << c.letter;
  // Each of the eight entries has words of its own; no choice outside 1..8 has any.
  std::set<std::string> seen;
  for (int choice = 1; choice <= 8; ++choice) {
    const std::string text = MenuEntryText(choice);
    EXPECT_FALSE(text.empty()) << choice;
    EXPECT_TRUE(seen.insert(text).second) << text;
  }
  EXPECT_EQ(MenuEntryText(0), "");
  EXPECT_EQ(MenuEntryText(9), "");
}

// A letter standing alone is said as its name, so no sentence of the voice's own may hold the
// article "a" (it would come out as "ay"): the menu's words here, the others in the replays.
TEST(VoiceWords, NoLoneArticle) {
  for (int choice = 1; choice <= 8; ++choice) {
    const std::string text = " " + MenuEntryText(choice) + " ";
    EXPECT_EQ(text.find(" a "), std::string::npos) << text;
    EXPECT_EQ(text.find(" A "), std::string::npos) << text;
  }
}

}  // namespace
}  // namespace zubs::voice
