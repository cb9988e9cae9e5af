// SPDX-FileCopyrightText: 2026 The Tessavar System developers
//
// SPDX-License-Identifier: MIT

#include "cli/output/standard_output.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include "cli/options/usage_error.h"
#include "cli/output/interruption.h"

namespace tessavar::cli {

namespace {

[[noreturn]] void Fail(int error) {
  throw OutputError(std::string("cannot write the standard output: ") + std::strerror(error));
}

}  // namespace

void GuardStandardStreams() {
  for (int fd = 0; fd <= 2; ++fd) {
    if (fcntl(fd, F_GETFD) == -1 && errno == EBADF) {
      // open returns the lowest free descriptor: this one.
      const int opened = open("/dev/null", O_RDONLY);
      if (opened >= 0 && opened != fd)
        close(opened);
    }
  }
}

void WriteStandardOutput(std::string_view bytes) {
  // What printf buffered goes first; the bytes then go past stdio, whose write loop would wait for
  // a stalled reader however often a signal asked to stop.
  errno = 0;
  if (std::fflush(stdout) != 0 || std::ferror(stdout))
    Fail(errno != 0 ? errno : EIO);
  if (const int error = WriteAllUnlessStopped(STDOUT_FILENO, bytes))
    Fail(error);
}

void FinishStandardOutput() {
  errno = 0;
  const bool flushed = std::fflush(stdout) == 0;
  const int error = errno;
  // The error flag keeps a failure of an earlier write whose bytes are lost.
  if (!flushed || std::ferror(stdout))
    Fail(error != 0 ? error : EIO);
}

}  // namespace tessavar::cli
