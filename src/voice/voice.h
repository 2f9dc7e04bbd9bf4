// What the voice says, and when (the voice comfort): the shell and the activities call these at
// their moments; the words go to the backend through Machine::Say, which speaks them without the
// game waiting. Each call says nothing unless the comfort is on, and nothing while the sound is
// off (an N at the sound question, or Ctrl+S), except the sound question itself.
#pragma once
#include <string>

#include "common/globals.h"

namespace zubs::voice {

// Readies the backend's synthesizer at start-up, so that the first words come at once.
void Ready(Globals& g);
// Ctrl+S has just switched the sound: switched off, the words being said stop.
void SoundSwitched(Globals& g);

// The questions of the shell.
void AskSound(Globals& g);
void AskQuit(Globals& g);
// The menu entry under the box cursor, by its MenuChoice (1..8).
void MenuEntry(Globals& g, int choice);

// SHAPES: the letter's name and its picture's word ("A. Apple."); 0, a key that is no letter.
void ShapesKey(Globals& g, int letter);
// KEY CHASE: the letter to find.
void FindLetter(Globals& g, int letter);
// The matching games (MenuChoice 3..6): the question and what to find.
void MatchQuestion(Globals& g, int choice, int letter);
// The missing-letter games: the row shown, first, first + 1 and the gap; small in game 7.
void MissingRow(Globals& g, int first, bool small);
// A right answer, with the letter it was (KEY CHASE adds the picture's word).
void RightAnswer(Globals& g, int letter, bool with_word);
void TryAgain(Globals& g);

// The words themselves, for the calls above and their tests.
std::string LetterText(int letter, bool small);  // "A", or "a"; "" outside 1..26
std::string PictureWord(int letter);             // "Apple", "Ball", "Ice cream", "Yo-yo"
std::string MenuEntryText(int choice);

}  // namespace zubs::voice
