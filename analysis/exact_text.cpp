// SPDX-FileCopyrightText: 2026 The Tessavar System developers
//
// SPDX-License-Identifier: MIT

#include "analysis/exact_text.h"

#include <array>
#include <charconv>

#include "text/parse_number.h"

namespace tessavar::analysis {

namespace {

// Turns an 80-bit value into text that reads back as the same value. The digits of std::to_chars
// are respelled with the caller's separator and an upper-case E, then parsed again with that
// separator; the longer form is written only if this check fails. The separator is a code point,
// so it can take several bytes of the result.
std::string Utf8(char32_t c) {
  std::string out;
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    // The top five bits go into the lead byte and the low six into the next: U+066B becomes D9 AB.
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
  return out;
}

// The characters of std::to_chars (locale-free) in the fields' spelling.
std::string Spelled(const char* first, const char* last, char32_t separator) {
  std::string out;
  for (const char* p = first; p != last; ++p) {
    if (*p == '.')
      out += Utf8(separator);
    else if (*p == 'e')
      out += 'E';
    else
      out += *p;
  }
  return out;
}

}  // namespace

std::string ExactText(long double value, char32_t separator) {
  std::array<char, 64> buffer{};
  // The shortest digits that identify the 80-bit value.
  auto r = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
  std::string text = Spelled(buffer.data(), r.ptr, separator);
  // A NaN equals nothing, itself included, so it always goes on to the second conversion.
  const std::optional<long double> back = TryParseNumber(text, separator);
  if (back && *back == value)
    return text;
  // 21 significant digits always identify an 80-bit value.
  r = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value,
                    std::chars_format::scientific, 20);
  return Spelled(buffer.data(), r.ptr, separator);
}

}  // namespace tessavar::analysis
