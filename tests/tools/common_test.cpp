// The tools' shared pieces: script lines within their limit, errors safe for a terminal, and
// output that fails loudly when the disk is full.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "png/png_writer.h"
#include "script/output_file.h"
#include "script/script_error.h"

namespace zubs {
namespace {

TEST(ScriptErrorTest, EscapesEverythingATerminalWouldActOn) {
  // Each byte outside printable ASCII becomes its own \x and two hex digits, so the two UTF-8
  // bytes c3 a4 come out as two escapes. A backslash is doubled, so text that already reads like
  // an escape can't be mistaken for one. The case with a NUL byte passes its length, since a bare
  // literal would end at the NUL.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"plain text, 42!", "plain text, 42!"},       {"\x1b[2J\x1b]0;title\x07", "\\x1b[2J\\x1b]0;title\\x07"},
      {std::string("a\0b", 3), "a\\x00b"},          {"tab\tcr\rnl\n", "tab\\x09cr\\x0dnl\\x0a"},
      {"\x7f\x9b\xc3\xa4", "\\x7f\\x9b\\xc3\\xa4"}, {"back\\slash", "back\\\\slash"},
  };
  for (const auto& [raw, shown] : cases) EXPECT_EQ(Escaped(raw), shown);
}

TEST(ScriptErrorTest, OneLineNamingFileAndLine) {
  // The middle field, the script line's own text, doesn't appear in the output.
  EXPECT_EQ(FormatError("s.txt", {3, "pen x 1", "not a whole number: 'x'"}),
            "s.txt:3: not a whole number: 'x'\n");
  // Line number 0 leaves out the number and its colon, for errors that belong to no line.
  EXPECT_EQ(FormatError("dir/", {0, "", "cannot read dir/"}), "dir/: cannot read dir/\n");
  EXPECT_EQ(FormatError("\x1b.txt", {1, "", "unknown command '\x1b[31m'"}),
            "\\x1b.txt:1: unknown command '\\x1b[31m'\n");
  // A message quoting a huge word is cut, still one line.
  const std::string shown = FormatError("f", {1, "", "unknown command '" + std::string(100000, 'q') + "'"});
  // The prefix "f:1: " is not counted against kMaxShownMessage; the 4 is "..." plus the newline.
  EXPECT_EQ(shown.size(), std::string("f:1: ").size() + kMaxShownMessage + 4);
  EXPECT_EQ(shown.substr(shown.size() - 4), "...\n");
}

TEST(LineReaderTest, GivesLinesAndRefusesLongOnesWithoutHoldingThem) {
  // The third line has 20 bytes against a limit of 10, and the last has no newline.
  std::istringstream in("one\r\n\n" + std::string(20, 'x') + "\nthree\nlast");
  LineReader reader(in, 10);
  std::string line;
  std::vector<std::string> got;
  std::vector<int> too_long;
  for (LineReader::Status s; (s = reader.Next(line)) != LineReader::Status::End;) {
    ASSERT_NE(s, LineReader::Status::ReadError);
    if (s == LineReader::Status::TooLong) {
      // An overlong line hands back just its first 10 bytes.
      EXPECT_EQ(line.size(), 10u);
      too_long.push_back(reader.number());
      EXPECT_EQ(reader.TooLong(line).message, "line longer than 10 bytes (the longest a script may hold)");
    } else {
      got.push_back(std::to_string(reader.number()) + ":" + line);
    }
  }
  EXPECT_EQ(got, (std::vector<std::string>{"1:one\r", "2:", "4:three", "5:last"}));
  EXPECT_EQ(too_long, std::vector<int>{3});
}

TEST(LineReaderTest, ADirectoryIsAReadErrorNotAnEmptyScript) {
  // On Linux a directory can be opened for reading, and the failure comes with the first read.
  std::ifstream in(::testing::TempDir());
  LineReader reader(in);
  std::string line;
  EXPECT_EQ(reader.Next(line), LineReader::Status::ReadError);
}

TEST(OutputFileTest, AFullDiskIsAnErrorNamingTheFile) {
  // This device opens normally and fails writes with ENOSPC.
  ASSERT_TRUE(std::filesystem::exists("/dev/full"));
  std::string error;
  // So short a text may fail only when the buffer is flushed, so that result has to be checked
  // too.
  EXPECT_FALSE(WriteWholeFile("/dev/full", "a few bytes that sit in the buffer", &error));
  EXPECT_EQ(error, "cannot write /dev/full: No space left on device");
  // Here the open itself fails, as the directory is missing.
  EXPECT_FALSE(WriteWholeFile(::testing::TempDir() + "/no/such/dir/f", "x", &error));
  EXPECT_NE(error.find("cannot write " + ::testing::TempDir() + "/no/such/dir/f: "), std::string::npos);
  const std::string ok = ::testing::TempDir() + "/whole.txt";
  ASSERT_TRUE(WriteWholeFile(ok, "abc\n", &error)) << error;
  std::ifstream back(ok);
  std::string text;
  std::getline(back, text);
  EXPECT_EQ(text, "abc");
}

TEST(OutputFileTest, APngThatCannotBeWrittenIsAnError) {
  const std::vector<uint32_t> rgb(16 * 16, 0x123456);
  std::string error;
  EXPECT_FALSE(WritePng("/dev/full", rgb.data(), 16, 16, 1, &error));
  EXPECT_EQ(error, "cannot write /dev/full: No space left on device");
  // Big enough that libpng's own writes fail before the close.
  EXPECT_FALSE(WritePng("/dev/full", rgb.data(), 16, 16, 64, &error));
  EXPECT_EQ(error, "cannot write /dev/full: No space left on device");
  const std::string ok = ::testing::TempDir() + "/ok.png";
  ASSERT_TRUE(WritePng(ok, rgb.data(), 16, 16, 2, &error)) << error;
  std::vector<uint32_t> back;
  int w = 0, h = 0;
  ASSERT_TRUE(ReadPng(ok, back, w, h, &error)) << error;
  // 16 pixels at scale 2 give 32.
  EXPECT_EQ(w, 32);
  EXPECT_EQ(back[0], 0x123456u);
}

}  // namespace
}  // namespace zubs
