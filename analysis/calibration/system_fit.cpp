// SPDX-FileCopyrightText: 2026 The Tessavar System developers
//
// SPDX-License-Identifier: MIT

#include "analysis/calibration/system_fit.h"

#include <ceres/ceres.h>
#include <glog/logging.h>

#include <atomic>
#include <cmath>

#include "analysis/calibration/detail/calibration_model.h"
#include "analysis/calibration/detail/parameter_covariance.h"
#include "analysis/field/coil_contact.h"
#include "analysis/region/uniformity_report.h"
#include "analysis/system/system_source.h"

namespace tessavar::analysis {

namespace {

// Fits a system's free parameters to measured fields, or works out from the derivatives alone how
// well planned points would determine them. Both entry points first check the campaign and derive
// its parameters, then build a calibration model whose rows are the weighted field components,
// three per point, in the order of the sets. The fit holds what the data cannot determine at the
// nominal system, lets Ceres move the rest through a cost function in scaled units, and evaluates
// the model again at the result for residuals and covariance. A plan does one derivative
// evaluation at the nominal values.
std::string SetPoint(std::size_t set, std::size_t point) {
  return "set " + std::to_string(set + 1) + ", point " + std::to_string(point + 1);
}

bool Finite(const Vector3& v) {
  return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// The checks every campaign passes before its parameters are counted. A point on a filament of
// the system as described is refused: the field there is singular, and a fit would chase it.
void CheckSets(const System& system, const FieldModel& model,
               const std::vector<MeasurementSet>& sets, bool measured) {
  if (sets.empty())
    throw CampaignError("the campaign has no sets");
  const FilamentGeometry filaments{SystemSource(system, model)};
  for (std::size_t s = 0; s < sets.size(); ++s) {
    const MeasurementSet& set = sets[s];
    const std::string name = "set " + std::to_string(s + 1);
    // The currents are matched to the circuits first, because the loop below indexes both by the
    // same c and the fit later drives the system with them.
    if (set.currents.size() != system.circuits.size())
      throw CampaignError(name + " gives " + std::to_string(set.currents.size()) +
                          " currents for the system's " + std::to_string(system.circuits.size()) +
                          " circuits");
    for (std::size_t c = 0; c < set.currents.size(); ++c)
      if (!std::isfinite(set.currents[c]))
        throw CampaignError(name + ": the current of circuit '" + system.circuits[c].name +
                            "' is not a finite number");
    if (set.points.empty())
      throw CampaignError(name + " has no points");
    // Both lengths must agree before the point loop, which reads sigma[i] and field[i] without a
    // bounds check. A plan leaves the field out of this, so it may be empty there.
    if (set.sigma.size() != set.points.size() ||
        (measured && set.field.size() != set.points.size()))
      throw CampaignError(name + " has " + std::to_string(set.points.size()) +
                          " points but a field or sigma for a different number of them");
    for (std::size_t i = 0; i < set.points.size(); ++i) {
      if (!Finite(set.points[i]))
        throw CampaignError(SetPoint(s, i) + ": the point is not finite");
      if (const std::optional<std::size_t> coil = filaments.CoilThrough(set.points[i]))
        throw CampaignError(SetPoint(s, i) + ": " +
                            SingularFieldMessage(filaments, set.points[i], *coil));
      if (measured && !Finite(set.field[i]))
        throw CampaignError(SetPoint(s, i) + ": the measured field is not finite");
      // Sigma weights the residuals, so zero, a negative value, NaN and infinity are all refused
      // here.
      if (!(std::isfinite(set.sigma[i]) && set.sigma[i] > 0))
        throw CampaignError(SetPoint(s, i) + ": sigma must be a positive finite field in T");
    }
  }
}

std::size_t ValuesOf(const std::vector<MeasurementSet>& sets) {
  std::size_t values = 0;
  for (const MeasurementSet& s : sets)
    values += 3 * s.points.size();
  return values;
}

// The largest field the campaign sees: measured, or modelled at the nominal system.
long double FieldScale(const CalibrationProblem& p, bool measured, const StopRequest& stop) {
  // With measurements both sources count: the result is the larger of the strongest measured field
  // and the strongest modelled one. A plan has only the modelled one.
  long double largest = 0;
  for (const MeasurementSet& s : p.sets) {
    if (measured)
      for (const Vector3& b : s.field)
        largest = std::max(largest, std::hypot(b.x, b.y, b.z));
    // Each set has its own currents, so the source is built anew per set.
    const SystemSource source(WithCurrents(p.system, s.currents), p.model);
    for (const Vector3& point : s.points) {
      ThrowIfStopRequested(stop);
      const Vector3 b = source.At(point.x, point.y, point.z);
      largest = std::max(largest, std::hypot(b.x, b.y, b.z));
    }
  }
  return largest;
}

// The parameters of a campaign checked against its size.
std::vector<FitParameter> ParametersOf(const CalibrationProblem& p, bool measured,
                                       const StopRequest& stop) {
  // This has to come first: FieldScale evaluates the model with each set's currents at each point,
  // which needs matching circuits and points off the filaments.
  CheckSets(p.system, p.model, p.sets, measured);
  // A coil named in no kind is refused before the field is evaluated.
  FreeParameters(p.system, p.kinds, p.coils, 1);
  // The second call repeats the first with the real field scale in place of the placeholder 1, and
  // only its result is kept.
  std::vector<FitParameter> parameters =
      FreeParameters(p.system, p.kinds, p.coils, FieldScale(p, measured, stop));
  const std::size_t values = ValuesOf(p.sets);
  if (parameters.size() > kMaxFreeParameters)
    throw CampaignError("the campaign frees " + std::to_string(parameters.size()) +
                        " parameters, more than the " + std::to_string(kMaxFreeParameters) +
                        " a fit can hold");
  // Dividing the limit avoids the overflow that values times parameters could give. For 1000
  // parameters the quotient is 33554, so 11184 points (33552 values) pass and 11185 (33555) do
  // not.
  if (values > kMaxJacobianEntries / parameters.size())
    throw CampaignError("the campaign's " + std::to_string(values) + " measured values for " +
                        std::to_string(parameters.size()) +
                        " free parameters are more than a fit can hold (" +
                        std::to_string(kMaxJacobianEntries) + " values times parameters)");
  // Equality is refused too, so that at least one degree of freedom is left to divide chi^2 by. A
  // plan skips this test, since it has no residuals to judge.
  if (measured && values <= parameters.size())
    throw CampaignError("the campaign measures " + std::to_string(values) +
                        " values, too few for " + std::to_string(parameters.size()) +
                        " free parameters: a fit needs more values than parameters");
  return parameters;
}

std::vector<long double> NominalValues(const std::vector<FitParameter>& parameters) {
  std::vector<long double> values;
  for (const FitParameter& q : parameters)
    values.push_back(q.nominal);
  return values;
}

std::vector<long double> ScalesOf(const std::vector<FitParameter>& parameters) {
  std::vector<long double> scales;
  for (const FitParameter& q : parameters)
    scales.push_back(q.scale);
  return scales;
}

// Walks the upper triangle, so each pair is listed once with first < second. With variances 4 and
// 9, a covariance of 5.7 gives 5.7 / 6 = 0.95 and is listed, as is -5.7; 5.1 gives 0.85 and is
// not. Scaling the whole covariance by one factor cancels out of the ratio.
std::vector<StrongCorrelation> StrongCorrelations(const std::vector<long double>& covariance,
                                                  const std::vector<bool>& undetermined) {
  const std::size_t n = undetermined.size();
  std::vector<StrongCorrelation> strong;
  for (std::size_t i = 0; i < n; ++i)
    for (std::size_t j = i + 1; j < n; ++j) {
      // The rows and columns of undetermined parameters are 0, and the ratio would be 0 / 0.
      if (undetermined[i] || undetermined[j])
        continue;
      const long double rho =
          covariance[i * n + j] / std::sqrt(covariance[i * n + i] * covariance[j * n + j]);
      if (std::fabs(rho) > kStrongCorrelation)
        strong.push_back({i, j, rho});
    }
  return strong;
}

// The uncertainty is the root of the diagonal entry j * n + j, so the covariance must already
// carry any rescaling when it is passed in. An undetermined parameter keeps an empty uncertainty
// rather than a 0 that would read as exact.
std::vector<FittedParameter> Estimates(const std::vector<FitParameter>& parameters,
                                       const std::vector<long double>& values,
                                       const std::vector<long double>& covariance,
                                       const std::vector<bool>& undetermined) {
  const std::size_t n = parameters.size();
  std::vector<FittedParameter> estimates;
  for (std::size_t j = 0; j < n; ++j) {
    FittedParameter e{parameters[j], values[j], std::nullopt};
    if (!undetermined[j])
      e.uncertainty = std::sqrt(covariance[j * n + j]);
    estimates.push_back(e);
  }
  return estimates;
}

std::vector<std::string> UndeterminedLabels(const std::vector<FitParameter>& parameters,
                                            const std::vector<bool>& undetermined) {
  std::vector<std::string> labels;
  for (std::size_t j = 0; j < parameters.size(); ++j)
    if (undetermined[j])
      labels.push_back(parameters[j].Label());
  return labels;
}

// The campaign's residuals and their derivatives for the solver: only the parameters the data
// determine at the start move, each in units of its effect on the weighted residuals there (so
// that one unit moves the residuals by about one sigma), about its nominal value.
class CampaignCost final : public ceres::CostFunction {
 public:
  // There is a single parameter block with one entry per free parameter. The model and the stop
  // request are held by reference and must outlive the cost, while the vectors are its own.
  CampaignCost(const detail::CalibrationModel& model, std::vector<long double> nominal,
               std::vector<std::size_t> free, std::vector<long double> units,
               const StopRequest& stop)
      : model_(model),
        nominal_(std::move(nominal)),
        free_(std::move(free)),
        units_(std::move(units)),
        stop_(stop) {
    set_num_residuals(static_cast<int>(model.Rows()));
    mutable_parameter_block_sizes()->push_back(static_cast<int>(free_.size()));
  }

  // Maps the solver's x to a full parameter vector: held parameters keep their nominal value, and
  // x = 0 gives the nominal system. With nominal 100 and unit 0.5, x = 2 gives 101.
  std::vector<long double> Values(const double* x) const {
    std::vector<long double> values = nominal_;
    for (std::size_t f = 0; f < free_.size(); ++f)
      values[free_[f]] = nominal_[free_[f]] + static_cast<long double>(x[f]) * units_[f];
    return values;
  }

  // By Ceres' contract false means that the evaluation failed, and the outputs are then not used.
  bool Evaluate(double const* const* parameters, double* residuals,
                double** jacobians) const override {
    std::vector<long double> r, j;
    // Ceres passes null for the whole array, or for the one block, when it wants residuals only;
    // the costlier derivatives are then left out.
    const bool wantJacobian = jacobians && jacobians[0];
    try {
      model_.Evaluate(Values(parameters[0]), true, &r, wantJacobian ? &j : nullptr, stop_);
    } catch (const Stopped&) {
      // The exception is turned into a flag so that it does not unwind through the solver;
      // FitSystem throws Stopped again once Solve has returned.
      stopped_ = true;
      return false;
    }
    const std::size_t columns = model_.Columns();
    for (std::size_t row = 0; row < r.size(); ++row) {
      // A trial step can lead to a system with no finite field. Reporting failure lets the solver
      // reject the step and try a shorter one.
      if (!std::isfinite(r[row]))
        return false;
      residuals[row] = static_cast<double>(r[row]);
      // The chain rule: the derivative by x is the derivative by the parameter times its unit. The
      // model's rows hold all parameters, the solver's only the free ones, both stored row by row.
      if (wantJacobian)
        for (std::size_t f = 0; f < free_.size(); ++f)
          jacobians[0][row * free_.size() + f] =
              static_cast<double>(j[row * columns + free_[f]] * units_[f]);
    }
    return true;
  }

  bool WasStopped() const { return stopped_; }

 private:
  const detail::CalibrationModel& model_;
  std::vector<long double> nominal_;
  std::vector<std::size_t> free_;
  std::vector<long double> units_;
  const StopRequest& stop_;
  // Mutable because Evaluate is const, and atomic so that it holds even if evaluations run on
  // another thread.
  mutable std::atomic<bool> stopped_{false};
};

// The solver's own log (glog) held to fatal errors while it runs: how the fit ended is in the
// report, and a stop or an evaluation refused is no error of the solver's to tell on stderr.
class QuietSolverLog {
 public:
  // The glog level is one flag for the whole process, so other glog output below fatal is silenced
  // as well while this object lives. The destructor restores it even if Solve throws.
  QuietSolverLog() : saved_(FLAGS_minloglevel) { FLAGS_minloglevel = google::GLOG_FATAL; }
  ~QuietSolverLog() { FLAGS_minloglevel = saved_; }
  QuietSolverLog(const QuietSolverLog&) = delete;
  QuietSolverLog& operator=(const QuietSolverLog&) = delete;

 private:
  int saved_;
};

// Asked once per iteration, in addition to the checks inside each evaluation. An empty stop
// request lets the solver go on.
class StopCallback final : public ceres::IterationCallback {
 public:
  explicit StopCallback(const StopRequest& stop) : stop_(stop) {}
  ceres::CallbackReturnType operator()(const ceres::IterationSummary&) override {
    return stop_ && stop_() ? ceres::SOLVER_ABORT : ceres::SOLVER_CONTINUE;
  }

 private:
  const StopRequest& stop_;
};

// Asks for one tolerance, so the report's first region is the answer. The test for a field at the
// centre comes first, as a system without one gets no region.
std::optional<UniformRegion> RegionOf(const System& system, const FieldModel& model,
                                      long double tolerance, const StopRequest& stop) {
  const SystemSource source(system, model);
  if (!HasCentreField(source))
    return std::nullopt;
  const StoppableSource stoppable(source, stop);
  const long double tolerances[] = {tolerance};
  return ReportSystemUniformity(stoppable, source, tolerances).regions.front();
}

}  // namespace

// Runs in a fixed order: check, find what the data determine, solve for that, evaluate at the
// solution, then judge sigma and build the report. The drive and the region come last because they
// need the fitted system.
FitReport FitSystem(const CalibrationProblem& problem, const FitOutputs& outputs,
                    const StopRequest& stop) {
  // The requested outputs are checked before any field is evaluated, so a bad one does not surface
  // only after a long fit.
  if (outputs.tolerance && !(std::isfinite(*outputs.tolerance) && *outputs.tolerance > 0))
    throw CampaignError("the tolerance of the uniform region must be a positive number");
  if (outputs.targetField && !Finite(*outputs.targetField))
    throw CampaignError("the target field must be finite");
  const std::vector<FitParameter> parameters = ParametersOf(problem, true, stop);
  const detail::CalibrationModel model(problem.system, problem.model, parameters, problem.sets);
  const std::size_t n = parameters.size();
  const std::vector<long double> nominal = NominalValues(parameters);
  const std::vector<long double> scales = ScalesOf(parameters);

  // What the data cannot determine at the nominal system stays nominal.
  std::vector<long double> r, j;
  model.Evaluate(nominal, true, &r, &j, stop);
  const std::vector<bool> held = detail::DeterminationOf(j, model.Rows(), scales).held;
  std::vector<std::size_t> free;
  std::vector<long double> units;
  for (std::size_t c = 0; c < n; ++c) {
    if (held[c])
      continue;
    // The unit is one over the length of the parameter's column of weighted derivatives. A column
    // (3, 4) has length 5 and unit 0.2, so a step of 1 in x changes the residuals by a vector of
    // length 1. Held columns are skipped above, since a zero column would divide by zero.
    long double norm = 0;
    for (std::size_t row = 0; row < model.Rows(); ++row)
      norm += j[row * n + c] * j[row * n + c];
    free.push_back(c);
    units.push_back(1 / std::sqrt(norm));
  }

  FitReport report;
  std::vector<long double> values = nominal;
  // With no free parameter there is nothing to hand to the solver, so the nominal values stand as
  // the result after 0 iterations.
  if (free.empty()) {
    report.converged = true;
    report.solverMessage = "nothing the data determine is free";
  } else {
    CampaignCost cost(model, nominal, free, units, stop);
    ceres::Problem::Options problemOptions;
    // The cost lives on the stack; by default the problem would take ownership and delete it.
    problemOptions.cost_function_ownership = ceres::DO_NOT_TAKE_OWNERSHIP;
    ceres::Problem solverProblem(problemOptions);
    // The start is the nominal system. Ceres keeps the pointer and writes the solution here, so
    // the vector must not be resized after data() is taken.
    std::vector<double> x(free.size(), 0);
    solverProblem.AddResidualBlock(&cost, nullptr, x.data());
    StopCallback callback(stop);
    ceres::Solver::Options options;
    // QR works on the Jacobian itself; normal equations would square its condition number, which
    // hurts when parameters are strongly correlated.
    options.linear_solver_type = ceres::DENSE_QR;
    options.max_num_iterations = 200;
    // The tolerances lie near the limit of double precision, so the fit runs on until steps no
    // longer help, with the iteration cap as the backstop.
    options.function_tolerance = 1E-15;
    options.parameter_tolerance = 1E-15;
    options.gradient_tolerance = 1E-24;
    options.logging_type = ceres::SILENT;
    options.callbacks.push_back(&callback);
    ceres::Solver::Summary summary;
    {
      const QuietSolverLog quiet;
      ceres::Solve(options, &solverProblem, &summary);
    }
    // This must precede any use of the summary, or a stopped fit would be reported as a result. A
    // stop seen by the callback sets no flag in the cost, hence the second question.
    if (cost.WasStopped() || (stop && stop()))
      throw Stopped();
    // Running into the iteration cap is not an error: the report is still built, with converged
    // false.
    report.converged = summary.termination_type == ceres::CONVERGENCE;
    // Ceres records the starting point as iteration 0, so 6 entries mean 5 iterations.
    report.iterations = static_cast<int>(summary.iterations.size()) - 1;
    report.solverMessage = summary.message;
    values = cost.Values(x.data());
  }

  // r and j still belong to the nominal system, and both the residuals and the covariance are
  // wanted at the fitted values. The parameters held at the start are passed on because the solver
  // never moved them.
  model.Evaluate(values, true, &r, &j, stop);
  detail::Determination covariance = detail::DeterminationOf(j, model.Rows(), scales, &held);
  report.values = model.Rows();
  report.degreesOfFreedom = report.values - covariance.rank;
  // Runs on across the sets without a reset, three rows per point, so it relies on the model's
  // rows being in the order of the sets and their points.
  std::size_t row = 0;
  for (const MeasurementSet& set : problem.sets) {
    SetResidual s;
    s.values = 3 * set.points.size();
    long double squares = 0;
    for (std::size_t i = 0; i < set.points.size(); ++i, row += 3) {
      const Vector3 weighted{r[row], r[row + 1], r[row + 2]};
      s.chi2 += weighted.x * weighted.x + weighted.y * weighted.y + weighted.z * weighted.z;
      // Undoes the weighting and turns the sign to measured minus fitted: a weighted 2 at a sigma
      // of 1E-6 T becomes -2E-6 T.
      const Vector3 residual = (-set.sigma[i]) * weighted;
      squares += residual.x * residual.x + residual.y * residual.y + residual.z * residual.z;
      s.residuals.push_back(residual);
    }
    s.rms = std::sqrt(squares / static_cast<long double>(s.values));
    report.chi2 += s.chi2;
    report.sets.push_back(std::move(s));
  }
  const auto dof = static_cast<long double>(report.degreesOfFreedom);
  report.sigma.reducedChi2 = report.chi2 / dof;
  // Reduced chi^2 scatters about 1 with standard deviation sqrt(2 / dof). For 200 degrees of
  // freedom that is 0.1, so values from 0.7 to 1.3 leave sigma as stated.
  report.sigma.rescaled = std::fabs(report.sigma.reducedChi2 - 1) > 3 * std::sqrt(2 / dof);
  // A reduced chi^2 of 4 multiplies the covariance by 4 and so doubles the uncertainties; one far
  // below 1 shrinks them. This has to happen before the estimates take their roots.
  if (report.sigma.rescaled)
    for (long double& c : covariance.covariance)
      c *= report.sigma.reducedChi2;

  report.parameters = Estimates(parameters, values, covariance.covariance, covariance.undetermined);
  report.covariance = covariance.covariance;
  report.correlations = StrongCorrelations(covariance.covariance, covariance.undetermined);
  report.undetermined = UndeterminedLabels(parameters, covariance.undetermined);
  report.fitted = SystemAsFitted(problem.system, parameters, values);
  report.model = FieldModelName(problem.model);
  report.mu0 = problem.system.mu0;

  // Without a target both systems keep the circuits' own currents, and the regions compare them as
  // they stand.
  System nominalDriven = problem.system;
  System fittedDriven = report.fitted;
  if (outputs.targetField) {
    // The currents that give the target with the background the campaign found.
    const Vector3 background = Parametrise(problem.system, parameters, values).background;
    // The coils have to supply only what the background does not: for a target of 50 uT along an
    // axis with 20 uT of background they are driven to 30 uT, and adding the background back below
    // reports 50.
    report.drive = DriveToField(report.fitted, problem.model, *outputs.targetField - background);
    fittedDriven = WithCurrents(report.fitted, report.drive->currents);
    // Reported as the field measured at the centre would be: the coils' and the background's.
    report.drive->target = *outputs.targetField;
    report.drive->reached = report.drive->reached + background;
    // The nominal system knows no background, so its currents are found for the full target.
    nominalDriven = WithCurrents(
        problem.system, DriveToField(problem.system, problem.model, *outputs.targetField).currents);
  }
  if (outputs.tolerance)
    report.region = FittedRegion{*outputs.tolerance,
                                 RegionOf(nominalDriven, problem.model, *outputs.tolerance, stop),
                                 RegionOf(fittedDriven, problem.model, *outputs.tolerance, stop)};
  return report;
}

// Follows the fit's path without the solver. The fields play no part, and the covariance stays at
// the stated sigma because there are no residuals to rescale it by.
PlanReport PlanCampaign(const CalibrationProblem& problem, const StopRequest& stop) {
  const std::vector<FitParameter> parameters = ParametersOf(problem, false, stop);
  const detail::CalibrationModel model(problem.system, problem.model, parameters, problem.sets);
  const std::vector<long double> nominal = NominalValues(parameters);
  std::vector<long double> j;
  // Only the derivatives are asked for, hence the null residuals.
  model.Evaluate(nominal, false, nullptr, &j, stop);
  const detail::Determination covariance =
      detail::DeterminationOf(j, model.Rows(), ScalesOf(parameters));
  PlanReport report;
  report.parameters =
      Estimates(parameters, nominal, covariance.covariance, covariance.undetermined);
  report.covariance = covariance.covariance;
  report.correlations = StrongCorrelations(covariance.covariance, covariance.undetermined);
  report.undetermined = UndeterminedLabels(parameters, covariance.undetermined);
  report.values = model.Rows();
  // May be 0, since a plan with as few values as parameters is not refused.
  report.degreesOfFreedom = report.values - covariance.rank;
  report.model = FieldModelName(problem.model);
  report.mu0 = problem.system.mu0;
  return report;
}

}  // namespace tessavar::analysis
