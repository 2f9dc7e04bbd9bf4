// The book of answers and the practice weights.
#include "progress/book.h"

#include <cmath>

namespace zubs::progress {

Book::Book(AnswerSink* sink, bool read_misses) : sink_(sink) {
  if (sink_ && read_misses) misses_ = sink_->RecentMisses();
}

void Book::Keep(const Answer& answer) {
  if (answer.outcome == Outcome::Wrong) {
    if (const int letter = LetterIndexOf(answer.asked)) ++misses_[letter - 1];
  }
  if (sink_) sink_->Keep(answer);
}

int PracticeLetter(double fraction, const LetterCounts& misses, int first, int last) {
  double total = 0;
  for (int l = first; l <= last; ++l) total += 1.0 + misses[l - 1];
  // The same product as the game's own draw, so equal weights choose exactly as it does.
  const double point = std::trunc(fraction * total);
  double reached = 0;
  for (int l = first; l <= last; ++l) {
    reached += 1.0 + misses[l - 1];
    if (point < reached) return l;
  }
  return last;
}

}  // namespace zubs::progress
