// One answer the child gave, and where the game hands it over to be kept. The store behind
// the sink belongs to the backend (a database file on the desktop, the browser's storage in
// the page); the game only ever sees this interface.
#pragma once
#include <array>
#include <cstdint>
#include <string>

namespace zubs::progress {

// The activity, numbered as the menu numbers it.
enum class Activity : uint8_t {
  Shapes = 1,
  KeyChase = 2,
  DownUp = 3,          // small letter -> its capital
  UpDown = 4,          // capital -> its small letter
  PictureCapital = 5,  // picture -> the capital it begins with
  PictureSmall = 6,    // picture -> the small letter
  MissingSmall = 7,
  MissingCapital = 8,
};
constexpr int kActivityCount = 8;
// "key-chase", "down-up", ...; "" out of range.
const char* ActivityName(Activity a);
// The activity of that name; false when there is none.
bool ActivityFromName(const std::string& name, Activity& out);

enum class Outcome : uint8_t {
  Looked = 0,  // SHAPES: a letter looked at, neither right nor wrong
  Right = 1,
  Wrong = 2,
};
const char* OutcomeName(Outcome o);

struct Answer {
  int64_t at_ms = 0;  // when, in UTC milliseconds since 1970 (the store stamps it)
  Activity activity = Activity::KeyChase;
  // What was asked: a letter, 'A'..'Z' when the question was a capital, 'a'..'z' a small one.
  // A picture question takes the case of its choices (SHAPES ? capital, shapes ? small).
  char asked = 'A';
  // What the child gave: the key typed as KeyText names it, or the choice picked (a letter
  // in the choices' case).
  std::string given;
  Outcome outcome = Outcome::Right;
  double seconds = 0;  // from the question (or the last try) to the answer

  bool operator==(const Answer&) const = default;
};

// A key's character code as a record names it: the character itself for a visible one
// ("b", "7", "["), else "Space", "Enter", "Tab", "Backspace", "Escape", "extended" (code 0)
// or "code N".
std::string KeyText(int code);

// The letter index 1..26 of a record's asked or given letter (either case); 0 for none.
int LetterIndexOf(char c);
int LetterIndexOf(const std::string& given);

// Misses per letter A..Z (both cases together), index 0 for A.
using LetterCounts = std::array<int, 26>;

// Where the game hands each answer over. Keep never waits for a disk: a store writes off the
// game's path, and a store that cannot write drops the answer (and says so once).
class AnswerSink {
 public:
  virtual ~AnswerSink() = default;
  virtual void Keep(const Answer& answer) = 0;
  // Wrong answers per letter in the last 30 days, read once as the game starts (practice).
  virtual LetterCounts RecentMisses() = 0;
};

}  // namespace zubs::progress
