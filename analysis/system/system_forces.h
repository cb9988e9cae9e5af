// SPDX-FileCopyrightText: 2026 The Tessavar System developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include <string>
#include <vector>

#include "analysis/coupling/forces.h"
#include "analysis/field/stop_request.h"
#include "analysis/system/system.h"
#include "analysis/system/system_source.h"

namespace tessavar::analysis {

// The force and the torque about its own centre as built on each coil of a system from all the
// others, each coil's loops carrying its own circuit's current: CoilForces's Lorentz
// integration, its rules and its accuracy, over any number of coils, in the system's order.
// `stop` is asked at every quadrature point; once it asks, Stopped is thrown.
ForcesOnCoils SystemCoilForces(const SystemSource& source, const StopRequest& stop = {});

// Everything forces reports of a system.
struct SystemForcesReport {
  std::vector<std::string> coils;     // the coils' names, in the system's order
  std::vector<long double> currents;  // A, each coil's circuit's
  ForcesOnCoils forces;
  std::string model;
  MagneticConstant mu0 = MagneticConstant::kWindow;
};

SystemForcesReport ReportSystemForces(const SystemSource& source, const StopRequest& stop = {});

}  // namespace tessavar::analysis
