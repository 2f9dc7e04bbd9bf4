// zubs-manpage TEMPLATE OUT VERSION DATE: writes the man page from its template, with the synopsis
// and the options taken from the game's own option table, so the page and --help cannot drift.
// The template's lines "%SYNOPSIS%", "%OPTIONS%" (the game's) and "%COMFORTS%" (the comforts' alone,
// for zubs-replay's page) are replaced whole; "%VERSION%" and "%DATE%"
// anywhere.
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "cli/command_line.h"

namespace {

void ReplaceAll(std::string& text, const std::string& from, const std::string& to) {
  for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
    text.replace(at, from.size(), to);
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 5) {
    std::fputs("usage: zubs-manpage TEMPLATE OUT VERSION DATE\n", stderr);
    return 2;
  }
  std::ifstream in(argv[1]);
  if (!in) {
    std::fprintf(stderr, "zubs-manpage: cannot read %s\n", argv[1]);
    return 1;
  }
  std::ostringstream text;
  std::string line;
  while (std::getline(in, line)) {
    if (line == "%SYNOPSIS%") {
      text << zubs::cli::ManSynopsis();
    } else if (line == "%OPTIONS%") {
      text << zubs::cli::ManOptions();
    } else if (line == "%COMFORTS%") {
      text << zubs::cli::ManComfortOptions();
    } else {
      text << line << '\n';
    }
  }
  std::string page = text.str();
  ReplaceAll(page, "%VERSION%", argv[3]);
  ReplaceAll(page, "%DATE%", argv[4]);
  std::ofstream out(argv[2], std::ios::binary);
  out << page;
  out.close();
  if (!out) {
    std::fprintf(stderr, "zubs-manpage: cannot write %s\n", argv[2]);
    return 1;
  }
  return 0;
}
