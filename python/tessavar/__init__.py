# SPDX-FileCopyrightText: 2026 The Tessavar System developers
#
# SPDX-License-Identifier: MIT

"""Tessavar System from Python: three coaxial rectangular coils, their window calculation and
their field, with numpy arrays in and out.

    >>> import tessavar
    >>> design = tessavar.Design().merritt()
    >>> design.calculate().texts["eB0"]
    >>> design.field([[0.1, 0.0, 0.2]])          # T, shape (1, 3)
    >>> design.uniform_region(1e-3).ball_radius  # m

Lengths are in metres, fields in tesla, currents in amperes; every number is computed in the
x87 80-bit format (numpy.longdouble on this platform) and given as float64 unless asked for in
longdouble.
"""

from tessavar._errors import ConversionError, DesignFileError, Error, RefusedDesign
from tessavar._design import Design
from tessavar._results import (BuiltFigures, CoilForce, DesignFigures, FlatResiduals, Forces,
                               Inductance, NominalFigures, OptimisedQuantity, OptimiseReport,
                               Optimum, Result, SensitivityEntry, ToleranceBudget, ToleranceStudy,
                               UniformRegion)
from tessavar._version import __version__

__all__ = ["BuiltFigures", "CoilForce", "ConversionError", "Design", "DesignFigures",
           "DesignFileError", "Error", "FlatResiduals", "Forces", "Inductance", "NominalFigures",
           "OptimisedQuantity", "OptimiseReport", "Optimum", "RefusedDesign", "Result",
           "SensitivityEntry", "ToleranceBudget", "ToleranceStudy", "UniformRegion", "__version__"]
