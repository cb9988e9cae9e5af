// SPDX-FileCopyrightText: 2026 The Tessavar System developers
//
// SPDX-License-Identifier: MIT

#include "commands/bounded_file.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "text/echo_text.h"

namespace tessavar {

// Reads small inputs whole but bounded, and measures how deeply JSON text nests without parsing
// it. ReadBoundedFile checks the path, opens it and leaves the reading to ReadBoundedStream.
// Failures to read throw BoundedFileError, but input over the limit does not: reading merely
// stops, and the caller must compare the size with the limit.
std::string ReadBoundedStream(std::FILE* stream, std::string_view kind, const std::string& shown,
                              std::size_t limit) {
  std::string text;
  char chunk[16384];
  std::size_t got = 0;
  while (text.size() <= limit && (got = std::fread(chunk, 1, sizeof chunk, stream)) > 0)
    text.append(chunk, got);
  // fread returns 0 both at the end and on an error, and only ferror tells them apart.
  if (std::ferror(stream) != 0) {
    throw BoundedFileError("cannot read the " + std::string(kind) + " '" + shown +
                           "': " + std::strerror(errno));
  }
  return text;
}

std::string ReadBoundedFile(const std::string& path, std::string_view kind, std::size_t limit) {
  const std::string shown = EchoText(path);
  const std::string what(kind);
  if (path.empty())
    throw BoundedFileError("the " + what + " name is empty");
  struct stat info {};
  if (stat(path.c_str(), &info) != 0)
    throw BoundedFileError("cannot read the " + what + " '" + shown + "': " + std::strerror(errno));
  // Refused by name here, because opening a folder for reading can succeed and fail only at the
  // first read.
  if (S_ISDIR(info.st_mode))
    throw BoundedFileError("the " + what + " '" + shown + "' is not a regular file but a folder");
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (!file)
    throw BoundedFileError("cannot read the " + what + " '" + shown + "': " + std::strerror(errno));
  // Closes the file on both paths, since reading can throw.
  try {
    std::string text = ReadBoundedStream(file, kind, shown, limit);
    std::fclose(file);
    return text;
  } catch (...) {
    std::fclose(file);
    throw;
  }
}

int JsonNestingDepth(std::string_view text) {
  int depth = 0;
  int deepest = 0;
  bool inString = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (inString) {
      // Skips the escaped character, so an escaped quote does not end the string. In {"a":["\"]"]}
      // the inner bracket is therefore ignored and the depth is 2.
      if (c == '\\')
        ++i;
      else if (c == '"')
        inString = false;
    } else if (c == '"') {
      inString = true;
    } else if (c == '{' || c == '[') {
      deepest = std::max(deepest, ++depth);
    } else if (c == '}' || c == ']') {
      --depth;
    }
  }
  return deepest;
}

}  // namespace tessavar
