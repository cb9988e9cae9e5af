// SPDX-FileCopyrightText: 2026 The Tessavar System developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include <limits>

namespace tessavar::testing {

// The ends of the 80-bit extended range that the conversion tests run up against.
inline constexpr long double kInfinity = std::numeric_limits<long double>::infinity();
inline constexpr long double kLargest = std::numeric_limits<long double>::max();
inline constexpr long double kSmallestNormal = std::numeric_limits<long double>::min();
inline constexpr long double kSmallestDenormal = std::numeric_limits<long double>::denorm_min();

}  // namespace tessavar::testing
