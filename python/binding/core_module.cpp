// SPDX-FileCopyrightText: 2026 The Tessavar System developers
//
// SPDX-License-Identifier: MIT

// tessavar._core: the commands on texts and the field analysis for the Python package. The
// package's own classes (python/tessavar/) hold the texts and the documentation; this module
// computes. Each bound area is in a file pair of its own beside this one; here the module is
// defined: its exceptions and its areas.
#include <pybind11/pybind11.h>

#include <exception>

#include "analysis/calibration/fit_parameters.h"
#include "analysis/calibration/measurement.h"
#include "commands/design_file.h"
#include "commands/options/option_error.h"
#include "commands/options/system_file.h"
#include "python/binding/computed_design.h"
#include "python/binding/coupling_binding.h"
#include "python/binding/design_binding.h"
#include "python/binding/field_binding.h"
#include "python/binding/fit_binding.h"
#include "python/binding/optimise_binding.h"
#include "python/binding/placement_binding.h"
#include "python/binding/region_binding.h"
#include "python/binding/study_binding.h"
#include "python/binding/system_binding.h"
#include "python/binding/system_coupling_binding.h"
#include "python/binding/system_study_binding.h"

namespace py = pybind11;
using namespace tessavar;

PYBIND11_MODULE(_core, m) {
  m.doc() = "The computing core of the tessavar package; use the package, not this module.";
  // The package's exception classes are Python's (tessavar/_errors.py), so that they pickle
  // and carry their documentation; the core raises them for its own errors. Held for the life
  // of the process, as the translator is.
  static const py::handle errors = py::module_::import("tessavar._errors").release();
  py::register_exception_translator([](std::exception_ptr p) {
    auto raise = [](const char* name, const std::exception& e) {
      PyErr_SetString(errors.attr(name).ptr(), e.what());
    };
    try {
      if (p)
        std::rethrow_exception(p);
    } catch (const python::RefusedDesignError& e) {
      raise("RefusedDesign", e);
    } catch (const python::ConversionFailure& e) {
      raise("ConversionError", e);
    } catch (const DesignFileError& e) {
      raise("DesignFileError", e);
    } catch (const options::SystemFileError& e) {
      raise("SystemFileError", e);
    } catch (const python::RefusedSystemError& e) {
      raise("RefusedSystem", e);
    } catch (const analysis::CampaignError& e) {
      raise("CampaignError", e);
    } catch (const analysis::FreeParameterError& e) {
      // What is free is an argument of the call, refused as every argument out of its range.
      PyErr_SetString(PyExc_ValueError, e.what());
    } catch (const options::OptionError& e) {
      PyErr_SetString(PyExc_ValueError, e.what());
    }
  });

  python::AddDesign(m);  // first: the other areas add methods to its ComputedDesign
  python::AddPlacement(m);
  python::AddField(m);
  python::AddRegion(m);
  python::AddCoupling(m);
  python::AddStudy(m);
  python::AddOptimise(m);
  python::AddSystem(m);  // after AddDesign: it gives ComputedDesign its system()
  python::AddSystemStudy(m);
  python::AddSystemCoupling(m);
  python::AddSystemFit(m);
}
