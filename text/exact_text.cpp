// SPDX-FileCopyrightText: 2026 The Tessavar System developers
//
// SPDX-License-Identifier: MIT

#include "text/exact_text.h"

#include <array>
#include <charconv>

#include "text/detail/utf8_char.h"
#include "text/parse_number.h"

namespace tessavar {

namespace {

// The characters of std::to_chars (locale-free) in the fields' spelling.
std::string Spelled(const char* first, const char* last, char32_t separator) {
  const std::string spelledSeparator = SeparatorText(separator);
  std::string out;
  for (const char* p = first; p != last; ++p) {
    if (*p == '.')
      out += spelledSeparator;
    else if (*p == 'e')
      out += 'E';
    else
      out += *p;
  }
  return out;
}

}  // namespace

std::string SeparatorText(char32_t separator) {
  return std::string(Utf8Char(separator).view());
}

std::string ExactText(long double value, char32_t separator) {
  std::array<char, 64> buffer{};
  // The shortest digits that identify the 80-bit value.
  auto r = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
  std::string text = Spelled(buffer.data(), r.ptr, separator);
  const std::optional<long double> back = TryParseNumber(text, separator);
  if (back && *back == value)
    return text;
  // 21 significant digits always identify an 80-bit value.
  r = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value,
                    std::chars_format::scientific, 20);
  return Spelled(buffer.data(), r.ptr, separator);
}

}  // namespace tessavar
