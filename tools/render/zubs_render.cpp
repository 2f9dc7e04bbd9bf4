// zubs-render: runs a script of drawing commands on the headless backend; our tool for
// drawing and checking pictures, glyphs and the drawing languages.
#include <cstdio>
#include <fstream>
#include <iostream>

#include "platform/standard_streams.h"
#include "render/render_script.h"
#include "script/script_error.h"

int main(int argc, char** argv) {
  zubs::EnsureStandardStreams();
  if (argc != 2) {
    std::fprintf(stderr, "usage: zubs-render SCRIPT\n");
    return 2;
  }
  std::ifstream in(argv[1]);
  if (!in) {
    zubs::ReportError(argv[1], {0, "", "cannot read the script"});
    return 1;
  }
  const int status = zubs::RunRenderScript(in, argv[1], std::cerr, true);
  // "state" prints to stdout: what it printed must have arrived.
  if (!zubs::CloseStandardOutput("zubs-render")) return 1;
  return status;
}
