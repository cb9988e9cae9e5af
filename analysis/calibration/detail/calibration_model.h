// SPDX-FileCopyrightText: 2026 The Tessavar System developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include <cstddef>
#include <vector>

#include "analysis/calibration/fit_parameters.h"
#include "analysis/calibration/measurement.h"
#include "analysis/field/field_model.h"
#include "analysis/field/stop_request.h"
#include "analysis/system/system.h"

namespace tessavar::analysis::detail {

// The field a campaign's sets would measure from a system as its free parameters place it, and
// its derivatives, from the field per ampere of each coil as placed and its gradient:
// - a shift d of a coil changes its field at p as B(p - d), so dB/dd = -G;
// - a turn by an angle about an axis w through the coil's centre c changes it by
//   w x B - G (w x (p - c)) per radian, where w is the fixed axis X, Y or Z carried by the later
//   turns of the placement (Rz Ry X for rx, Rz Y for ry, Z for rz);
// - the factors and the background enter linearly.
// Rows are the three components of each point of each set in order, weighted by the point's
// sigma.
class CalibrationModel {
 public:
  CalibrationModel(const System& system, const FieldModel& model,
                   const std::vector<FitParameter>& parameters,
                   const std::vector<MeasurementSet>& sets);

  std::size_t Rows() const { return rows_; }
  std::size_t Columns() const { return parameters_.size(); }

  // The weighted residuals (modelled - measured) / sigma at `values` (with `measured` false: the
  // modelled field / sigma alone), and, unless `jacobian` is null, their derivatives by the
  // parameters, Rows() x Columns() by rows. On all cores; Stopped when `stop` asks.
  void Evaluate(const std::vector<long double>& values, bool measured,
                std::vector<long double>* residuals, std::vector<long double>* jacobian,
                const StopRequest& stop = {}) const;

 private:
  System system_;
  FieldModel model_;
  std::vector<FitParameter> parameters_;
  const std::vector<MeasurementSet>* sets_;
  std::vector<std::size_t> firstRow_;  // per set
  std::size_t rows_ = 0;
  // The column of each coil's shift and turn components, turns factor, of each circuit's
  // current factor, the background and the gradient; -1 where not free.
  std::vector<std::array<int, 3>> shiftColumn_, turnColumn_;
  std::vector<int> turnsColumn_, currentColumn_;
  std::array<int, 3> backgroundColumn_{-1, -1, -1};
  std::array<int, 5> gradientColumn_{-1, -1, -1, -1, -1};
  std::vector<std::size_t> circuitOf_;  // per coil
};

}  // namespace tessavar::analysis::detail
