// SPDX-FileCopyrightText: 2026 The Tessavar System developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include "analysis/study/optimise_result.h"
#include "analysis/study/outer_coil_space.h"
#include "calc/coil_system.h"

namespace tessavar::analysis {

// The flat objective on a computed design: the outer coils' shift and outer length a2 (b2 follows
// a2, keeping the hole) solve for the vanishing of the lowest axial derivatives of Bz at the
// centre, with the turns N that each candidate's winding gives, so the ampere-turn ratio follows
// from the geometry instead of being free. Fills the flat fields of `result`, whose start is
// `start`. Throws SpaceError for a space with nothing to vary or no valid design.
void OptimiseFlat(const CoilSystem& start, SourceKind kind, OuterCoilSettings settings,
                  OptimiseResult& result);

}  // namespace tessavar::analysis
