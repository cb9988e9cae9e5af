// SPDX-FileCopyrightText: 2026 The Tessavar System developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include <cstdio>
#include <string>
#include <string_view>

namespace tessavar::cli {

// A file written as the shell's redirection would name it, but never left half-written.
//
// A symbolic link is followed to the file it names (created there if it is missing), as `>` and
// `cp` do. A regular file is written under a temporary name in the target's own folder (a short
// one: it fits wherever the target's name fits) and renamed onto the target only when complete,
// so a stopped or failed run leaves neither a half-written file nor an old file half-overwritten;
// an existing file keeps its permissions and, where the program may give it, its owner. A file
// that is no regular file (a terminal, /dev/null, a FIFO) has nothing to replace: it is written
// directly. A signal that ends the program removes the temporary file too
// (cli/output/interruption.h).
//
// Throws UsageError when the path cannot be opened (a missing folder, a folder, no permission)
// and OutputError when a write, the flush or the rename fails (a full disk).
class OutputFile {
 public:
  explicit OutputFile(std::string path);
  ~OutputFile();  // removes the temporary file unless committed
  OutputFile(const OutputFile&) = delete;
  OutputFile& operator=(const OutputFile&) = delete;

  void Write(std::string_view bytes);
  // Flushes, closes and renames into place.
  void Commit();

 private:
  void OpenTemporary(const std::string& folder, const std::string& name);

  std::string path_;       // as given, for messages
  std::string target_;     // the file the path names, through its links
  std::string temporary_;  // empty when the target is written directly
  int signalSlot_ = -1;
  std::FILE* file_ = nullptr;
};

}  // namespace tessavar::cli
