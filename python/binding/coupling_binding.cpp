// SPDX-FileCopyrightText: 2026 The Tessavar System developers
//
// SPDX-License-Identifier: MIT

#include "python/binding/coupling_binding.h"

#include <optional>
#include <string>

#include "analysis/coupling/forces_report.h"
#include "analysis/coupling/inductance_report.h"
#include "analysis/field/placed_source.h"
#include "analysis/field/stop_request.h"
#include "python/binding/computed_design.h"
#include "python/binding/design_binding.h"
#include "python/binding/report_conversion.h"
#include "python/binding/signal_check.h"

namespace tessavar::python {

namespace py = pybind11;

namespace {

py::dict InductanceOf(const ComputedDesign& d) {
  d.RequireCoilsApart();
  // Placed coils: the mutual inductances of the placed mean turns, as inductance --place.
  return InductanceFields(analysis::ReportInductance(d.System(), d.Placement()));
}

// {"coils": {"LOW": {"force": (3,), "torque": (3,)}, ...}, "model": ..., "relative_error": ...},
// with numpy arrays for the vectors.
py::dict ForcesOf(ComputedDesign& d) {
  d.RequireCoilsApart();
  const analysis::PlacedSource& source = d.Built();
  const analysis::ForcesReport report = Interruptibly([&](const analysis::StopRequest& stop) {
    return analysis::ReportForces(d.System(), source, stop);
  });
  if (const std::optional<std::string> refusal = analysis::UnsettledForcesRefusal(report.forces))
    throw RefusedDesignError(*refusal);
  return ForcesFields(report);
}

}  // namespace

void AddCoupling(py::module_& m) {
  DesignClass(m).def("inductance", &InductanceOf).def("forces", &ForcesOf);
}

}  // namespace tessavar::python
