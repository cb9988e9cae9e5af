// SPDX-FileCopyrightText: 2026 The Tessavar System developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include <cstddef>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>

namespace tessavar {

// Raised when a field's text is not a number. message() is the text shown to the user, whole:
// it echoes the field's text, which may hold a NUL that would cut what() short.
class ConversionError : public std::runtime_error {
 public:
  explicit ConversionError(std::string message)
      : std::runtime_error(message), message_(std::move(message)) {}
  const std::string& message() const noexcept { return message_; }

 private:
  std::string message_;
};

// Removes every leading and trailing character whose code is 32 or less (blanks, controls).
std::string_view TrimControls(std::string_view text) noexcept;

// Converts UTF-8 text to an 80-bit value with `separator` as the decimal separator:
// [+|-] digits [separator digits] [(E|e) [+|-] digits], at least one digit or separator before
// the exponent, correctly rounded; beyond the extended range it is rejected, too small gives 0.
// Examples with '.':  "12" -> 12, "+.5" -> 0.5, "." -> 0, "1E+" -> 1, "1E500" -> 1E500;
//   rejected: "", "+", "E5", "1,5", "1 000", "1.2.3", "--1", "0x10", "1E5000", "1E4933".
// Never reads the process locale; leaves the floating-point status flags as it found them.
std::optional<long double> TryParseNumber(std::string_view text, char32_t separator) noexcept;

// How much of a rejected text its message echoes: the message names the text so that the user
// can find it, and a box shows one line of some hundred characters; a pasted text of millions of
// characters stays whole in its field, its message carries only the start.
inline constexpr std::size_t kEchoedCharacters = 200;

// The message for a rejected text, from its trimmed text: "'<text>' is not a valid floating point
// value", where a text of more than kEchoedCharacters characters (Unicode code points) is
// echoed as its first kEchoedCharacters followed by "…". Time and memory do not grow with the
// length of the text beyond the echo.
std::string ConversionMessage(std::string_view trimmed);

// As TryParseNumber, but a rejected text raises ConversionError with
// ConversionMessage(TrimControls(text)).
long double ParseNumber(std::string_view text, char32_t separator);

}  // namespace tessavar
