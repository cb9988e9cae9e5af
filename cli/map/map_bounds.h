// SPDX-FileCopyrightText: 2026 The Tessavar System developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include "commands/options/option_numbers.h"

namespace tessavar::cli {

// The most contour lines a map shows: each has a colour of its own, and the legend names them
// all in one row.
inline constexpr int kMaxContours = 8;

// What a map picture can show. Its coordinates lie within ±kMaxMapCoordinate metres; the ends of
// a range lie at least kMinMapSpan metres and kMinRelativeSpan of their magnitude apart, so that
// the pixels and the axis labels (in double, about 16 digits) still tell them apart.
inline constexpr long double kMaxMapCoordinate = options::kMaxCoordinate;
inline constexpr long double kMinMapSpan = 1E-9L;
inline constexpr long double kMinRelativeSpan = 1E-12L;

}  // namespace tessavar::cli
