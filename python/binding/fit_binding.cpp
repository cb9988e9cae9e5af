// SPDX-FileCopyrightText: 2026 The Tessavar System developers
//
// SPDX-License-Identifier: MIT

#include "python/binding/fit_binding.h"

#include <pybind11/numpy.h>
#include <pybind11/stl.h>

#include <array>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "analysis/calibration/fit_parameters.h"
#include "analysis/calibration/measurement.h"
#include "analysis/calibration/system_fit.h"
#include "analysis/field/stop_request.h"
#include "analysis/system/system_source.h"
#include "commands/options/campaign_currents.h"
#include "commands/options/option_numbers.h"
#include "commands/options/tolerance_options.h"
#include "python/binding/computed_system.h"
#include "python/binding/report_conversion.h"
#include "python/binding/signal_check.h"
#include "python/binding/system_binding.h"
#include "text/echo_text.h"

namespace tessavar::python {

namespace py = pybind11;

namespace {

using Values = py::array_t<long double, py::array::c_style | py::array::forcecast>;

// The currents of one set, {circuit: number text} as the package passes them, each read as the
// program reads a number, in the system's order of circuits. `set` names the set in the messages
// ("set 2"), `call` the call that was given it ("fit():").
std::vector<long double> CurrentsOf(const analysis::System& system,
                                    const std::vector<std::pair<std::string, std::string>>& given,
                                    const std::string& call, const std::string& set) {
  std::vector<std::pair<std::string, long double>> amperes;
  for (const auto& [name, text] : given)
    amperes.emplace_back(name,
                         options::ParseOptionNumber(text, "the current of " + name + " in " + set));
  try {
    return options::CurrentsByCircuit(system, amperes);
  } catch (const analysis::CampaignError& e) {
    throw analysis::CampaignError(call + " " + set + ": " + e.what());
  }
}

// Rows of three values (points, fields), the shapes the package has checked.
std::vector<Vector3> VectorsOf(const Values& values) {
  if (values.ndim() != 2 || values.shape(1) != 3)
    throw py::value_error("an array of shape (N, 3) was expected");
  std::vector<Vector3> out(static_cast<std::size_t>(values.shape(0)));
  for (std::size_t i = 0; i < out.size(); ++i)
    out[i] = {values.at(i, 0), values.at(i, 1), values.at(i, 2)};
  return out;
}

// The sets as the package passes them: (currents, points (N, 3), fields (N, 3) or None for a
// plan, sigma (N,)), counted from 1 in the messages as the campaign's rules count them.
using GivenSet = std::tuple<std::vector<std::pair<std::string, std::string>>, Values,
                            std::optional<Values>, Values>;

std::vector<analysis::MeasurementSet> SetsOf(const analysis::System& system,
                                             const std::vector<GivenSet>& given,
                                             const std::string& call) {
  std::vector<analysis::MeasurementSet> sets;
  for (std::size_t k = 0; k < given.size(); ++k) {
    const auto& [currents, points, field, sigma] = given[k];
    analysis::MeasurementSet set;
    set.currents = CurrentsOf(system, currents, call, "set " + std::to_string(k + 1));
    set.points = VectorsOf(points);
    if (field)
      set.field = VectorsOf(*field);
    if (sigma.ndim() != 1 || static_cast<std::size_t>(sigma.shape(0)) != set.points.size())
      throw py::value_error("a sigma per point was expected");
    set.sigma.assign(sigma.data(), sigma.data() + sigma.size());
    sets.push_back(std::move(set));
  }
  return sets;
}

analysis::CalibrationProblem ProblemOf(const ComputedSystem& s, const std::vector<GivenSet>& sets,
                                       const std::string& free,
                                       const std::optional<std::string>& coils,
                                       const std::string& call) {
  const analysis::SystemSource& source = s.Source();
  analysis::CalibrationProblem problem;
  problem.system = source.Described();
  problem.kinds = analysis::ParseFreeKinds(free);
  if (coils)
    problem.coils = options::SplitOptionValue(*coils, ',');
  problem.model = source.Model();
  problem.sets = SetsOf(problem.system, sets, call);
  return problem;
}

// The report of the fit (FitFields); `options` holds the tolerance of the region and the target
// field (three number texts, T), each None when not asked for.
py::dict FitOf(const ComputedSystem& s, const std::vector<GivenSet>& sets, const std::string& free,
               const std::optional<std::string>& coils, const py::dict& options) {
  const analysis::CalibrationProblem problem = ProblemOf(s, sets, free, coils, "fit():");
  analysis::FitOutputs outputs;
  if (!options["tolerance"].is_none())
    outputs.tolerance =
        options::ParseTolerance(options["tolerance"].cast<std::string>(), "tolerance");
  if (!options["target_field"].is_none()) {
    const auto texts = options["target_field"].cast<std::array<std::string, 3>>();
    Vector3 target;
    for (int i = 0; i < 3; ++i)
      target[i] = options::ParseOptionNumber(texts[i], "target_field");
    outputs.targetField = target;
  }
  // Ctrl+C stops the solver within one evaluation of the model.
  analysis::FitReport report;
  try {
    report = Interruptibly([&](const analysis::StopRequest& stop) {
      return analysis::FitSystem(problem, outputs, stop);
    });
  } catch (const analysis::CampaignError&) {
    throw;
  } catch (const analysis::FreeParameterError&) {
    throw;
  } catch (const analysis::SystemModelError& e) {
    throw py::value_error(e.what());
  } catch (const std::invalid_argument& e) {
    // The drive to the target field: no circuit gives a field at the centre.
    throw RefusedSystemError(e.what());
  }
  return FitFields(report, SystemTextAndDescription(report.fitted));
}

py::dict PlanOf(const ComputedSystem& s, const std::vector<GivenSet>& sets, const std::string& free,
                const std::optional<std::string>& coils) {
  const analysis::CalibrationProblem problem = ProblemOf(s, sets, free, coils, "plan():");
  analysis::PlanReport report;
  try {
    report = Interruptibly(
        [&](const analysis::StopRequest& stop) { return analysis::PlanCampaign(problem, stop); });
  } catch (const analysis::SystemModelError& e) {
    throw py::value_error(e.what());
  }
  return PlanFields(report);
}

}  // namespace

void AddSystemFit(py::module_& m) {
  SystemClass(m)
      .def("fit", &FitOf, py::arg("sets"), py::arg("free"), py::arg("coils"), py::arg("options"))
      .def("plan", &PlanOf, py::arg("sets"), py::arg("free"), py::arg("coils"));
}

}  // namespace tessavar::python
