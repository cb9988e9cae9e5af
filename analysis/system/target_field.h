// SPDX-FileCopyrightText: 2026 The Tessavar System developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include <stdexcept>
#include <vector>

#include "analysis/field/field_model.h"
#include "analysis/system/system.h"
#include "analysis/system/system_source.h"

namespace tessavar::analysis {

// How a system's circuits were set to give a field vector at the centre.
struct TargetDrive {
  Vector3 target{};                   // T
  Vector3 reached{};                  // the field at the centre at the currents found, T
  std::vector<long double> currents;  // A, one per circuit in the system's order
  // True when the circuits reach the target (to the rounding of the solve), false when their
  // fields span too little and the currents are the least-squares ones (of least norm).
  bool exact = true;
};

// The circuit currents whose field at the centre, in `model` and as built, is `target`: the
// least-squares solution of least norm of B(0) = sum_c I_c b_c(0) over the circuits' fields
// per ampere b_c. Throws std::invalid_argument when no circuit gives any field at the centre.
TargetDrive DriveToField(const System& system, const FieldModel& model, const Vector3& target,
                         const SystemAsBuilt& built = {});

// The system with those currents.
System WithCurrents(const System& system, const std::vector<long double>& currents);

}  // namespace tessavar::analysis
