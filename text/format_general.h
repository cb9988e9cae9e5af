// SPDX-FileCopyrightText: 2026 The Tessavar System developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include <string>

namespace tessavar {

// The general number format of the result fields, as UTF-8 text:
// 18 significant digits rounded to nearest, then rounded half up to `precision` digits
// (clamped to 2..18) with trailing zeros dropped; scientific notation when the decimal exponent
// E after rounding (10^(E-1) <= |value| < 10^E) is above `precision` or below -3, fixed otherwise.
// The exponent has no "+" and is zero-padded to `exponentDigits` digits when that is 0..4.
// Zero, negative zero and values below the smallest normal give "0"; infinities "INF"/"-INF",
// a NaN "NAN".
// Examples (4, 4, '.'): 229.1831 -> "229.2", 9999.5 -> "1E0004", 0.00009999 -> "9.999E-0005";
//          (6, 6, '.'): 999999.5 -> "1E6", 1.23456789E-5 -> "1.23457E-5".
std::string FormatGeneral(long double value, int precision, int exponentDigits, char32_t separator);

}  // namespace tessavar
