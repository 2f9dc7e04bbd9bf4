// The tools' scripts: reading them line by line within a length limit, the error a bad line
// gives, and the one way such an error reaches the user.
#pragma once
#include <cstddef>
#include <cstdio>
#include <istream>
#include <string>
#include <string_view>

namespace zubs {

// A bad line of a script: its number (from 1), its text as read, and what is wrong with it.
struct ParseError {
  int line = 0;
  std::string text;
  std::string message;
};

// Bytes made safe for a terminal: printable ASCII stays, a backslash is doubled, and every other
// byte (control characters, DEL, bytes of 128 and up) is written \xNN, so an escape sequence in
// a script or a file name is shown and never acted on.
std::string Escaped(std::string_view bytes);

// "FILE:LINE: message\n" for a bad line, "FILE: message\n" for a fault of the whole file (line 0):
// escaped, one line, and at most kMaxShownMessage bytes of message before a closing "...".
inline constexpr size_t kMaxShownMessage = 300;
std::string FormatError(std::string_view file, const ParseError& error);
// Writes FormatError to stream (stderr unless told).
void ReportError(std::string_view file, const ParseError& error, std::FILE* stream = stderr);

// The longest line a script may hold; longer ones are refused, never held whole.
inline constexpr size_t kMaxLineBytes = 65536;

// Reads a script line by line. A line longer than the limit is read no further than its limit
// plus one byte; Next reports it as too long and then skips the rest of it.
class LineReader {
 public:
  enum class Status { Line, TooLong, End, ReadError };
  explicit LineReader(std::istream& in, size_t max_line = kMaxLineBytes) : in_(in), max_(max_line) {}

  // The next line without its '\n' (a '\r' before it stays: callers trim). TooLong leaves the
  // line's first bytes in line; ReadError means the stream failed (a directory, an I/O error).
  Status Next(std::string& line);
  // The number of the line Next gave last (from 1).
  int number() const { return number_; }
  // Whether that line ended with its '\n' (the last line of a stream may not).
  bool ended() const { return ended_; }
  // The error of the too-long line Next gave last.
  ParseError TooLong(const std::string& start) const;
  // After kReadError: "cannot read: REASON".
  std::string ReadError() const;

 private:
  std::istream& in_;
  size_t max_;
  int number_ = 0;
  int read_errno_ = 0;
  bool ended_ = true;
};

}  // namespace zubs
