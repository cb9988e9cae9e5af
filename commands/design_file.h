// SPDX-FileCopyrightText: 2026 The Tessavar System developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tessavar {

// A design file is small: a flat object of some fifty short texts.
inline constexpr std::size_t kMaxDesignFileBytes = 1 << 20;
inline constexpr int kMaxDesignNesting = 64;

// A design file that cannot be read or is no design file; what() is one line naming the file.
class DesignFileError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The name-text pairs of a design file: one JSON object whose members are all strings, each
// name given once. The size and the nesting depth are checked on the raw bytes before the JSON
// parser sees them, so a hostile file can neither exhaust memory nor the stack. The names are
// not checked here. Throws DesignFileError with the reason.
std::vector<std::pair<std::string, std::string>> ReadDesignFile(const std::string& path);

// The same for text already read; `path` names it in messages.
std::vector<std::pair<std::string, std::string>> ParseDesignText(std::string_view text,
                                                                 const std::string& path);

}  // namespace tessavar
