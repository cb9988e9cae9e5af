// SPDX-FileCopyrightText: 2026 The Tessavar System developers
//
// SPDX-License-Identifier: MIT

#include "cli/output_file.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <utility>
#include <vector>

#include "cli/usage_error.h"

namespace tessavar::cli {

namespace {

// The reason comes from errno, so nothing that may change it should run between the failure and
// this call.
UsageError CannotWrite(const std::string& path) {
  return UsageError("cannot write '" + path + "': " + std::strerror(errno));
}

}  // namespace

OutputFile::OutputFile(std::string path) : path_(std::move(path)) {
  // "out/a.json" splits into "out/" and "a.json"; without a slash the folder is empty, meaning the
  // current one.
  const std::size_t slash = path_.rfind('/');
  const std::string folder = slash == std::string::npos ? "" : path_.substr(0, slash + 1);
  const std::string name = slash == std::string::npos ? path_ : path_.substr(slash + 1);
  if (name.empty()) {
    // No system call has failed yet for an empty path or one ending in a slash, so the reason is
    // set by hand.
    errno = EISDIR;
    throw CannotWrite(path_);
  }
  std::string pattern = folder + "." + name + ".XXXXXX";
  // mkstemp replaces the six X in place and so needs a writable, null-terminated copy.
  std::vector<char> buffer(pattern.begin(), pattern.end());
  buffer.push_back('\0');
  const int fd = mkstemp(buffer.data());
  if (fd < 0)
    throw CannotWrite(path_);
  temporary_ = buffer.data();
  // mkstemp makes the file private; the result gets the permissions a new file would get.
  const mode_t mask = umask(0);
  umask(mask);
  // With a mask of 022 this gives 0644.
  fchmod(fd, 0666 & ~mask);
  file_ = fdopen(fd, "wb");
  if (!file_) {
    close(fd);
    std::remove(temporary_.c_str());
    throw CannotWrite(path_);
  }
}

OutputFile::~OutputFile() {
  // A file still held here was never handed to Commit.
  if (file_) {
    std::fclose(file_);
    std::remove(temporary_.c_str());
  }
}

void OutputFile::Write(std::string_view bytes) {
  if (std::fwrite(bytes.data(), 1, bytes.size(), file_) != bytes.size())
    throw CannotWrite(path_);
}

void OutputFile::Commit() {
  // Taking the handle first keeps the destructor from closing it twice, and means Commit can be
  // called only once, with no Write after it.
  std::FILE* file = std::exchange(file_, nullptr);
  // The data reaches the disk before the rename, so the final name is not given to unsaved
  // contents.
  const bool written = std::fflush(file) == 0 && fsync(fileno(file)) == 0;
  const int error = errno;
  // fclose runs whatever happened before; the rename is tried only if all else succeeded, leaving
  // an old file untouched otherwise.
  if (std::fclose(file) != 0 || !written || std::rename(temporary_.c_str(), path_.c_str()) != 0) {
    if (!written)
      errno = error;
    // Built before the removal, which could change errno.
    const UsageError failure = CannotWrite(path_);
    std::remove(temporary_.c_str());
    throw failure;
  }
}

}  // namespace tessavar::cli
