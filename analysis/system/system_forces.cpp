// SPDX-FileCopyrightText: 2026 The Tessavar System developers
//
// SPDX-License-Identifier: MIT

#include "analysis/system/system_forces.h"

#include "analysis/coupling/detail/loop_forces.h"

namespace tessavar::analysis {

// Builds one entry per coil, in the source's order, and hands them all to ConvergedForces with the
// stop request.
ForcesOnCoils SystemCoilForces(const SystemSource& source, const StopRequest& stop) {
  std::vector<detail::CoilInField> coils;
  for (std::size_t k = 0; k < source.CoilCount(); ++k) {
    // The loops are borrowed by pointer and the callback refers to the source, so the source must
    // outlive the call below. The callback copies k because the loop variable moves on, and it
    // leaves out the coil's own field.
    coils.push_back({.loops = &source.Loops(k),
                     .centre = source.Centre(k),
                     .current = source.CurrentOf(k),
                     .others = [&source, k](const Vector3& p) { return source.OthersAt(k, p); }});
  }
  return detail::ConvergedForces(coils, stop);
}

SystemForcesReport ReportSystemForces(const SystemSource& source, const StopRequest& stop) {
  SystemForcesReport r;
  r.forces = SystemCoilForces(source, stop);
  r.model = source.ModelName();
  r.mu0 = source.Described().mu0;
  // Names and currents are filled by the same k as the forces, so one index reads all three.
  for (std::size_t k = 0; k < source.CoilCount(); ++k) {
    r.coils.push_back(source.Described().coils[k].name);
    r.currents.push_back(source.CurrentOf(k));
  }
  return r;
}

}  // namespace tessavar::analysis
