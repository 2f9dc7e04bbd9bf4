// The yes-or-no questions: the sound question at start and the quit question of the menu.
#include "display/line_input.h"
#include "shell/shell.h"

namespace zubs {

std::string AskYesNo(Globals& g, std::string_view question, int prompt_column, std::string_view prompt) {
  Machine& m = g.machine;
  DrawHeartFrame(g);
  m.MoveTextCursor(12, 7);
  m.PrintText(question);
  m.MoveTextCursor(14, prompt_column);
  m.SetPointerTargets(QuestionTargets(14, prompt_column, prompt));
  std::string answer = ReadLine(m, prompt);
  m.PollKeyTraps();
  return answer;
}

}  // namespace zubs
