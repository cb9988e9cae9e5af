# SPDX-FileCopyrightText: 2026 The Tessavar System developers
#
# SPDX-License-Identifier: MIT

"""Tessavar System from Python: three coaxial rectangular coils, their window calculation and
their field, and systems of any number of rectangular coils, with numpy arrays in and out.

    >>> import tessavar
    >>> design = tessavar.Design().merritt()
    >>> design.calculate().texts["eB0"]
    >>> design.field([[0.1, 0.0, 0.2]])          # T, shape (1, 3)
    >>> design.uniform_region(1e-3).ball_radius  # m

Lengths are in metres, fields in tesla, currents in amperes; every number is computed in the
x87 80-bit format (numpy.longdouble on this platform) and given as float64 unless asked for in
longdouble.
"""

from tessavar._errors import (CampaignError, ConversionError, DesignFileError, Error,
                              RefusedDesign, RefusedSystem, SystemFileError)
from tessavar._design import Design
from tessavar._results import (BuiltFigures, CircuitBudget, CircuitInductance, CoilForce,
                               DesignFigures, FitDrive, FitRegion, FitResult, FittedParameter,
                               FlatResiduals, Forces, Inductance, NominalFigures,
                               OptimisedQuantity, OptimiseReport, Optimum, ParameterCorrelation,
                               PlanResult, RegionExtent, Result, SensitivityEntry, SystemBudget,
                               SystemCoilForce, SystemFigures, SystemForces, SystemInductance,
                               SystemOptimiseReport, SystemOptimum, SystemToleranceStudy,
                               SystemUniformRegion, SystemVariable, TargetDrive, ToleranceBudget,
                               ToleranceStudy, UniformRegion)
from tessavar._system import CoilWinding, System, SystemCoil
from tessavar._version import __version__

__all__ = ["BuiltFigures", "CampaignError", "CircuitBudget", "CircuitInductance", "CoilForce",
           "CoilWinding", "ConversionError", "Design", "DesignFigures", "DesignFileError", "Error",
           "FitDrive", "FitRegion", "FitResult", "FittedParameter", "FlatResiduals", "Forces",
           "Inductance", "NominalFigures", "OptimisedQuantity", "OptimiseReport", "Optimum",
           "ParameterCorrelation", "PlanResult", "RefusedDesign", "RefusedSystem", "RegionExtent",
           "Result", "SensitivityEntry", "System", "SystemBudget", "SystemCoil", "SystemCoilForce",
           "SystemFigures", "SystemFileError", "SystemForces", "SystemInductance",
           "SystemOptimiseReport", "SystemOptimum", "SystemToleranceStudy", "SystemUniformRegion",
           "SystemVariable", "TargetDrive", "ToleranceBudget", "ToleranceStudy", "UniformRegion",
           "__version__"]
