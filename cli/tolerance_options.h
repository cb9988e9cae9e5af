// SPDX-FileCopyrightText: 2026 The Tessavar System developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include <string>
#include <vector>

namespace tessavar::cli {

// The tolerances of the uniform region and of the map's contours, as given with --tolerance.
inline const std::vector<std::string> kDefaultTolerances = {"1E-3", "1E-2"};

// Each text a fraction strictly between 0 and 1, with "."; throws UsageError otherwise.
std::vector<long double> ParseTolerances(const std::vector<std::string>& texts);

}  // namespace tessavar::cli
