// Names of activities, outcomes and keys as the records spell them.
#include "progress/answer.h"

namespace zubs::progress {

namespace {
// Turns activities, outcomes, key codes and letters into the text or index a record holds, and
// activity names back into activities. The names stand in enum order from 1, so activity n is at n
// - 1 and both directions share the table.
constexpr const char* kActivityNames[kActivityCount] = {"shapes",        "key-chase",       "down-up",
                                                        "up-down",       "picture-capital", "picture-small",
                                                        "missing-small", "missing-capital"};
}  // namespace

const char* ActivityName(Activity a) {
  // An enum can hold a number outside its names, so the range is checked before indexing: 0 and 9
  // give "".
  const int n = static_cast<int>(a);
  return n >= 1 && n <= kActivityCount ? kActivityNames[n - 1] : "";
}

bool ActivityFromName(const std::string& name, Activity& out) {
  for (int n = 1; n <= kActivityCount; ++n) {
    if (name == kActivityNames[n - 1]) {
      out = static_cast<Activity>(n);
      return true;
    }
  }
  // out keeps its old value here.
  return false;
}

const char* OutcomeName(Outcome o) {
  switch (o) {
    case Outcome::Looked:
      return "looked";
    case Outcome::Right:
      return "right";
    case Outcome::Wrong:
      return "wrong";
  }
  return "";
}

std::string KeyText(int code) {
  switch (code) {
    case 0:
      return "extended";
    case 8:
      return "Backspace";
    case 9:
      return "Tab";
    case 13:
      return "Enter";
    case 27:
      return "Escape";
    case 32:
      return "Space";
    default:
      break;
  }
  if (code > 32 && code < 127) return std::string(1, static_cast<char>(code));
  return "code " + std::to_string(code);
}

int LetterIndexOf(char c) {
  if (c >= 'A' && c <= 'Z') return c - 'A' + 1;
  if (c >= 'a' && c <= 'z') return c - 'a' + 1;
  return 0;
}

int LetterIndexOf(const std::string& given) {
  // Longer texts such as "Space" name a key and give 0; "b" gives 2.
  return given.size() == 1 ? LetterIndexOf(given[0]) : 0;
}

}  // namespace zubs::progress
