// The page's progress store, through web/comforts_library.js.
#include "platform/web/web_progress.h"

#include <string>

extern "C" {
// Passes answers out to the page and reads its miss counts back through two C functions, one call
// per letter.
void zubs_web_keep_answer(int activity, int asked, const char* given, int outcome, double seconds);
int zubs_web_recent_misses(int letter);
}

namespace zubs {

void WebAnswers::Keep(const progress::Answer& a) {
  // at_ms is not passed on, and the text pointer lasts only as long as a.given.
  zubs_web_keep_answer(static_cast<int>(a.activity), a.asked, a.given.c_str(), static_cast<int>(a.outcome),
                       a.seconds);
}

progress::LetterCounts WebAnswers::RecentMisses() {
  progress::LetterCounts misses{};
  for (int l = 0; l < 26; ++l) misses[l] = zubs_web_recent_misses(l);
  return misses;
}

}  // namespace zubs
