# SPDX-FileCopyrightText: 2026 The Tessavar System developers
#
# SPDX-License-Identifier: MIT

# The records are typed where the package exports them (__init__.pyi); their common base is
# typed here, where it lives.
from typing import Any, ClassVar

from tessavar import BuiltFigures as BuiltFigures
from tessavar import CircuitBudget as CircuitBudget
from tessavar import CircuitInductance as CircuitInductance
from tessavar import CoilForce as CoilForce
from tessavar import DesignFigures as DesignFigures
from tessavar import FitDrive as FitDrive
from tessavar import FitRegion as FitRegion
from tessavar import FitResult as FitResult
from tessavar import FittedParameter as FittedParameter
from tessavar import FlatResiduals as FlatResiduals
from tessavar import Forces as Forces
from tessavar import Inductance as Inductance
from tessavar import NominalFigures as NominalFigures
from tessavar import OptimisedQuantity as OptimisedQuantity
from tessavar import OptimiseReport as OptimiseReport
from tessavar import Optimum as Optimum
from tessavar import ParameterCorrelation as ParameterCorrelation
from tessavar import PlanResult as PlanResult
from tessavar import RegionExtent as RegionExtent
from tessavar import Result as Result
from tessavar import SensitivityEntry as SensitivityEntry
from tessavar import SystemBudget as SystemBudget
from tessavar import SystemCoilForce as SystemCoilForce
from tessavar import SystemFigures as SystemFigures
from tessavar import SystemForces as SystemForces
from tessavar import SystemInductance as SystemInductance
from tessavar import SystemOptimiseReport as SystemOptimiseReport
from tessavar import SystemOptimum as SystemOptimum
from tessavar import SystemToleranceStudy as SystemToleranceStudy
from tessavar import SystemUniformRegion as SystemUniformRegion
from tessavar import SystemVariable as SystemVariable
from tessavar import TargetDrive as TargetDrive
from tessavar import ToleranceBudget as ToleranceBudget
from tessavar import ToleranceStudy as ToleranceStudy
from tessavar import UniformRegion as UniformRegion

# A report record: equal to another of its class field by field (arrays element by element),
# unhashable, readable by field name as the dict it replaced, and no sequence.
class _Report:
    def __getitem__(self, name: str) -> Any: ...
    def __eq__(self, other: object) -> bool: ...
    __hash__: ClassVar[None]  # type: ignore[assignment]
    __iter__: ClassVar[None]
