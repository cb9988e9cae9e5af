// SPDX-FileCopyrightText: 2026 The Tessavar System developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "analysis/field/field_model.h"
#include "analysis/field/field_source.h"
#include "analysis/study/optimise_result.h"
#include "analysis/study/outer_coil_space.h"
#include "calc/coil_system.h"

namespace tessavar::analysis {

// A request the optimiser cannot take: a tolerance outside (0, 1), a start the rules or the
// arithmetic refuse, and (SpaceError) nothing to vary or bounds with no valid design.
class OptimiseInputError : public std::invalid_argument {
 public:
  using std::invalid_argument::invalid_argument;
};

// Adjusts the outer coils of the computed design `start` for `request`, keeping the central coil.
// Every candidate is a design the validation rules accept (see OuterCoilSpace). Throws
// OptimiseInputError or SpaceError for a request it cannot take.
OptimiseResult Optimise(const CoilSystem& start, SourceKind kind, const OptimiseRequest& request,
                        const SourceFactory& source);

// The objective of a computed design: ball radius or cube half-side at the tolerance, m.
long double UniformRegionSize(const CoilSystem& s, Objective objective, long double tolerance,
                              const SourceFactory& source);

}  // namespace tessavar::analysis
