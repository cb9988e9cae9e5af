// SPDX-FileCopyrightText: 2026 The Tessavar System developers
//
// SPDX-License-Identifier: MIT

// The reports of the analyses as the package's result classes (python/tessavar/_results.py)
// take them: one dict of typed fields per report, each number a float (None where a length is
// never exceeded within reach), each vector and matrix a float64 array, named as tessavar-calc's
// --json names them.
#pragma once

#include <pybind11/pybind11.h>

#include "analysis/calibration/system_fit.h"
#include "analysis/coupling/forces_report.h"
#include "analysis/coupling/inductance_report.h"
#include "analysis/region/uniformity.h"
#include "analysis/region/uniformity_report.h"
#include "analysis/study/optimise_report.h"
#include "analysis/study/tolerance_report.h"

namespace tessavar::python {

namespace py = pybind11;

py::dict ForcesFields(const analysis::ForcesReport& r);
// The first region of the report, with the report's gradient and model.
py::dict UniformRegionFields(const analysis::UniformityReport& r);
// energy is 0 J without a current, as inductance --json gives it.
py::dict InductanceFields(const analysis::InductanceReport& r);
py::dict ToleranceFields(const analysis::ToleranceReport& r);
py::dict OptimiseFields(const analysis::OptimiseReport& r);
// A calibration's: its parameters, covariance (P x P), correlations by the parameters' labels,
// the residuals of each set ((N, 3) arrays, T), the fitted system `fitted` as the package holds
// a system (the caller's SystemTextAndDescription of r.fitted), its region and drive (None when
// not asked for).
py::dict FitFields(const analysis::FitReport& r, const py::tuple& fitted);
py::dict PlanFields(const analysis::PlanReport& r);

}  // namespace tessavar::python
