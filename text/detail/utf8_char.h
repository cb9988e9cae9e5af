// SPDX-FileCopyrightText: 2026 The Tessavar System developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include <cstddef>
#include <initializer_list>
#include <string_view>

namespace tessavar {

// One character in UTF-8, as the conversions match and write the decimal separator: texts are
// UTF-8 bytes and the separator may lie outside ASCII, so it is compared and copied as the byte
// sequence of its encoding. A code that is not a Unicode scalar value (a surrogate or a code above
// U+10FFFF) has no encoding; it stands for ".", the separator used when none can be read.
class Utf8Char {
 public:
  explicit constexpr Utf8Char(char32_t code) noexcept {
    if (code < 0x80) {
      Set({static_cast<char>(code)});
    } else if (code < 0x800) {
      Set({Lead(0xC0, code >> 6), Trail(code)});
    } else if (code >= 0xD800 && code <= 0xDFFF) {
      Set({'.'});
    } else if (code < 0x10000) {
      Set({Lead(0xE0, code >> 12), Trail(code >> 6), Trail(code)});
    } else if (code < 0x110000) {
      Set({Lead(0xF0, code >> 18), Trail(code >> 12), Trail(code >> 6), Trail(code)});
    } else {
      Set({'.'});
    }
  }

  constexpr std::string_view view() const noexcept { return {bytes_, size_}; }

 private:
  static constexpr char Lead(unsigned marker, char32_t bits) noexcept {
    return static_cast<char>(marker | bits);
  }
  static constexpr char Trail(char32_t bits) noexcept {
    return static_cast<char>(0x80 | (bits & 0x3F));
  }
  constexpr void Set(std::initializer_list<char> bytes) noexcept {
    size_ = 0;
    for (char b : bytes)
      bytes_[size_++] = b;
  }

  char bytes_[4] = {};
  std::size_t size_ = 0;
};

}  // namespace tessavar
