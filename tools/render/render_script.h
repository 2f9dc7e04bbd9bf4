// Runs a zubs-render script: one drawing command a line, '#' starting a comment.
#pragma once
#include <istream>
#include <ostream>
#include <string_view>

namespace zubs {

// Runs the script to its end or its first bad line, which gives "NAME:LINE: MESSAGE" on err
// (escaped, one line) and the status 1; a script that cannot be read gives "NAME: cannot read:
// REASON". With allow_files false the commands that write files fail.
int RunRenderScript(std::istream& in, std::string_view name, std::ostream& err, bool allow_files);

}  // namespace zubs
