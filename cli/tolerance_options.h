// SPDX-FileCopyrightText: 2026 The Tessavar System developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include <string>
#include <vector>

namespace tessavar::cli {

// The tolerances of the uniform region and of the map's contours, as given with --tolerance.
inline const std::vector<std::string> kDefaultTolerances = {"1E-3", "1E-2"};

// The finest tolerance: rounding in 80 bits leaves about 1E-19 of noise in a deviation (measured
// near the centre, where it grows as the square of the distance), a percent of 1E-17.
inline constexpr long double kFinestTolerance = 1E-17L;

// Each text a fraction from kFinestTolerance to below 1, with "."; throws UsageError otherwise.
std::vector<long double> ParseTolerances(const std::vector<std::string>& texts);

}  // namespace tessavar::cli
