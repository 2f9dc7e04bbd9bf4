// Runs a zubs-render script: one drawing command a line, '#' starting a comment.
#pragma once
#include <istream>
#include <ostream>

namespace zubs {

// Runs the script to its end or its first bad line, which gives "error: line N: MESSAGE"
// on err and the status 1. With allow_files false the commands that write files fail.
int RunRenderScript(std::istream& in, std::ostream& err, bool allow_files);

}  // namespace zubs
