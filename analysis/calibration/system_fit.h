// SPDX-FileCopyrightText: 2026 The Tessavar System developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "analysis/calibration/fit_parameters.h"
#include "analysis/calibration/measurement.h"
#include "analysis/field/field_model.h"
#include "analysis/field/stop_request.h"
#include "analysis/region/uniformity.h"
#include "analysis/system/system.h"
#include "analysis/system/target_field.h"
#include "calc/vector3.h"

namespace tessavar::analysis {

// What a calibration is asked: the nominal system, its sets, what is free and in which model.
struct CalibrationProblem {
  System system;
  std::vector<MeasurementSet> sets;
  FreeKinds kinds;
  std::vector<std::string> coils;  // the coils whose place and turns are free; empty: every coil
  FieldModel model;
};

// Above this many free parameters, or this many measured values times free parameters, a
// campaign is refused: the dense Jacobian and its covariance would not fit in memory.
inline constexpr std::size_t kMaxFreeParameters = 1000;
inline constexpr std::size_t kMaxJacobianEntries = std::size_t{1} << 25;

// A parameter as a calibration found it (or a plan expects it).
struct FittedParameter {
  FitParameter parameter;
  long double value = 0;  // the nominal value for a plan
  // The standard uncertainty; nothing when the data cannot determine the parameter. Its value
  // then stays the nominal one, but for parameters the data see only together (a one-coil
  // circuit's turns and current factors): one of them carries their combination, so that the
  // fitted system gives the field measured.
  std::optional<long double> uncertainty;
};

// Two determined parameters whose estimates are correlated by more than kStrongCorrelation.
struct StrongCorrelation {
  std::size_t first = 0;  // indices into the parameters
  std::size_t second = 0;
  long double correlation = 0;
};
inline constexpr long double kStrongCorrelation = 0.9L;

// How each set fits: chi^2 of its weighted residuals, its measured values and the RMS of the
// residuals' components (T).
struct SetResidual {
  long double chi2 = 0;
  std::size_t values = 0;
  long double rms = 0;
  std::vector<Vector3> residuals;  // measured - fitted, T, per point
};

// Whether the stated sigma was taken as it is or rescaled by the residuals.
struct SigmaVerdict {
  long double reducedChi2 = 0;  // chi^2 / degrees of freedom
  // True when the reduced chi^2 lies outside 1 +- 3 sqrt(2 / dof), so that the stated sigma
  // is inconsistent with the residuals and the covariance is scaled by the reduced chi^2.
  bool rescaled = false;
};

// The uniform region at a tolerance of the system as described and as fitted (the coils' own
// field at the circuits' currents, the background excluded); nothing when it has no field at
// its centre.
struct FittedRegion {
  long double tolerance = 0;
  std::optional<UniformRegion> nominal;
  std::optional<UniformRegion> fitted;
};

struct FitReport {
  std::vector<FittedParameter> parameters;
  // Covariance of the parameters' estimates, P x P by rows in the parameters' order, scaled as
  // `sigma` says; the rows and columns of undetermined parameters are 0.
  std::vector<long double> covariance;
  std::vector<StrongCorrelation> correlations;
  std::vector<std::string> undetermined;  // the labels of the parameters not determined
  std::vector<SetResidual> sets;
  long double chi2 = 0;
  std::size_t values = 0;  // measured values: three per point
  std::size_t degreesOfFreedom =
      0;  // values - the parameters fitted (those that carry a combination too)
  SigmaVerdict sigma;
  bool converged = false;
  int iterations = 0;
  std::string solverMessage;  // the solver's own account of how it stopped
  System fitted;              // SystemAsFitted
  std::optional<FittedRegion> region;
  // With a target: the currents that give it at the centre on the fitted system with the fitted
  // background; `reached` is the field at the centre with that background.
  std::optional<TargetDrive> drive;
  std::string model;  // FieldModelName
  MagneticConstant mu0 = MagneticConstant::kWindow;
};

// What a calibration may also report.
struct FitOutputs {
  std::optional<long double> tolerance;  // the uniform region at it
  std::optional<Vector3> targetField;    // the currents for it
};

// The weighted nonlinear least-squares fit of the free parameters to the measured fields,
// from the nominal system, by Ceres Solver with the analytic derivatives (the field per ampere
// of each coil, its gradient for the shifts and the turns). Throws CampaignError,
// FreeParameterError or SystemModelError for a campaign that cannot be fitted, Stopped when
// `stop` asks.
FitReport FitSystem(const CalibrationProblem& problem, const FitOutputs& outputs = {},
                    const StopRequest& stop = {});

struct PlanReport {
  std::vector<FittedParameter> parameters;  // at the nominal values
  std::vector<long double> covariance;
  std::vector<StrongCorrelation> correlations;
  std::vector<std::string> undetermined;
  std::size_t values = 0;
  std::size_t degreesOfFreedom = 0;
  std::string model;
  MagneticConstant mu0 = MagneticConstant::kWindow;
};

// The uncertainty each free parameter would get from the planned sets (their fields unused) at
// their stated sigma, from the covariance at the nominal system, and which the points cannot
// determine.
PlanReport PlanCampaign(const CalibrationProblem& problem, const StopRequest& stop = {});

}  // namespace tessavar::analysis
