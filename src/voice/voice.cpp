// The voice's words for each moment of the game, and the rule of when it is silent.
#include "voice/voice.h"

#include <cctype>

#include "library/picture.h"

namespace zubs::voice {

namespace {

// always: said whatever the sound switch holds (the question that sets it).
void Say(Globals& g, const std::string& text, bool always = false) {
  if (!g.comforts.voice) return;
  if (!always && g.SoundOff == 1) return;
  g.machine.Say(text);
}

}  // namespace

std::string LetterText(int letter, bool small) {
  if (letter < 1 || letter > 26) return "";
  return std::string(1, static_cast<char>((small ? 'a' : 'A') + letter - 1));
}

std::string PictureWord(int letter) {
  // The picture's own word as a sentence writes it: "BALL" is "Ball", " QUEEN" is "Queen".
  std::string word;
  for (const char c : std::string_view(pic::PictureOf(letter).word)) {
    if (c == ' ' && word.empty()) continue;
    const auto u = static_cast<unsigned char>(c);
    word += static_cast<char>(word.empty() ? std::toupper(u) : std::tolower(u));
  }
  return word;
}

std::string MenuEntryText(int choice) {
  switch (choice) {
    case 1:
      return "Shapes.";
    case 2:
      return "Key chase.";
    case 3:
      return "Find the capital letter.";
    case 4:
      return "Find the small letter.";
    case 5:
      return "Picture: find its capital letter.";
    case 6:
      return "Picture: find its small letter.";
    case 7:
      return "Which small letter is missing?";
    case 8:
      return "Which capital letter is missing?";
    default:
      return "";
  }
}

void Ready(Globals& g) {
  if (g.comforts.voice) g.machine.Say("");
}

void SoundSwitched(Globals& g) {
  if (g.comforts.voice && g.SoundOff == 1) g.machine.Say("");
}

void AskSound(Globals& g) {
  Say(g, "Do you want sound?", true);
}

void AskQuit(Globals& g) {
  Say(g, "Do you want to quit?");
}

void MenuEntry(Globals& g, int choice) {
  Say(g, MenuEntryText(choice));
}

void ShapesKey(Globals& g, int letter) {
  if (letter < 1 || letter > 26) return Say(g, "Press any letter.");
  Say(g, LetterText(letter, false) + ". " + PictureWord(letter) + ".");
}

void FindLetter(Globals& g, int letter) {
  Say(g, "Find " + LetterText(letter, false) + ".");
}

void MatchQuestion(Globals& g, int choice, int letter) {
  switch (choice) {
    case 3:
      return Say(g, LetterText(letter, true) + ". Find the capital letter.");
    case 4:
      return Say(g, LetterText(letter, false) + ". Find the small letter.");
    case 5:
      return Say(g, PictureWord(letter) + ". Find its capital letter.");
    case 6:
      return Say(g, PictureWord(letter) + ". Find its small letter.");
    default:
      return;
  }
}

void MissingRow(Globals& g, int first, bool small) {
  // The gap is the third place: a pause, then the question.
  Say(g, LetterText(first, small) + ", " + LetterText(first + 1, small) + ", ... What comes next?");
}

void RightAnswer(Globals& g, int letter, bool with_word) {
  std::string text = "That's right! " + LetterText(letter, false) + ".";
  if (with_word) text += " " + PictureWord(letter) + ".";
  Say(g, text);
}

void TryAgain(Globals& g) {
  Say(g, "Please try again.");
}

}  // namespace zubs::voice
