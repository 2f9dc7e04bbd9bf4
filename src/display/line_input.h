// The line input and its answer rules.
#pragma once
#include <string>
#include <string_view>

#include "display/machine.h"

namespace zubs {

// The answer rules of a line input: false when the line is refused ("Redo from start").
bool ParseLineAnswer(const std::string& line, std::string& answer);

// Shows the prompt and "? " at the text cursor, echoes typed characters (Backspace removes the
// last) until Enter, and gives the answer; a refused line shows "Redo from start" and the prompt
// again. The text cursor ends at column 1 of the next row.
std::string ReadLine(Machine& m, std::string_view prompt);

}  // namespace zubs
