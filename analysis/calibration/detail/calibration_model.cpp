// SPDX-FileCopyrightText: 2026 The Tessavar System developers
//
// SPDX-License-Identifier: MIT

#include "analysis/calibration/detail/calibration_model.h"

#include <tbb/blocked_range.h>
#include <tbb/parallel_for.h>

#include <algorithm>
#include <numbers>

#include "analysis/field/placed_source.h"
#include "analysis/field/placement.h"
#include "analysis/system/system_source.h"

namespace tessavar::analysis::detail {

namespace {

// Models the field at every measured point and, when asked, its derivatives by the free
// parameters, both divided by the point's sigma. The constructor fixes the layout once: which rows
// a set owns and which column each free quantity has. Evaluate then has Parametrise turn the
// values into placements and factors, builds a field source from them and sums background and
// coils point by point. The layout is only read after construction, so the parallel loop shares it
// without locks, and each point writes only its own three rows.
Vector3 Cross(const Vector3& a, const Vector3& b) {
  return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

// The axes a coil's rx, ry and rz turn it about, in the system frame, for its current angles.
std::array<Vector3, 3> TurnAxes(const Placement& place) {
  // Each axis is carried only by the turns applied after its own: ry's by rz, rx's by ry and rz,
  // and rz's by none. With rz = 90 degrees the ry axis is therefore -X, not Y.
  const Matrix3 rz = RotationOf(Placement{.rz = place.rz});
  const Matrix3 rzy = Product(rz, RotationOf(Placement{.ry = place.ry}));
  return {Times(rzy, {1, 0, 0}), Times(rz, {0, 1, 0}), Vector3{0, 0, 1}};
}

// dB / dG of the background gradient's five components at p: Gxx, Gxy, Gxz, Gyy, Gyz, with
// Gzz = -Gxx - Gyy.
std::array<Vector3, 5> GradientColumns(const Vector3& p) {
  // Each column is the gradient matrix with that component set to 1 and the others to 0, times p.
  // At p = (1, 2, 3) Gxx gives (1, 0, -3), the -3 coming from Gzz. The order has to match the one
  // in which Parametrise fills the matrix.
  return {Vector3{p.x, 0, -p.z}, Vector3{p.y, p.x, 0}, Vector3{p.z, 0, p.x}, Vector3{0, p.y, -p.z},
          Vector3{0, p.z, p.y}};
}

}  // namespace

// The system, the field model and the parameters are copied, but of the sets only the address is
// kept, so they must outlive this object and keep their number of points.
CalibrationModel::CalibrationModel(const System& system, const FieldModel& model,
                                   const std::vector<FitParameter>& parameters,
                                   const std::vector<MeasurementSet>& sets)
    : system_(system), model_(model), parameters_(parameters), sets_(&sets) {
  for (const MeasurementSet& s : sets) {
    // Sets of 4 and 2 points start at rows 0 and 12 and make 18 rows in all.
    firstRow_.push_back(rows_);
    rows_ += 3 * s.points.size();
  }
  const std::size_t coils = system.coils.size();
  shiftColumn_.assign(coils, {-1, -1, -1});
  turnColumn_.assign(coils, {-1, -1, -1});
  turnsColumn_.assign(coils, -1);
  currentColumn_.assign(system.circuits.size(), -1);
  // A parameter's column is its position in the list, the same index its value has in Evaluate.
  // Should kind, index and axis repeat, the later entry wins here as it does in Parametrise, and
  // the earlier column stays 0.
  for (std::size_t j = 0; j < parameters.size(); ++j) {
    const FitParameter& q = parameters[j];
    const int column = static_cast<int>(j);
    const auto axis = static_cast<std::size_t>(q.axis);
    switch (q.kind) {
      case FitParameterKind::kShift:
        shiftColumn_[q.index][axis] = column;
        break;
      case FitParameterKind::kTurn:
        turnColumn_[q.index][axis] = column;
        break;
      case FitParameterKind::kTurns:
        turnsColumn_[q.index] = column;
        break;
      case FitParameterKind::kCurrent:
        currentColumn_[q.index] = column;
        break;
      case FitParameterKind::kBackground:
        backgroundColumn_[axis] = column;
        break;
      case FitParameterKind::kGradient:
        gradientColumn_[axis] = column;
        break;
    }
  }
  for (const SystemCoil& c : system.coils)
    circuitOf_.push_back(system.CircuitIndex(c.circuit).value_or(0));
}

void CalibrationModel::Evaluate(const std::vector<long double>& values, bool measured,
                                std::vector<long double>* residuals,
                                std::vector<long double>* jacobian, const StopRequest& stop) const {
  const ParametrisedSystem p = Parametrise(system_, parameters_, values);
  const SystemSource source(system_, model_, p.built);
  const std::size_t coils = system_.coils.size();
  const std::size_t columns = Columns();
  std::vector<std::array<Vector3, 3>> turnAxes(coils);
  // Filled before the parallel loop and only read inside it. A coil with no free shift or turn
  // skips the field gradient, which only those derivatives use.
  std::vector<bool> moves(coils);
  for (std::size_t k = 0; k < coils; ++k) {
    turnAxes[k] = TurnAxes(p.built[k].place);
    moves[k] = std::ranges::any_of(shiftColumn_[k], [](int c) { return c >= 0; }) ||
               std::ranges::any_of(turnColumn_[k], [](int c) { return c >= 0; });
  }
  if (residuals)
    residuals->assign(rows_, 0);
  // The zeros matter: derivatives are added into the matrix, and columns a point does not touch
  // are never written.
  if (jacobian)
    jacobian->assign(rows_ * columns, 0);
  const long double scale = source.Mu0Scale();
  // Turn parameters are in degrees while the cross-product formula is per radian.
  constexpr long double kPerDegree = std::numbers::pi_v<long double> / 180;

  for (std::size_t s = 0; s < sets_->size(); ++s) {
    const MeasurementSet& set = (*sets_)[s];
    tbb::parallel_for(tbb::blocked_range<std::size_t>(0, set.points.size(), 8),
                      [&](const tbb::blocked_range<std::size_t>& range) {
                        // Asked once per chunk of points. The outputs are already cleared by then,
                        // so a stopped call can leave them partly filled.
                        ThrowIfStopRequested(stop);
                        for (std::size_t i = range.begin(); i != range.end(); ++i) {
                          const Vector3& point = set.points[i];
                          // One sigma serves all three components of the point, and it must not be
                          // 0.
                          const long double weight = 1 / set.sigma[i];
                          const std::size_t row = firstRow_[s] + 3 * i;
                          long double* J = jacobian ? jacobian->data() + row * columns : nullptr;
                          // Adds rather than assigns because coils of one circuit share its
                          // current column. A column of -1, or a call without a Jacobian, makes it
                          // do nothing.
                          auto add = [&](int column, const Vector3& d) {
                            if (column < 0 || !J)
                              return;
                            for (std::size_t r = 0; r < 3; ++r)
                              J[r * columns + static_cast<std::size_t>(column)] += d[r];
                          };
                          Vector3 b = p.background + Times(p.gradient, point);
                          for (std::size_t k = 0; k < coils; ++k) {
                            const std::size_t c = circuitOf_[k];
                            const long double current = set.currents[c];
                            if (current == 0)
                              continue;  // every term of the coil carries its set's current
                            // The coil's field for 1 A and a factor of 1, kept apart from the
                            // current because the factor derivatives below need it unscaled.
                            Vector3 u{};
                            for (const RectangleLoop& l : source.Loops(k))
                              u = u + LoopInduction(l, point, 1);
                            u = scale * u;
                            const long double ampereTurns = current * p.ampereTurnFactor[k];
                            b = b + ampereTurns * u;
                            if (!J)
                              continue;
                            // Each factor's derivative leaves that factor out of the product
                            // instead of dividing by it, so it holds at a factor of 0 too. For 2
                            // A, a turns factor of 1.5 and a current factor of 0.5 the field is
                            // 1.5 u, and the derivatives are 1 u and 3 u.
                            add(turnsColumn_[k], (current * p.currentFactor[c]) * u);
                            add(currentColumn_[c], (current * p.turnsFactor[k]) * u);
                            if (!moves[k])
                              continue;
                            Matrix3 g{};
                            for (const RectangleLoop& l : source.Loops(k)) {
                              const Matrix3 lg = LoopGradient(l, point, 1);
                              for (std::size_t r = 0; r < 3; ++r)
                                g[r] = g[r] + lg[r];
                            }
                            for (Vector3& r : g)
                              r = (scale * ampereTurns) * r;
                            for (std::size_t axis = 0; axis < 3; ++axis) {
                              // Row r, column axis of g is the change of field component r along
                              // that axis, so a shift takes a column of g, negated.
                              add(shiftColumn_[k][axis], {-g[0][axis], -g[1][axis], -g[2][axis]});
                              if (turnColumn_[k][axis] < 0)
                                continue;
                              const Vector3& w = turnAxes[k][axis];
                              // The first term turns the field vector with the coil, the second
                              // accounts for the point moving the other way as seen from the coil.
                              // At the coil's centre only the first remains.
                              const Vector3 turned = Cross(w, ampereTurns * u) -
                                                     Times(g, Cross(w, point - source.Centre(k)));
                              add(turnColumn_[k][axis], kPerDegree * turned);
                            }
                          }
                          if (J) {
                            for (std::size_t axis = 0; axis < 3; ++axis) {
                              Vector3 e{};
                              e[axis] = 1;
                              add(backgroundColumn_[axis], e);
                            }
                            const std::array<Vector3, 5> gc = GradientColumns(point);
                            for (std::size_t m = 0; m < 5; ++m)
                              add(gradientColumn_[m], gc[m]);
                            // Weighted last, once every term of the three rows is in, with the
                            // same weight as the residuals. The measured field is a constant, so
                            // the Jacobian does not depend on `measured`.
                            for (std::size_t r = 0; r < 3 * columns; ++r)
                              J[r] *= weight;
                          }
                          if (residuals)
                            for (std::size_t r = 0; r < 3; ++r)
                              (*residuals)[row + r] =
                                  (b[r] - (measured ? set.field[i][r] : 0)) * weight;
                        }
                      });
  }
}

}  // namespace tessavar::analysis::detail
