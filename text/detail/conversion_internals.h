// SPDX-FileCopyrightText: 2026 The Tessavar System developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include <optional>
#include <string_view>

#include "text/detail/exact_nearest_digits.h"

// The general paths of the two text conversions, which take every input, beside the exact integer
// paths that take the usual ones. Only for tests, which check that both give the same results.
namespace tessavar::conversion_internals {

// TryParseNumber with every accepted text converted by the C library's strtold_l.
std::optional<long double> TryParseNumberByLibrary(std::string_view text,
                                                   char32_t separator) noexcept;

// Whether TryParseNumber converts `text` exactly in integers rather than through strtold_l.
bool ParsesExactly(std::string_view text, char32_t separator) noexcept;

// FormatGeneral's first rounding, 18 digits to nearest, by std::to_chars, for a positive normal
// magnitude.
Digits NearestDigitsByLibrary(long double magnitude) noexcept;

}  // namespace tessavar::conversion_internals
