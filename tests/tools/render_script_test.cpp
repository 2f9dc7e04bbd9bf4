// zubs-render scripts: what they draw, and the error line every kind of bad line gives.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "render/render_script.h"

namespace zubs {
namespace {

// Short scripts are run through RunRenderScript and judged by its status and its error stream.
// RunScript wraps the text in a stream, names it s.txt and returns both results in an Outcome, so
// a test can compare the whole message, line number included. A good script gives 0 and no error
// text, a bad one 1 and a single line. Tests that write files turn writing on, then read a dump
// back or aim at a device that refuses data.
struct Outcome {
  int status;
  std::string err;
};

// With files false, a png command stops with "writing files is turned off", so a test that needs
// output must pass true.
Outcome RunScript(const std::string& text, bool files = false) {
  std::istringstream in(text);
  std::ostringstream err;
  const int status = RunRenderScript(in, "s.txt", err, files);
  return {status, err.str()};
}

TEST(RenderScriptTest, GoodScriptsRunToTheEnd) {
  // One script takes the commands in turn through all three modes, so a command that leaves a
  // state the next cannot work in shows up here, with its line in r.err.
  const Outcome r = RunScript(
      "# a comment\n\nmode ega\npen 10 10\ndraw C={4}R5\ncircle 10 0 5 {14} - 3.14 1\n"
      "fill 0 0 2 14\nbox 1 1 50 50 5\nmap 7 3\ntext 3 4 hello\nclear\nupper 1\nlower 2\n"
      "picture 1\nlines long\nquestion\nsuppress 1\nlabel 4 18\nstate\nmode cga\nmode text\ntext 1 70 end\n");
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.err, "");
}

TEST(RenderScriptTest, BadLinesStopWithTheirLineAndMessage) {
  // The order of the checks shows in the cases. "png a 2 3" has neither a mode nor leave to write,
  // yet its argument count is what gets reported. Numbers meet different limits: pen refuses 99999
  // as out of range, while draw R99999 and a circle radius of 40000 end in Overflow. "map 0 -1" is
  // accepted by itself, and the error comes a line later, when box uses colour 0.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"mode vga\n", "s.txt:1: mode must be ega, cga or text\n"},
      {"mode ega\ndraw R5Q\n", "s.txt:2: Illegal function call\n"},
      {"draw R5\n", "s.txt:1: Illegal function call\n"},
      {"mode ega\ndraw R99999\n", "s.txt:2: Overflow\n"},
      {"mode ega\ncircle 0 0 -1 2\n", "s.txt:2: Illegal function call\n"},
      {"mode ega\ncircle 0 0 40000 1\n", "s.txt:2: Overflow\n"},
      {"mode ega\ncircle 0 0 5\n", "s.txt:2: circle takes DX DY RADIUS COLOUR [START END ASPECT]\n"},
      {"mode ega\ncircle 0 0 5 1 x - -\n", "s.txt:2: not a number: 'x'\n"},
      {"mode ega\npen x 1\n", "s.txt:2: not a whole number: 'x'\n"},
      {"mode ega\npen 99999 1\n", "s.txt:2: number out of range: 99999\n"},
      {"mode ega\nfill 0 0 {16} 1\n", "s.txt:2: number out of range: 16\n"},
      {"mode ega\nfill 0 0 40000 1\n", "s.txt:2: number out of range: 40000\n"},
      {"mode ega\nmap 0 -1\nbox 1 1 5 5 {0}\n", "s.txt:3: Illegal function call\n"},
      {"frobnicate\n", "s.txt:1: unknown command 'frobnicate'\n"},
      {"clear\n", "s.txt:1: no mode is open (use mode ega|cga|text)\n"},
      {"mode ega\nlines wide\n", "s.txt:2: lines takes short, medium or long\n"},
      {"mode ega\npng out.png\n", "s.txt:2: writing files is turned off\n"},
      // A wrong count names the command and what it takes.
      {"mode ega\npen 1\n", "s.txt:2: pen takes X Y\n"},
      {"mode ega\npen 1 2 3\n", "s.txt:2: pen takes X Y\n"},
      {"mode ega\ncircle 0 0 5 1 2\n", "s.txt:2: circle takes DX DY RADIUS COLOUR [START END ASPECT]\n"},
      {"mode text\ntext 1\n", "s.txt:2: text takes ROW COL STRING\n"},
      {"state now\n", "s.txt:1: state takes no arguments\n"},
      {"png a 2 3\n", "s.txt:1: png takes FILE [SCALE [X Y W H]]\n"},
      // Script bytes reach the terminal escaped, never as they are.
      {"\x1b]0;owned\x07\n", "s.txt:1: unknown command '\\x1b]0;owned\\x07'\n"},
      {"mode ega\npen 1\x1b[2J 2\n", "s.txt:2: not a whole number: '1\\x1b[2J'\n"},
      // A NUL inside a number is not the number's end.
      {std::string("mode ega\npen 1\0\x31 2\n", 18), "s.txt:2: not a whole number: '1\\x001'\n"},
  };
  for (const auto& [script, message] : cases) {
    const Outcome r = RunScript(script);
    EXPECT_EQ(r.status, 1) << script;
    // The whole stream is compared, so anything printed after the first error would fail the case
    // too.
    EXPECT_EQ(r.err, message) << script;
  }
}

TEST(RenderScriptTest, WritesDumpsAndCroppedPngs) {
  const std::string dir = ::testing::TempDir();
  const Outcome r = RunScript(
      "mode ega\npen 0 0\ndraw C4R3\ndump " + dir + "/d.txt\npng " + dir + "/p.png 2 0 0 8 4\n", true);
  ASSERT_EQ(r.status, 0) << r.err;
  std::ifstream f(dir + "/d.txt");
  std::string first;
  std::getline(f, first);
  // The dump has one digit for each pixel. From 0 0, R3 colours the starting pixel and three more
  // in colour 4, and the rest of the row stays 0.
  EXPECT_EQ(first.substr(0, 6), "444400");
  // The dump holds the full width of 320. The 8 by 4 crop applies to the png command alone.
  EXPECT_EQ(first.size(), 320u);
}

TEST(RenderScriptTest, FilesThatCannotBeWrittenStopTheScript) {
  const std::string dir = ::testing::TempDir();
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"mode ega\npng /dev/full\n", "s.txt:2: cannot write /dev/full: No space left on device\n"},
      {"mode ega\npng /dev/full 4 0 0 2 2\n", "s.txt:2: cannot write /dev/full: No space left on device\n"},
      {"mode ega\ndump /dev/full\n", "s.txt:2: cannot write /dev/full: No space left on device\n"},
      {"mode text\ndump /dev/full\n", "s.txt:2: cannot write /dev/full: No space left on device\n"},
      {"gallery /dev/full\n", "s.txt:1: cannot write /dev/full: No space left on device\n"},
      // The name is not cut at the NUL: no file "cut" is written in its place.
      {"mode ega\npng " + dir + "/cut" + std::string(1, '\0') + "x.png\n",
       "s.txt:2: cannot write " + dir + "/cut\\x00x.png: a file name may not hold a NUL byte\n"},
      {"mode ega\ndump " + dir + "/cut" + std::string(1, '\0') + "x\n",
       "s.txt:2: cannot write " + dir + "/cut\\x00x: a file name may not hold a NUL byte\n"},
  };
  for (const auto& [script, message] : cases) {
    // Writing is turned on, or the commands would be refused before they reach the file.
    const Outcome r = RunScript(script, true);
    EXPECT_EQ(r.status, 1) << script;
    EXPECT_EQ(r.err, message) << script;
  }
  EXPECT_FALSE(std::ifstream(dir + "/cut").good());
}

TEST(RenderScriptTest, LongLinesAreRefusedAndADirectoryIsNoScript) {
  // One word short of the limit runs; past it the line is refused, whatever it holds.
  const std::string fits = "mode ega\ndraw " + std::string(65536 - 5 - 2, ' ') + "R5\n";
  // "draw " is 5 bytes and "R5" is 2, so with 65536 - 7 blanks the line is exactly 65536 bytes.
  // The newline is not counted, and a line of just that length is allowed.
  EXPECT_EQ(RunScript(fits).status, 0) << RunScript(fits).err;
  const Outcome r = RunScript("mode ega\ndraw " + std::string(1 << 20, 'R') + "\nframe\n");
  // The line of R's is over a million bytes long. It ends the script, so nothing is reported for
  // the frame line after it.
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err, "s.txt:2: line longer than 65536 bytes (the longest a script may hold)\n");

  std::ifstream dir(::testing::TempDir());
  std::ostringstream err;
  EXPECT_EQ(RunRenderScript(dir, "d/", err, false), 1);
  // No line was read, so the message has the name without a number.
  EXPECT_EQ(err.str(), "d/: cannot read: Is a directory\n");
}

TEST(RenderScriptTest, TextKeepsItsTrailingBlanks) {
  const std::string dir = ::testing::TempDir();
  // A box under the third cell of row 2; "AB " must blank that cell whole.
  const Outcome r = RunScript("mode ega\nbox 16 8 23 15 4\ntext 2 1 AB \ndump " + dir + "/t.txt\n", true);
  ASSERT_EQ(r.status, 0) << r.err;
  std::ifstream f(dir + "/t.txt");
  std::string row;
  // The loop keeps the last row it reads, pixel row 8. Text rows count from 1 and are 8 pixels
  // high, so this is the top of text row 2.
  for (int y = 0; y <= 8; ++y) std::getline(f, row);
  // Pixels 16 to 23 are the third cell, which the box had filled with colour 4. If the blank after
  // AB were trimmed, the 4s would still be there.
  EXPECT_EQ(row.substr(16, 8), "00000000");
}

}  // namespace
}  // namespace zubs
