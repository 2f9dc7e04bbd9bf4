// The game's side of progress keeping: each answer goes to the backend's sink (when there is
// one), and the misses of the last 30 days are counted here as they come, for practice.
#pragma once
#include "progress/answer.h"

namespace zubs::progress {

class Book {
 public:
  Book() = default;
  // sink may be null: nothing is kept. read_misses: start from the sink's misses of the last
  // 30 days (only practice asks for them, so without it the store is never read).
  Book(AnswerSink* sink, bool read_misses);

  void Keep(const Answer& answer);
  // Misses per letter: the last 30 days' as the game started, and this run's since.
  const LetterCounts& misses() const { return misses_; }

 private:
  AnswerSink* sink_ = nullptr;
  LetterCounts misses_{};
};

// A letter first..last (LetterIndex 1..26) chosen with weight 1 + its misses, from one draw
// fraction in [0, 1) of the game's random source. A letter never missed keeps weight 1, so
// none is ever left out; with no misses at all it is the game's own TruncateToWhole(fraction
// x count) + first.
int PracticeLetter(double fraction, const LetterCounts& misses, int first, int last);

}  // namespace zubs::progress
