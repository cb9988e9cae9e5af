// SPDX-FileCopyrightText: 2026 The Tessavar System developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include <cstdio>
#include <string>
#include <string_view>

namespace tessavar::cli {

// A file written under a temporary name in its own folder and renamed to its name only when
// complete, so that a stopped or failed run leaves no half-written file, nor an old file
// half-overwritten. Throws UsageError when the folder cannot be written.
class OutputFile {
 public:
  explicit OutputFile(std::string path);
  ~OutputFile();  // removes the temporary file unless committed
  OutputFile(const OutputFile&) = delete;
  OutputFile& operator=(const OutputFile&) = delete;

  // Throws UsageError on a write error (a full disk).
  void Write(std::string_view bytes);
  // Flushes, closes and renames; throws UsageError when that fails.
  void Commit();

 private:
  std::string path_;
  std::string temporary_;
  std::FILE* file_ = nullptr;
};

}  // namespace tessavar::cli
