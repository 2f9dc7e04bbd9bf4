// What the activities tell progress keeping, and the practice comfort's choice of letters.
#include "activities/activities.h"
#include "progress/book.h"

namespace zubs {

void KeepAnswer(Globals& g, progress::Activity activity, char asked, const std::string& given,
                progress::Outcome outcome) {
  progress::Answer a;
  a.activity = activity;
  a.asked = asked;
  a.given = given;
  a.outcome = outcome;
  // In KEY CHASE a wrong key leads back to QuestionAsked, so each try is timed afresh, without the
  // try-again pause.
  a.seconds = static_cast<double>(g.machine.NowMicros() - g.asked_at_us) / 1e6;
  // With no progress book the answer is dropped.
  if (g.progress) g.progress->Keep(a);
}

int RandomLetterToAsk(Globals& g, int first, int last) {
  const double fraction = g.machine.RandomFraction();
  if (g.comforts.practice && g.progress)
    return progress::PracticeLetter(fraction, g.progress->misses(), first, last);
  // A fraction of 0.5 over 1..26 gives 13 + 1 = 14, the letter N; a fraction below 1 cannot pass
  // last.
  return static_cast<int>(TruncateToWhole(fraction * (last - first + 1)) + first);
}

}  // namespace zubs
