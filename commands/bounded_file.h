// SPDX-FileCopyrightText: 2026 The Tessavar System developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include <cstddef>
#include <cstdio>
#include <stdexcept>
#include <string>
#include <string_view>

namespace tessavar {

// A small input file that cannot be read; what() names it as its caller calls it.
class BoundedFileError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The bytes of the file at `path`, read to the end whatever size it claims (procfs and pipes
// tell none), but no more than `limit` + 1 bytes: one past the limit is enough to refuse it.
// `kind` names it in messages: "cannot read the design file 'x': No such file or directory".
std::string ReadBoundedFile(const std::string& path, std::string_view kind, std::size_t limit);
// The same from an open stream (the standard input); `shown` names it.
std::string ReadBoundedStream(std::FILE* stream, std::string_view kind, const std::string& shown,
                              std::size_t limit);

// The deepest nesting of arrays and objects of a JSON text, counted on the raw bytes outside
// strings, so that a hostile file is refused before a parser recurses into it.
int JsonNestingDepth(std::string_view text);

}  // namespace tessavar
