// SPDX-FileCopyrightText: 2026 The Tessavar System developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include <string>

namespace tessavar::analysis {

// What an NLopt run stopped at, from its result code (nlopt::result), for the reports:
// XTOL_REACHED -> "the step in every quantity fell below the set size", ...
std::string StopReason(int nloptResult);

}  // namespace tessavar::analysis
