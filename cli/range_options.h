// SPDX-FileCopyrightText: 2026 The Tessavar System developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "analysis/sample_points.h"

namespace tessavar::cli {

// The ranges of the command line, in metres, always with "." as the decimal separator (the
// comma separates coordinates). Each throws UsageError naming what is malformed.

// The parts of an option's value between its separators, empty ones kept: "1,,2" at ',' ->
// "1", "", "2"; "" -> one empty part.
std::vector<std::string> SplitOptionValue(const std::string& text, char separator);

// "X,Y,Z" -> a point.
Vector3 ParsePoint(const std::string& text, const char* option);

// A count, the one rule of every count of the command line (points, samples, candidates): a
// whole number in decimal digits only (no sign, exponent, fraction or hexadecimal prefix) from
// `least` to `most`. "100" -> 100; "1e3", "0x10", "+5" and "2.5" are refused. `unit` follows the
// largest count in the message ("points").
std::int64_t ParseCount(const std::string& text, const char* what, std::int64_t least = 1,
                        std::int64_t most = analysis::kMaxSamplePoints,
                        const char* unit = " points");

// "X0:X1:NX,Y0:Y1:NY,Z0:Z1:NZ" -> three axes; an axis of one point has equal ends.
std::array<analysis::GridAxis, 3> ParseGrid(const std::string& text);

// "A0:A1,B0:B1" -> two ranges with A0 < A1 and B0 < B1.
std::array<long double, 4> ParseRectangle(const std::string& text, const char* option);

// One number of an option, read as the fields read it with "." as separator: a length in m or
// a tolerance.
long double ParseOptionNumber(const std::string& text, const char* option);

}  // namespace tessavar::cli
