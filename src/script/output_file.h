// Files the tools and the recorder write, checked at every step: a full disk or a closed pipe is an error
// naming the file, never a file silently cut short.
#pragma once
#include <cstdio>
#include <string>
#include <string_view>

namespace zubs {

class OutputFile {
 public:
  OutputFile() = default;
  OutputFile(const OutputFile&) = delete;
  OutputFile& operator=(const OutputFile&) = delete;
  // A file still open here was not finished: it is closed, and its error is lost.
  ~OutputFile();

  // Opens (creates or empties) path for writing.
  bool Open(const std::string& path);
  // Writes all of bytes; false once any write has failed.
  bool Write(std::string_view bytes);
  // Flushes and closes; false if that or any earlier write failed.
  bool Close();
  // The open stream, for writers that take one (libpng); a failure they report goes to Fail.
  std::FILE* stream() const { return file_; }
  // Marks the file failed with the reason given (or errno's, when reason is empty).
  bool Fail(std::string_view reason = {});
  // "cannot write PATH: reason" once something failed, else empty.
  const std::string& error() const { return error_; }

 private:
  std::FILE* file_ = nullptr;
  std::string path_;
  std::string error_;
};

// Writes bytes to path whole; false with "cannot write PATH: reason" in error.
bool WriteWholeFile(const std::string& path, std::string_view bytes, std::string* error);

}  // namespace zubs
