// The three standard streams of a desktop program: present from the start, and the output
// checked at the end.
#pragma once
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace zubs {

// Opens /dev/null on each of descriptors 0, 1 and 2 that is closed. Started with one closed
// (`zubs 2>&-`), the next file opened would take its number: the X connection would become
// "stderr", and every message written there would go into the X stream. Call it first thing.
inline void EnsureStandardStreams() {
  for (int fd = 0; fd <= 2; ++fd) {
    if (fcntl(fd, F_GETFD) != -1 || errno != EBADF) continue;
    const int opened = open("/dev/null", fd == 0 ? O_RDONLY : O_WRONLY);
    if (opened >= 0 && opened != fd) {
      dup2(opened, fd);
      close(opened);
    }
  }
}

// Flushes and closes stdout; false when anything written to it was lost (a full disk, a closed
// pipe), after one line on stderr naming it: "PROGRAM: cannot write standard output: REASON".
inline bool CloseStandardOutput(const char* program) {
  // A line-buffered stdout has failed already, in the write itself; errno still tells why.
  const int earlier = std::ferror(stdout) ? errno : 0;
  errno = 0;
  const bool flushed = std::fflush(stdout) == 0 && !std::ferror(stdout);
  int reason = flushed ? 0 : errno ? errno : earlier;
  errno = 0;
  const bool closed = std::fclose(stdout) == 0;
  if (!closed && reason == 0) reason = errno;
  if (flushed && closed) return true;
  if (reason)
    std::fprintf(stderr, "%s: cannot write standard output: %s\n", program, std::strerror(reason));
  else
    std::fprintf(stderr, "%s: cannot write standard output\n", program);
  return false;
}

}  // namespace zubs
