// The eight menu activities, the key helpers they share and the answer feedback, and
// the places between which control moves (the shell's loop runs them one after another).
#pragma once
#include <cmath>
#include <string>
#include <string_view>

#include "common/colour_slots.h"
#include "common/globals.h"
#include "progress/answer.h"

namespace zubs {

// Where the game goes next. The menu, the quit question and the activities never call
// one another: each returns the next place to the loop in RunGame, so a child can go
// from the menu to an activity and back any number of times and nothing piles up.
enum class Place { ShowMenu, AskToQuit, Shapes, KeyChase, Matching, MissingLetter, Quit };

// The numeric helpers of the display services, on the values the game gives them.
inline double TruncateToWhole(double v) {
  return std::trunc(v);
}
inline double FloorToWhole(double v) {
  return std::floor(v);
}
// The game only rounds differences of clock readings, which fit any integer type.
inline long RoundToInteger(double v) {
  return std::lround(v);
}

// The tunes of the answers.
extern const char* const kRightTune;
extern const char* const kWrongTune;

// One look at the keyboard between two program steps: pending key traps (Ctrl+S) run
// first, then the oldest waiting key, or "" at once when none waits. A loop of looks sleeps
// between two empty ones (Machine::WaitForKeyOrIdle), never inside a look.
std::string ReadKeyBetweenSteps(Globals& g);
// PlayTune, then the key traps that a foreground tune held back.
void PlayTuneStep(Globals& g, std::string_view tune);
// Waits for a key and gives the code of its first character (0 for an extended key).
int WaitForKey(Globals& g);
// A LetterIndex 1..26 for a letter's code, small or capital; 0 for any other code.
int LetterFromKey(int code);

// The comforts that touch keys, each read here and nowhere else.
// calm-keys: a question is asked (again) after a tune, a pause or the jet (the sound question
// after the title tune, an activity's question after its answer's feedback): the keys typed
// meanwhile are dropped, Escape excepted. Without the comfort nothing is dropped.
void QuestionAsked(Globals& g);
// An answer to keep: the seconds are counted from the last QuestionAsked. asked is the
// letter asked in the case it was shown; given what the child typed or picked.
void KeepAnswer(Globals& g, progress::Activity activity, char asked, const std::string& given,
                progress::Outcome outcome);
// A letter index asked at random from first..last (the game's TruncateToWhole(RandomFraction x
// count) + first); with the practice comfort the letters missed in the last 30 days weigh more.
int RandomLetterToAsk(Globals& g, int first, int last);
// The letter of index 1..26 as a capital or a small one.
inline char LetterChar(int index, bool capital) {
  return static_cast<char>((capital ? 'A' : 'a') + index - 1);
}

// arrow-keys: how a key moves a box cursor. Tab and Shift+Tab step along the order Space
// takes (Next, Back); the arrows give their direction, which each screen reads for its own
// layout. None for any other key and for every key without the comfort.
enum class CursorMove { None, Next, Back, Up, Down, Left, Right };
CursorMove CursorMoveOfKey(const Globals& g, const std::string& key);
// arrow-keys: the LetterIndex of a letter key, which picks that choice in the matching
// games; 0 for other keys and for every key without the comfort.
int PickedLetter(const Globals& g, const std::string& key);

// The activities: each runs its own turns until Escape and then continues at the menu.
Place Shapes(Globals& g);
Place KeyChase(Globals& g);
Place MatchingGames(Globals& g);       // MenuChoice 3..6
Place MissingLetterGames(Globals& g);  // MenuChoice 7, 8

// The answer feedback.
void CaptureJetImage(Globals& g);
void RewardRightAnswer(Globals& g);
void ShowTryAgain(Globals& g);
void PlayWrongTune(Globals& g);
// A wrong pick in a matching game: the wrong tune only; with show-wrong, the try-again message
// and pause as KEY CHASE shows them, the screen under the message kept as it was.
void ShowWrongPick(Globals& g);
void ShowMatchReward(Globals& g);

}  // namespace zubs
