// SPDX-FileCopyrightText: 2026 The Tessavar System developers
//
// SPDX-License-Identifier: MIT

#include "cli/output/output_file.h"

#include <fcntl.h>
#include <limits.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <optional>
#include <utility>
#include <vector>

#include "cli/options/usage_error.h"
#include "cli/output/interruption.h"
#include "text/echo_text.h"

namespace tessavar::cli {

namespace {

// The temporary name: "." + a stem + ".XXXXXX", the stem cut (at a character's boundary) so that
// the whole is no longer than NAME_MAX whenever the target's name is.
constexpr std::size_t kTemporaryExtra = 8;  // "." and ".XXXXXX"
// Links followed before the path counts as a loop, as the kernel's own limit.
constexpr int kMaxLinks = 40;

std::string Message(const std::string& path, int error) {
  return "cannot write '" + EchoText(path) + "': " + std::strerror(error);
}

// Opening fails for a reason in the path as given, except where the disk itself is at fault.
[[noreturn]] void OpenFailed(const std::string& path, int error) {
  if (error == ENOSPC || error == EDQUOT || error == EIO)
    throw OutputError(Message(path, error));
  throw UsageError(Message(path, error));
}

[[noreturn]] void WriteFailed(const std::string& path, int error) {
  throw OutputError(Message(path, error != 0 ? error : EIO));
}

// The path with every symbolic link of its last component followed; a relative link is read
// from the link's own folder.
std::string FollowLinks(const std::string& given) {
  std::string path = given;
  for (int hops = 0; hops < kMaxLinks; ++hops) {
    struct stat info {};
    if (lstat(path.c_str(), &info) != 0 || !S_ISLNK(info.st_mode))
      return path;
    std::vector<char> link(PATH_MAX);
    const ssize_t length = readlink(path.c_str(), link.data(), link.size());
    if (length < 0 || static_cast<std::size_t>(length) >= link.size())
      OpenFailed(given, length < 0 ? errno : ENAMETOOLONG);
    std::string next(link.data(), static_cast<std::size_t>(length));
    const std::size_t slash = path.rfind('/');
    if (next.front() != '/' && slash != std::string::npos)
      next = path.substr(0, slash + 1) + next;
    path = next;
  }
  OpenFailed(given, ELOOP);
}

// The first `bytes` bytes of a name or fewer, without cutting a UTF-8 sequence.
std::string Stem(const std::string& name, std::size_t bytes) {
  if (name.size() <= bytes)
    return name;
  std::size_t end = bytes;
  while (end > 0 && (static_cast<unsigned char>(name[end]) & 0xC0) == 0x80)
    --end;
  return name.substr(0, end);
}

}  // namespace

OutputFile::OutputFile(std::string path) : path_(std::move(path)) {
  if (path_.empty())
    throw UsageError("the output file name is empty");
  target_ = FollowLinks(path_);
  const std::size_t slash = target_.rfind('/');
  const std::string folder = slash == std::string::npos ? "" : target_.substr(0, slash + 1);
  const std::string name = slash == std::string::npos ? target_ : target_.substr(slash + 1);
  if (name.empty())
    OpenFailed(path_, EISDIR);
  struct stat info {};
  if (stat(target_.c_str(), &info) == 0) {
    if (S_ISDIR(info.st_mode))
      OpenFailed(path_, EISDIR);
    if (!S_ISREG(info.st_mode)) {
      const int fd = open(target_.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC);
      if (fd < 0 || !(file_ = fdopen(fd, "wb"))) {
        const int error = errno;
        if (fd >= 0)
          close(fd);
        OpenFailed(path_, error);
      }
      return;
    }
  }
  OpenTemporary(folder, name);
  const int fd = fileno(file_);
  if (S_ISREG(info.st_mode)) {
    // The owner first: a change of owner clears the set-user-ID bits that the mode then restores.
    // Only root may give a file away: for anyone else it fails, and the file is theirs.
    if (fchown(fd, info.st_uid, info.st_gid) != 0)
      errno = 0;
    fchmod(fd, info.st_mode & 07777);
  } else {
    // mkstemp makes the file private; a new result gets the permissions a new file would get.
    const mode_t mask = umask(0);
    umask(mask);
    fchmod(fd, 0666 & ~mask);
  }
}

void OutputFile::OpenTemporary(const std::string& folder, const std::string& name) {
  const std::string pattern = folder + "." + Stem(name, NAME_MAX - kTemporaryExtra) + ".XXXXXX";
  std::vector<char> buffer(pattern.begin(), pattern.end());
  buffer.push_back('\0');
  const int fd = mkostemp(buffer.data(), O_CLOEXEC);
  if (fd < 0)
    OpenFailed(path_, errno);
  temporary_ = buffer.data();
  signalSlot_ = RegisterTemporaryFile(temporary_.c_str());
  file_ = fdopen(fd, "wb");
  if (!file_) {
    const int error = errno;
    close(fd);
    UnregisterTemporaryFile(signalSlot_);
    unlink(temporary_.c_str());
    OpenFailed(path_, error);
  }
}

OutputFile::~OutputFile() {
  if (file_) {
    std::fclose(file_);
    if (!temporary_.empty())
      unlink(temporary_.c_str());
  }
  UnregisterTemporaryFile(signalSlot_);
}

void OutputFile::Write(std::string_view bytes) {
  errno = 0;
  if (temporary_.empty()) {
    // A FIFO or a device may block as long as its reader waits: written past stdio, so that a
    // signal stops it (WriteAllUnlessStopped).
    if (std::fflush(file_) != 0)
      WriteFailed(path_, errno);
    if (const int error = WriteAllUnlessStopped(fileno(file_), bytes))
      WriteFailed(path_, error);
    return;
  }
  if (std::fwrite(bytes.data(), 1, bytes.size(), file_) != bytes.size())
    WriteFailed(path_, errno);
}

void OutputFile::Commit() {
  std::FILE* file = std::exchange(file_, nullptr);
  errno = 0;
  bool written = std::fflush(file) == 0 && !std::ferror(file);
  // A device or a FIFO has nothing to sync to.
  if (written && !temporary_.empty())
    written = fsync(fileno(file)) == 0;
  int error = errno;
  if (std::fclose(file) != 0 && written) {
    written = false;
    error = errno;
  }
  if (written && !temporary_.empty() && std::rename(temporary_.c_str(), target_.c_str()) != 0) {
    written = false;
    error = errno;
  }
  if (!written) {
    if (!temporary_.empty())
      unlink(temporary_.c_str());
    UnregisterTemporaryFile(std::exchange(signalSlot_, -1));
    WriteFailed(path_, error);
  }
  UnregisterTemporaryFile(std::exchange(signalSlot_, -1));
}

}  // namespace tessavar::cli
