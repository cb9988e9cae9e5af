// SPDX-FileCopyrightText: 2026 The Tessavar System developers
//
// SPDX-License-Identifier: MIT

#include "analysis/system/target_field.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "analysis/system/detail/symmetric_eigen.h"

namespace tessavar::analysis {

TargetDrive DriveToField(const System& system, const FieldModel& model, const Vector3& target,
                         const SystemAsBuilt& built) {
  const SystemSource source(system, model, built);
  const std::size_t n = system.circuits.size();
  // The columns of A: each circuit's field at the centre per ampere.
  std::vector<Vector3> columns;
  long double largest = 0;
  for (std::size_t c = 0; c < n; ++c) {
    columns.push_back(source.CircuitFieldPerAmpere(c, {0, 0, 0}));
    largest = std::max(largest, Norm(columns.back()));
  }
  if (!(largest > 0))
    throw std::invalid_argument("no circuit of the system gives any field at the centre");

  // The least-squares currents of least norm, I = A^T (A A^T)^+ t, by the eigen decomposition of
  // the 3 x 3 matrix A A^T; directions it stretches by less than 1E-12 of its largest (fields
  // 1E-6 of the strongest circuit's) are out of the circuits' reach.
  Matrix3 aat{};
  for (const Vector3& col : columns)
    for (int i = 0; i < 3; ++i)
      for (int j = 0; j < 3; ++j)
        aat[i][j] += col[i] * col[j];
  const detail::SymmetricEigen eigen = detail::EigenOfSymmetric(aat);
  const long double top = std::max({eigen.values[0], eigen.values[1], eigen.values[2]});
  Vector3 y{};  // (A A^T)^+ t
  for (int e = 0; e < 3; ++e) {
    if (eigen.values[e] <= 1E-12L * top)
      continue;
    const Vector3& v = eigen.vectors[e];
    const long double along = Dot(v, target) / eigen.values[e];
    y = y + along * v;
  }
  TargetDrive drive;
  drive.target = target;
  for (const Vector3& col : columns)
    drive.currents.push_back(Dot(col, y));
  const System driven = WithCurrents(system, drive.currents);
  drive.reached = SystemSource(driven, model, built).At(0, 0, 0);
  // Reached when what is left is at the level of the solve's roundings against the target.
  const long double miss = Norm(drive.reached - target);
  drive.exact = miss <= 1E-12L * std::max(Norm(target), std::numeric_limits<long double>::min());
  return drive;
}

System WithCurrents(const System& system, const std::vector<long double>& currents) {
  System out = system;
  for (std::size_t c = 0; c < out.circuits.size() && c < currents.size(); ++c)
    out.circuits[c].current = currents[c];
  return out;
}

}  // namespace tessavar::analysis
