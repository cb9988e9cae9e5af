// SPDX-FileCopyrightText: 2026 The Tessavar System developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "analysis/study/optimise_result.h"
#include "analysis/study/outer_coil_space.h"

namespace tessavar::options {

// The most candidates of one local search.
inline constexpr std::int64_t kMaxEvaluations = 100000;

// The candidates of each local search: a count from 1 to kMaxEvaluations.
int ParseEvaluations(const std::string& text, const std::string& option);

// The bounds of a quantity from the texts of its ends, either left out.
analysis::Range RangeOfEnds(const std::optional<std::string>& low,
                            const std::optional<std::string>& high, const std::string& option);

// "LO:HI", either end may be left out ("0.3:" has no upper bound); "" bounds nothing.
analysis::Range ParseRange(const std::string& text, const std::string& option);

// A bound on the outer coils' height asks for the height to vary: without `varyHeight` the
// bound would be dropped unseen, so it is refused, naming both options.
void CheckHeightBounds(bool heightBounded, bool varyHeight, const std::string& rangeOption,
                       const std::string& varyOption);

// "ball", "cube" or "flat".
analysis::Objective ObjectiveNamed(const std::string& name, const std::string& option);

}  // namespace tessavar::options
