// SPDX-FileCopyrightText: 2026 The Tessavar System developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include <cstddef>
#include <string>

namespace tessavar {

// LDBL_DECIMAL_DIG: the significant digits that tell every 80-bit value from its neighbours.
constexpr int kRoundTripDigits = 21;
// The longest text FormatRoundTrip writes: "-1.23456789012345678901e-4951" is 29 bytes.
constexpr std::size_t kRoundTripTextMax = 32;

// `value` with 21 significant digits, correctly rounded (exact ties to even), in the form of
// printf's "%.21Lg" in the C locale, whatever the process locale: trailing zeros dropped,
// scientific notation when the decimal exponent is below -4 or above 20, the exponent signed and
// of at least two digits; "inf", "-inf", "nan", "-nan", "0", "-0". Every finite value reads back
// (strtold, ParseNumber) as itself.
// Examples: 0.5 -> "0.5", 0.1L -> "0.100000000000000000001", 1E25L -> "1e+25",
//           -1E-5L -> "-9.99999999999999999995e-06", 1E20L -> "100000000000000000000".
// Writes at most kRoundTripTextMax bytes from `out` and returns the end of the text.
char* FormatRoundTrip(long double value, char* out) noexcept;

// Appends FormatRoundTrip's text of `value`.
void AppendRoundTrip(std::string& out, long double value);

}  // namespace tessavar
