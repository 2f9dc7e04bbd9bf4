// The whole game, from the first text screen to the quit question.
#pragma once
#include "display/machine.h"
#include "progress/answer.h"
#include "settings/comforts.h"

namespace zubs {

// Runs the game on the machine until it ends; gives the exit status (0 from the quit
// question or when the window is closed). With no comforts it is the faithful game. Each
// answer is handed to answers when it is given (none are kept without one).
int RunGame(Machine& machine, const Comforts& comforts = {}, progress::AnswerSink* answers = nullptr);

}  // namespace zubs
