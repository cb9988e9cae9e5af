// SPDX-FileCopyrightText: 2026 The Tessavar System developers
//
// SPDX-License-Identifier: MIT

#include "analysis/coupling/forces_report.h"

namespace tessavar::analysis {

ForcesReport ReportForces(const CoilSystem& s, const PlacedSource& source,
                          const StopRequest& stop) {
  return {CoilForces(source, stop), source.ModelName(), s.I};
}

}  // namespace tessavar::analysis
