// The page's progress store: each answer handed to the page, which keeps it in the browser's
// IndexedDB (web/settings.js); the misses of the last 30 days come back from what the page
// read when it loaded.
#pragma once
#include "progress/answer.h"

namespace zubs {

class WebAnswers : public progress::AnswerSink {
 public:
  void Keep(const progress::Answer& answer) override;
  progress::LetterCounts RecentMisses() override;
};

}  // namespace zubs
