// SPDX-FileCopyrightText: 2026 The Tessavar System developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include <array>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "analysis/table/sample_points.h"

namespace tessavar::options {

// The numbers of the options, read one way for the program and the package: in 80 bits, always
// with "." as the decimal separator (the comma separates coordinates). `option` names the
// option in messages as its caller names it ("--steps", "samples"). Each throws OptionError
// naming what is malformed.

// The parts of an option's value between its separators, empty ones kept: "1,,2" at ',' ->
// "1", "", "2"; "" -> one empty part.
std::vector<std::string> SplitOptionValue(const std::string& text, char separator);

// The reach of every coordinate an option gives, m: a coil's shift, a map's plane and extent.
// A million times the size of any coil; beyond it the sums of the field lose every digit of the
// nearer coils, and a picture's labels every digit of its pixels.
inline constexpr long double kMaxCoordinate = 1E6L;

// One number, read as the input fields read it with "." as separator: "0.3" is the 80-bit value
// nearest 0.3. Refused: "", " 1" (blanks and controls around it), "inf", "nan", "0x10", "1E5000"
// (beyond the 80-bit range), with "<option>: '<text>' is not a number".
long double ParseOptionNumber(const std::string& text, const std::string& option);

// A count, the one rule of every count (points, samples, candidates, seeds): a whole number in
// decimal digits only (no sign, exponent, fraction, blank or hexadecimal prefix) from `least`
// to `most`. "100" -> 100; "1e3", "0x10", "+5", " 5", "" and "2.5" are refused. `unit` follows
// the largest count in the message (" points").
std::int64_t ParseCount(const std::string& text, const std::string& option, std::int64_t least = 1,
                        std::int64_t most = analysis::kMaxSamplePoints,
                        const char* unit = " points");

// The number of built designs a tolerance study draws: a count of 1 to kMaxSamplePoints, by the
// same rule; its limit is told in samples.
std::int64_t ParseSampleCount(const std::string& text, const std::string& option);

// The seed of random draws: a count from 0 to 2^64 - 1, by the same rule.
std::uint64_t ParseSeed(const std::string& text, const std::string& option);

// "X,Y,Z" -> a point.
Vector3 ParsePoint(const std::string& text, const std::string& option);

// "X0:X1:NX,Y0:Y1:NY,Z0:Z1:NZ" -> three axes; an axis of one point has equal ends.
std::array<analysis::GridAxis, 3> ParseGrid(const std::string& text);

// "A0:A1,B0:B1" -> two ranges with A0 < A1 and B0 < B1.
std::array<long double, 4> ParseRectangle(const std::string& text, const std::string& option);

}  // namespace tessavar::options
