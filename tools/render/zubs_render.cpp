// zubs-render: runs a script of drawing commands on the headless backend; our tool for
// drawing and checking pictures, glyphs and the drawing languages.
#include <cstdio>
#include <fstream>
#include <iostream>

#include "render/render_script.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: zubs-render SCRIPT\n");
    return 2;
  }
  std::ifstream in(argv[1]);
  if (!in) {
    std::fprintf(stderr, "error: cannot read %s\n", argv[1]);
    return 1;
  }
  return zubs::RunRenderScript(in, std::cerr, true);
}
