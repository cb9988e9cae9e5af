// SPDX-FileCopyrightText: 2026 The Tessavar System developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include <optional>
#include <string_view>

#include "calc/coil_system.h"

namespace tessavar {

// Checks the inputs of `s` against the chain of rules: eleven rules per coil (LOW, CENTER, HIGH),
// then the three coil-intersection rules. Returns the message of the first failing rule, or
// nothing when every rule passes. Once all per-coil rules have passed it writes the hole widths
// b1, which the intersection rules need, whatever those rules then decide.
std::optional<std::string_view> ValidateCoilSystem(CoilSystem& s);

}  // namespace tessavar
