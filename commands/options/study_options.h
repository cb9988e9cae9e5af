// SPDX-FileCopyrightText: 2026 The Tessavar System developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include <string>
#include <vector>

#include "analysis/study/tolerance_study.h"
#include "analysis/system/system.h"

namespace tessavar::options {

// The options of a tolerance study beside its region's tolerance (tolerance_options.h), its
// samples (a count) and its seed (option_numbers.h).

// The bound of one manufacturing error of `quantity`: a number of 0 or more, a shift's within
// the reach of a placement (kMaxCoordinate). `given` names the bound in the refusal
// ("--tol 'dx=-1'", "dx '-1'").
long double ParseErrorBound(analysis::ToleranceQuantity quantity, const std::string& text,
                            const std::string& option, const std::string& given);

// "dx=0.001" ...: each quantity once, each bound by ParseErrorBound.
analysis::ToleranceBounds ParseErrorBounds(const std::vector<std::string>& texts);

// The bounds of each coil of `system` (one per coil, in its order): "dx=0.001" bounds every
// coil's dx, "Z1:dx=0.002" only Z1's, over the bound of every coil. Each quantity once for every
// coil and once for each coil named; each bound by ParseErrorBound; a name no coil has is
// refused.
analysis::CoilBounds ParseSystemErrorBounds(const std::vector<std::string>& texts,
                                            const analysis::System& system);

// The radius of the ball a tolerance budget keeps, above 0, m.
long double ParseTargetBall(const std::string& text, const std::string& option);

// A budget scales the given bounds: refused when every bound is 0, naming the budget's option
// and the bounds' ("--target-ball", "--tol").
void RequireBoundsToScale(const analysis::ToleranceBounds& bounds, const std::string& option,
                          const std::string& boundsOption);

// The fraction of built designs that keep the target ball, between 0 and 1.
long double ParseConfidence(const std::string& text, const std::string& option);

}  // namespace tessavar::options
