// Checked file output for the tools.
#include "script/output_file.h"

#include <cerrno>
#include <cstring>

namespace zubs {

OutputFile::~OutputFile() {
  if (file_) std::fclose(file_);
}

bool OutputFile::Open(const std::string& path) {
  if (file_) std::fclose(file_);
  path_ = path;
  error_.clear();
  // The C library would stop the name at the NUL and write some other, shorter name.
  if (path.find('\0') != std::string::npos) return Fail("a file name may not hold a NUL byte");
  file_ = std::fopen(path.c_str(), "wb");
  return file_ ? true : Fail();
}

bool OutputFile::Fail(std::string_view reason) {
  // Only the first failure is kept, so a full disk met in Write is still the reason reported after
  // Close; an errno of 0 reads as EIO.
  if (error_.empty()) {
    error_ = "cannot write " + path_ + ": ";
    error_ += reason.empty() ? std::string(std::strerror(errno ? errno : EIO)) : std::string(reason);
  }
  return false;
}

bool OutputFile::Write(std::string_view bytes) {
  if (!error_.empty()) return false;
  if (!file_) return Fail("not open");
  // Cleared first, so a short write that sets no errno is not blamed on an older, unrelated error.
  errno = 0;
  if (std::fwrite(bytes.data(), 1, bytes.size(), file_) != bytes.size()) return Fail();
  return true;
}

bool OutputFile::Close() {
  if (!file_) return error_.empty() ? Fail("not open") : false;
  errno = 0;
  // Buffered bytes may fail only at this flush; ferror also catches failed writes made directly
  // through stream().
  const bool flushed = std::fflush(file_) == 0 && !std::ferror(file_);
  if (!flushed) Fail();
  const int saved = errno;
  const bool closed = std::fclose(file_) == 0;
  file_ = nullptr;
  if (!closed) Fail();
  errno = saved;
  return error_.empty();
}

bool WriteWholeFile(const std::string& path, std::string_view bytes, std::string* error) {
  OutputFile f;
  if (f.Open(path) && f.Write(bytes) && f.Close()) return true;
  // After a failed Write this releases the stream; after a failed Open or Close there is none
  // left, and the first error stays.
  f.Close();
  if (error) *error = f.error();
  return false;
}

}  // namespace zubs
