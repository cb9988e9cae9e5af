// SPDX-FileCopyrightText: 2026 The Tessavar System developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include <string>
#include <utility>
#include <vector>

#include "analysis/system/system.h"

namespace tessavar::options {

// The currents of one measurement set given by circuit name, in the system's order of circuits:
// every circuit of the system once and no other, each finite and within the bound of a system
// file's current. Throws analysis::CampaignError whose what() tells the fault alone, for the
// caller to say where: "'Q' is none of the system's circuits (Z, X, Y) (did you mean 'X'?)",
// "no current for the circuit 'Y': a set gives every circuit's current (the circuits: Z, X, Y)".
std::vector<long double> CurrentsByCircuit(
    const analysis::System& system, const std::vector<std::pair<std::string, long double>>& given);

}  // namespace tessavar::options
