// SPDX-FileCopyrightText: 2026 The Tessavar System developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include <string>

#include "analysis/coupling/forces.h"
#include "analysis/field/placed_source.h"
#include "analysis/field/stop_request.h"
#include "calc/coil_system.h"

namespace tessavar::analysis {

// Everything forces reports: the force and torque on each coil, the model and the current.
struct ForcesReport {
  ForceResult forces;
  std::string model;
  long double current = 0;  // A, the design's
};

// The forces between the coils of the computed design `s` as `source` builds them; `stop` is
// asked at every point of the quadrature.
ForcesReport ReportForces(const CoilSystem& s, const PlacedSource& source,
                          const StopRequest& stop = {});

}  // namespace tessavar::analysis
