// SPDX-FileCopyrightText: 2026 The Tessavar System developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include <string>

namespace tessavar {

// The shortest text that the fields' conversion (ParseNumber) reads back as exactly `value`, with
// `separator` as the decimal separator and "E" before an exponent: a found design survives being
// written out and typed in again. Examples with '.': 0.4106 -> "0.4106", 1 / 3 ->
// "0.33333333333333333334", 1.67E-8 -> "1.67E-08". The separator is written as ParseNumber reads
// it (Utf8Char): a code that is not a Unicode scalar value (a surrogate such as U+D800, anything
// above U+10FFFF) stands for ".", in both directions.
std::string ExactText(long double value, char32_t separator);

// The bytes of `separator` as ParseNumber reads it and ExactText writes it: its UTF-8 encoding,
// or "." for a code that is no Unicode scalar value. U',' -> ",", U'\u066B' -> "\xD9\xAB".
std::string SeparatorText(char32_t separator);

}  // namespace tessavar
