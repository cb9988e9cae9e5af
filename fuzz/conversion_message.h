// SPDX-FileCopyrightText: 2026 The Tessavar System developers
//
// SPDX-License-Identifier: MIT

#pragma once

// The message of a rejected text, restated for the fuzz targets from the rule itself: the
// trimmed text in quotes, or, for a text of more than 200 characters, its first 200 characters
// followed by "…". Characters are counted by decoding UTF-8 from the lead bytes; a text that is
// not UTF-8 is held only to the weaker rules: a prefix of the text, at most four bytes a
// character, the ellipsis exactly when the text was cut.

#include <cstddef>
#include <optional>
#include <string_view>

namespace tessavar::fuzz {

// The number of code points of a well-formed UTF-8 text, or nothing for any other bytes.
inline std::optional<std::size_t> CodePoints(std::string_view text) {
  std::size_t count = 0;
  for (std::size_t i = 0; i < text.size(); ++count) {
    const auto lead = static_cast<unsigned char>(text[i]);
    const std::size_t length = lead < 0x80                   ? 1
                               : lead >= 0xF0 && lead < 0xF8 ? 4
                               : lead >= 0xE0                ? 3
                               : lead >= 0xC0                ? 2
                                                             : 0;
    if (length == 0 || i + length > text.size()) {
      return std::nullopt;
    }
    for (std::size_t k = 1; k < length; ++k) {
      if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) {
        return std::nullopt;
      }
    }
    i += length;
  }
  return count;
}

inline bool IsConversionMessage(std::string_view trimmed, std::string_view message) {
  constexpr std::string_view kHead = "'";
  constexpr std::string_view kTail = "' is not a valid floating point value";
  constexpr std::string_view kEllipsis = "\u2026";
  constexpr std::size_t kBound = 200;
  if (message.size() < kHead.size() + kTail.size() || !message.starts_with(kHead) ||
      !message.ends_with(kTail)) {
    return false;
  }
  std::string_view echo =
      message.substr(kHead.size(), message.size() - kHead.size() - kTail.size());
  const bool cut = echo != trimmed;
  if (cut) {
    if (!echo.ends_with(kEllipsis)) {
      return false;
    }
    echo.remove_suffix(kEllipsis.size());
    if (echo.size() >= trimmed.size() || !trimmed.starts_with(echo)) {
      return false;
    }
  }
  const auto whole = CodePoints(trimmed);
  if (!whole) {
    return echo.size() <= 4 * kBound;
  }
  return cut ? *whole > kBound && CodePoints(echo) == kBound : *whole <= kBound;
}

}  // namespace tessavar::fuzz
