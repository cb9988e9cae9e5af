// SPDX-FileCopyrightText: 2026 The Tessavar System developers
//
// SPDX-License-Identifier: MIT

#include "analysis/system/system_inductance.h"

#include <oneapi/tbb/parallel_for.h>

#include <limits>
#include <stdexcept>
#include <utility>

#include "analysis/coupling/inductance.h"
#include "analysis/coupling/placed_inductance.h"
#include "analysis/system/coil_budget.h"

namespace tessavar::analysis {

namespace {

// The circuits' matrix is built up by addition, so it has to start from zeros.
SquareMatrix Zeros(std::size_t n) {
  return SquareMatrix(n, std::vector<long double>(n, 0.0L));
}

}  // namespace

// Fills the upper triangle and the diagonal from the coils' mean turns and mirrors the rest.
// Everything is sized before the parallel part, which then only writes elements.
SquareMatrix SystemCoilInductances(const System& system, const SystemAsBuilt& built) {
  if (const std::optional<std::string> refusal =
          NoWindingRefusal(system, kSelfInductanceNeedsWinding))
    throw std::invalid_argument(*refusal);
  // The mean turns as placed, resized and with their turns as built.
  const SystemSource placed(system, FieldModel{}, built);
  const std::size_t n = system.coils.size();
  const long double scale = Mu0ScaleOf(system.mu0);
  SquareMatrix m = Zeros(n);
  std::vector<std::pair<std::size_t, std::size_t>> pairs;
  // Only l >= k is listed: three coils give six pairs instead of nine, the diagonal included.
  for (std::size_t k = 0; k < n; ++k)
    for (std::size_t l = k; l < n; ++l)
      pairs.emplace_back(k, l);
  // Neumann's integral of two turned coils costs some milliseconds: the pairs run in parallel.
  tbb::parallel_for(std::size_t{0}, pairs.size(), [&](std::size_t i) {
    // Each pair alone writes m[k][l] and its mirror, so the tasks share no element and need no
    // lock.
    const auto [k, l] = pairs[i];
    const RectangleLoop& p = placed.Loops(k).front();
    const RectangleLoop& q = placed.Loops(l).front();
    if (k == l) {
      // The refusal at the top ensures that this winding exists. The turn's sides are as built,
      // while the section is taken as described.
      const CoilWinding& w = *system.coils[k].winding;
      const long double gmd = GmdOfRectangle(w.thickness, w.height);
      // Inductance grows with the square of the turns: 10 turns give 100 times the value of one.
      m[k][k] = p.turns * p.turns * SelfInductanceOfTurn(p.a, p.b, gmd) * scale;
    } else {
      // Computed once and stored twice, which keeps the matrix exactly symmetric.
      const long double mutual = p.turns * q.turns * PlacedMutualInductance(p, q) * scale;
      m[k][l] = mutual;
      m[l][k] = mutual;
    }
  });
  return m;
}

SystemInductanceReport ReportSystemInductance(const System& system, const SystemAsBuilt& built) {
  SystemInductanceReport r;
  r.matrix = SystemCoilInductances(system, built);
  r.mu0 = system.mu0;
  for (const SystemCoil& coil : system.coils)
    r.coils.push_back(coil.name);
  const std::size_t circuits = system.circuits.size();
  r.circuitMatrix = Zeros(circuits);
  r.circuits.resize(circuits);
  std::vector<std::size_t> circuitOf;
  // The dereference relies on each coil naming a circuit of the system.
  for (const SystemCoil& coil : system.coils)
    circuitOf.push_back(*system.CircuitIndex(coil.circuit));
  // Both orders of k and l are summed, so a mutual inductance within one circuit counts twice, as
  // it must for coils in series: 2 H and 3 H with 0.5 H between them give 2 + 0.5 + 0.5 + 3 = 6 H.
  for (std::size_t k = 0; k < system.coils.size(); ++k)
    for (std::size_t l = 0; l < system.coils.size(); ++l)
      r.circuitMatrix[circuitOf[k]][circuitOf[l]] += r.matrix[k][l];
  const std::vector<CoilWire> wires = CircuitWires(system);
  for (std::size_t c = 0; c < circuits; ++c) {
    CircuitInductance& f = r.circuits[c];
    f.name = system.circuits[c].name;
    f.self = r.circuitMatrix[c][c];
    f.resistance = wires[c].resistance;
    // A circuit without coils has no time constant.
    f.timeConstant =
        f.resistance > 0 ? f.self / f.resistance : std::numeric_limits<long double>::quiet_NaN();
  }
  return r;
}

}  // namespace tessavar::analysis
