// SPDX-FileCopyrightText: 2026 The Tessavar System developers
//
// SPDX-License-Identifier: MIT

#include "analysis/coupling/inductance_report.h"

#include "analysis/coupling/placed_inductance.h"

namespace tessavar::analysis {

InductanceReport ReportInductance(const CoilSystem& s,
                                  const std::optional<CoilsAsBuilt>& placement) {
  InductanceReport report;
  // The drive figures below read this matrix, so it has to be set first. With a placement, the
  // changed mutuals thus carry through to the time constant and the energy.
  report.matrix = placement ? PlacedCoilInductances(s, *placement) : CoilInductances(s);
  report.drive = DriveFiguresOf(s, report.matrix);
  report.current = s.I;
  return report;
}

}  // namespace tessavar::analysis
