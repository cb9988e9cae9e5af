// SPDX-FileCopyrightText: 2026 The Tessavar System developers
//
// SPDX-License-Identifier: MIT

#include "python/binding/system_coupling_binding.h"

#include <pybind11/numpy.h>
#include <pybind11/stl.h>

#include <cmath>
#include <optional>
#include <string>

#include "analysis/coupling/forces.h"
#include "analysis/field/stop_request.h"
#include "analysis/system/coil_budget.h"
#include "analysis/system/system_budget.h"
#include "analysis/system/system_contact.h"
#include "analysis/system/system_forces.h"
#include "analysis/system/system_inductance.h"
#include "python/binding/computed_system.h"
#include "python/binding/signal_check.h"
#include "python/binding/system_binding.h"

namespace tessavar::python {

namespace py = pybind11;

namespace {

// A figure that is not finite (the L/R of a circuit without resistance) as None.
py::object FigureOf(long double v) {
  // Dividing by a zero resistance gives infinity, or not-a-number when the numerator is zero too;
  // both become None. The cast to py::object gives the two branches one type.
  return std::isfinite(v) ? py::object(py::float_(static_cast<double>(v))) : py::none();
}

// Makes a new array of shape (3,) that owns its numbers, so it stays valid after the report is
// gone.
py::array_t<double> VectorOf(const Vector3& v) {
  py::array_t<double> a(3);
  for (int i = 0; i < 3; ++i)
    a.mutable_at(i) = static_cast<double>(v[i]);
  return a;
}

std::string Mu0Name(analysis::MagneticConstant mu0) {
  return std::string(analysis::MagneticConstantName(mu0));
}

// The refusals of both front ends: coils that share volume, and a coil without the winding
// the figures need.
void RequireBuildable(const analysis::SystemSource& source, std::string_view needsWinding) {
  // Checked first and for all three analyses, so coils that meet are reported even when a winding
  // is missing as well.
  if (const auto refusal = analysis::MeetingSystemCoilsRefusal(source.Described(), source.Built()))
    throw RefusedSystemError(*refusal);
  // An empty text means that the figures need no winding, as for ForcesOf. The other callers pass
  // the text that the refusal is made with.
  if (!needsWinding.empty())
    if (const auto refusal = analysis::NoWindingRefusal(source.Described(), needsWinding))
      throw RefusedSystemError(*refusal);
}

// The fields of inductance --system --json, with the coils' matrix as an array.
py::dict InductanceOf(const ComputedSystem& s) {
  const analysis::SystemSource& source = s.Source();
  RequireBuildable(source, analysis::kSelfInductanceNeedsWinding);
  // Called directly on this thread with the GIL held, unlike the forces, which go through
  // Interruptibly.
  const analysis::SystemInductanceReport r =
      analysis::ReportSystemInductance(source.Described(), source.Built());
  const py::ssize_t n = static_cast<py::ssize_t>(r.coils.size());
  // Rows and columns follow the order of r.coils, which is returned as "coils", so a caller finds
  // a coil's row by its place in that list.
  py::array_t<double> matrix({n, n});
  for (py::ssize_t i = 0; i < n; ++i)
    for (py::ssize_t j = 0; j < n; ++j)
      matrix.mutable_at(i, j) = static_cast<double>(r.matrix[i][j]);
  py::dict circuits;
  for (std::size_t c = 0; c < r.circuits.size(); ++c) {
    const analysis::CircuitInductance& f = r.circuits[c];
    // Each circuit lists its couplings to the others by name and leaves itself out, since its own
    // figure is under "self". With three circuits, the first has two entries in mutual; a single
    // circuit has an empty dict.
    py::dict mutual, circuit;
    for (std::size_t d = 0; d < r.circuits.size(); ++d)
      if (d != c)
        mutual[py::str(r.circuits[d].name)] = static_cast<double>(r.circuitMatrix[c][d]);
    circuit["self"] = static_cast<double>(f.self);
    circuit["mutual"] = mutual;
    circuit["resistance"] = static_cast<double>(f.resistance);
    circuit["time_constant"] = FigureOf(f.timeConstant);
    circuits[py::str(f.name)] = circuit;
  }
  py::dict out;
  out["coils"] = r.coils;
  out["matrix"] = matrix;
  out["circuits"] = circuits;
  out["model"] = std::string(r.model);
  out["mu0"] = Mu0Name(r.mu0);
  return out;
}

// The fields of forces --system --json.
py::dict ForcesOf(const ComputedSystem& s) {
  const analysis::SystemSource& source = s.Source();
  // The refusals come before the computation, so a system that cannot be built does not start the
  // worker thread.
  RequireBuildable(source, {});
  const analysis::SystemForcesReport r = Interruptibly([&](const analysis::StopRequest& stop) {
    return analysis::ReportSystemForces(source, stop);
  });
  // Forces that have not settled are refused as a whole; no partial figures are returned.
  if (const auto refusal = analysis::UnsettledForcesRefusal(r.forces))
    throw RefusedSystemError(*refusal);
  py::dict coils;
  // Names, forces and currents are parallel lists: index k means the same coil in r.coils,
  // r.forces.coils and r.currents.
  for (std::size_t k = 0; k < r.coils.size(); ++k) {
    py::dict coil;
    coil["force"] = VectorOf(r.forces.coils[k].force);
    coil["torque"] = VectorOf(r.forces.coils[k].torque);
    coil["current"] = static_cast<double>(r.currents[k]);
    coils[py::str(r.coils[k])] = coil;
  }
  py::dict out;
  out["coils"] = coils;
  out["model"] = r.model;
  out["mu0"] = Mu0Name(r.mu0);
  // One estimate for the whole report, not one per coil.
  out["relative_error"] = static_cast<double>(r.forces.relativeError);
  return out;
}

// The fields of budget --system --json.
py::dict BudgetOf(const ComputedSystem& s) {
  const analysis::SystemSource& source = s.Source();
  // Same order as in InductanceOf: the refusals first, then the report from the description and
  // the built coils.
  RequireBuildable(source, analysis::kBudgetNeedsWinding);
  const analysis::SystemBudgetReport r =
      analysis::ReportSystemBudget(source.Described(), source.Built());
  py::dict circuits;
  for (const analysis::CircuitBudget& b : r.circuits) {
    py::dict circuit;
    circuit["current"] = static_cast<double>(b.current);
    circuit["wire_length"] = static_cast<double>(b.wireLength);
    circuit["resistance"] = static_cast<double>(b.resistance);
    circuit["voltage"] = static_cast<double>(b.voltage);
    circuit["power"] = static_cast<double>(b.power);
    circuit["mass"] = static_cast<double>(b.mass);
    circuit["inductance"] = static_cast<double>(b.inductance);
    // None for a circuit whose time constant is not finite, while its other figures are still
    // given.
    circuit["time_constant"] = FigureOf(b.timeConstant);
    circuits[py::str(b.name)] = circuit;
  }
  py::dict out;
  out["circuits"] = circuits;
  out["model"] = std::string(r.model);
  out["mu0"] = Mu0Name(r.mu0);
  return out;
}

}  // namespace

void AddSystemCoupling(py::module_& m) {
  // Extends the class that AddSystem registered, so AddSystem must have run on this module before.
  SystemClass(m).def("inductance", &InductanceOf).def("forces", &ForcesOf).def("budget", &BudgetOf);
}

}  // namespace tessavar::python
