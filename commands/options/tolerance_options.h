// SPDX-FileCopyrightText: 2026 The Tessavar System developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include <string>
#include <vector>

namespace tessavar::options {

// The tolerances of the uniform region and of the map's contours when none is given.
inline const std::vector<std::string> kDefaultTolerances = {"1E-3", "1E-2"};

// The finest tolerance: rounding in 80 bits leaves about 1E-19 of noise in a deviation (measured
// near the centre, where it grows as the square of the distance), a percent of 1E-17.
inline constexpr long double kFinestTolerance = 1E-17L;

// A tolerance |B - B0| / |B0| of a region: a fraction from kFinestTolerance to below 1.
// "1E-3" -> 1E-3; "1", "0" and "1E-18" are refused.
long double ParseTolerance(const std::string& text, const std::string& option);
std::vector<long double> ParseTolerances(const std::vector<std::string>& texts,
                                         const std::string& option);

}  // namespace tessavar::options
