// Script lines and their errors, shared by zubs-render and zubs-replay.
#include "script/script_error.h"

#include <cerrno>
#include <cstring>
#include <streambuf>

#include "settings/comforts.h"

namespace zubs {

std::string Escaped(std::string_view bytes) {
  // The settings file's rule for showing bytes, never cut short here.
  return PrintableText(bytes, bytes.size());
}

std::string FormatError(std::string_view file, const ParseError& error) {
  std::string out = Escaped(file);
  if (error.line > 0) out += ":" + std::to_string(error.line);
  out += ": ";
  if (error.message.size() > kMaxShownMessage) {
    out += Escaped(std::string_view(error.message).substr(0, kMaxShownMessage)) + "...";
  } else {
    out += Escaped(error.message);
  }
  out.push_back('\n');
  return out;
}

void ReportError(std::string_view file, const ParseError& error, std::FILE* stream) {
  const std::string line = FormatError(file, error);
  std::fwrite(line.data(), 1, line.size(), stream);
  std::fflush(stream);
}

LineReader::Status LineReader::Next(std::string& line) {
  line.clear();
  std::streambuf* buf = in_.rdbuf();
  if (!in_.good() || buf == nullptr) return in_.bad() ? Status::ReadError : Status::End;
  bool any = false;
  try {
    for (;;) {
      const int c = buf->sbumpc();
      if (c == std::char_traits<char>::eof()) break;
      any = true;
      if (c == '\n') {
        ++number_;
        ended_ = true;
        return Status::Line;
      }
      if (line.size() == max_) {
        // Too long: the rest of the line is passed over unread into memory.
        ++number_;
        for (int d = c; d != '\n' && d != std::char_traits<char>::eof(); d = buf->sbumpc()) {
        }
        return Status::TooLong;
      }
      line.push_back(static_cast<char>(c));
    }
  } catch (...) {
    read_errno_ = errno;
    // A file buffer throws when read() fails, as it does on a directory.
    in_.setstate(std::ios::badbit);
    return Status::ReadError;
  }
  in_.setstate(std::ios::eofbit);
  if (!any) return Status::End;
  ++number_;
  ended_ = false;
  return Status::Line;
}

ParseError LineReader::TooLong(const std::string& start) const {
  return {number_, start.substr(0, 80),
          "line longer than " + std::to_string(max_) + " bytes (the longest a script may hold)"};
}

std::string LineReader::ReadError() const {
  return std::string("cannot read: ") + std::strerror(read_errno_ ? read_errno_ : EIO);
}

}  // namespace zubs
