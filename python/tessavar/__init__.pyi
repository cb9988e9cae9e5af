# SPDX-FileCopyrightText: 2026 The Tessavar System developers
#
# SPDX-License-Identifier: MIT

# Type stubs of the tessavar package, for editors and type checkers.
from dataclasses import dataclass
from os import PathLike
from types import MappingProxyType
from typing import Any, Literal, Mapping, Optional, Sequence, Tuple, Union

import numpy
import numpy.typing

from tessavar._results import _Report

__version__: str

_Text = Union[str, int, float]
_Source = Literal["voltage", "current"]
_Plane = Literal["xz", "yz", "xy"]
_Points = numpy.typing.ArrayLike
_DType = Union[type[numpy.float64], type[numpy.longdouble], numpy.dtype[Any], str]
_Range = Optional[Tuple[Optional[float], Optional[float]]]
_Number = Union[float, int, str]
# (dx, dy, dz) in m, or (dx, dy, dz, rx, ry, rz) with the angles in degrees.
_CoilPlacement = Union[Tuple[_Number, _Number, _Number],
                       Tuple[_Number, _Number, _Number, _Number, _Number, _Number]]

class Error(ValueError): ...
class RefusedDesign(Error): ...
class ConversionError(Error): ...
class DesignFileError(Error): ...
class SystemFileError(Error): ...
class RefusedSystem(Error): ...
class CampaignError(Error): ...

class Result:
    def __init__(self, names: Sequence[str], texts: Sequence[str],
                 values: Sequence[Any]) -> None: ...
    texts: dict[str, str]
    values: dict[str, numpy.longdouble]
    def _repr_html_(self) -> str: ...

# The report records are frozen dataclasses (tessavar._results): their constructors and
# __match_args__ are the dataclass's, their fields read-only, and each is readable by key as well
# (record["model"] is record.model, through _Report).
@dataclass(frozen=True, eq=False)
class UniformRegion(_Report):
    tolerance: float
    ball_radius: Optional[float]
    cube_half_side: Optional[float]
    axis: dict[str, Optional[float]]
    accuracy: float
    model: str
    model_error: float
    gradient: numpy.ndarray
    def _repr_html_(self) -> str: ...

@dataclass(frozen=True, eq=False)
class TargetDrive(_Report):
    target: numpy.ndarray
    reached: numpy.ndarray
    exact: bool

@dataclass(frozen=True, eq=False)
class SystemUniformRegion(UniformRegion):
    mu0: str
    currents: dict[str, float]
    drive: Optional[TargetDrive]

@dataclass(frozen=True, eq=False)
class SystemFigures(_Report):
    ball_radius: Optional[float]
    cube_half_side: Optional[float]
    b0: float

@dataclass(frozen=True, eq=False)
class SystemVariable(_Report):
    name: str
    start: float
    value: float
    lower: float
    upper: float

@dataclass(frozen=True, eq=False)
class SystemOptimiseReport(_Report):
    outcome: Literal["improved", "no_improvement", "not_converged"]
    message: str
    objective: Literal["ball", "cube"]
    tolerance: float
    start: SystemFigures
    optimum: SystemFigures
    variables: list[SystemVariable]
    evaluations: int
    method: str
    stop_reason: str
    model: str
    mu0: str

@dataclass(frozen=True, eq=False)
class CircuitInductance(_Report):
    self: float
    mutual: dict[str, float]
    resistance: float
    time_constant: Optional[float]

@dataclass(frozen=True, eq=False)
class SystemInductance(_Report):
    coils: list[str]
    matrix: numpy.ndarray
    circuits: dict[str, CircuitInductance]
    model: str
    mu0: str
    def _repr_html_(self) -> str: ...

@dataclass(frozen=True, eq=False)
class CircuitBudget(_Report):
    current: float
    wire_length: float
    resistance: float
    voltage: float
    power: float
    mass: float
    inductance: float
    time_constant: Optional[float]

@dataclass(frozen=True, eq=False)
class SystemBudget(_Report):
    circuits: dict[str, CircuitBudget]
    model: str
    mu0: str
    def _repr_html_(self) -> str: ...

@dataclass(frozen=True, eq=False)
class FittedParameter(_Report):
    label: str
    kind: Literal["shift", "turn", "turns", "current", "background", "gradient"]
    owner: str
    component: str
    unit: Literal["m", "deg", "1", "T", "T/m"]
    nominal: float
    scale: float
    value: float
    uncertainty: Optional[float]

@dataclass(frozen=True, eq=False)
class ParameterCorrelation(_Report):
    first: str
    second: str
    correlation: float

@dataclass(frozen=True, eq=False)
class RegionExtent(_Report):
    tolerance: float
    ball_radius: Optional[float]
    cube_half_side: Optional[float]
    axis: dict[str, Optional[float]]
    accuracy: float

@dataclass(frozen=True, eq=False)
class FitRegion(_Report):
    tolerance: float
    nominal: Optional[RegionExtent]
    fitted: Optional[RegionExtent]

@dataclass(frozen=True, eq=False)
class FitDrive(TargetDrive):
    currents: dict[str, float]

@dataclass(frozen=True, eq=False)
class FitResult(_Report):
    parameters: Tuple[FittedParameter, ...]
    covariance: numpy.ndarray
    correlations: Tuple[ParameterCorrelation, ...]
    undetermined: Tuple[str, ...]
    system: System
    residuals: Tuple[numpy.ndarray, ...]
    set_chi2: Tuple[float, ...]
    rms: Tuple[float, ...]
    chi2: float
    values: int
    dof: int
    reduced_chi2: float
    sigma_rescaled: bool
    converged: bool
    iterations: int
    solver_message: str
    region: Optional[FitRegion]
    drive: Optional[FitDrive]
    model: str
    mu0: str
    def _repr_html_(self) -> str: ...

@dataclass(frozen=True, eq=False)
class PlanResult(_Report):
    parameters: Tuple[FittedParameter, ...]
    covariance: numpy.ndarray
    correlations: Tuple[ParameterCorrelation, ...]
    undetermined: Tuple[str, ...]
    values: int
    dof: int
    model: str
    mu0: str
    def _repr_html_(self) -> str: ...

@dataclass(frozen=True, eq=False)
class SystemOptimum(_Report):
    system: System
    report: SystemOptimiseReport

@dataclass(frozen=True, eq=False)
class Inductance(_Report):
    matrix: numpy.ndarray
    series: float
    time_constant: float
    energy: float
    model: str
    def _repr_html_(self) -> str: ...

@dataclass(frozen=True, eq=False)
class CoilForce(_Report):
    force: numpy.ndarray
    torque: numpy.ndarray

@dataclass(frozen=True, eq=False)
class Forces(_Report):
    coils: dict[str, CoilForce]
    model: str
    relative_error: float

@dataclass(frozen=True, eq=False)
class SystemCoilForce(CoilForce):
    current: float

@dataclass(frozen=True, eq=False)
class SystemForces(_Report):
    coils: dict[str, SystemCoilForce]
    model: str
    mu0: str
    relative_error: float

@dataclass(frozen=True, eq=False)
class BuiltFigures(_Report):
    ball_radius: Optional[float]
    cube_half_side: Optional[float]
    b0_change: Optional[float]
    angle: Optional[float]
    gradient: Optional[float]

@dataclass(frozen=True, eq=False)
class NominalFigures(BuiltFigures):
    b0: numpy.ndarray
    gradient_matrix: numpy.ndarray

@dataclass(frozen=True, eq=False)
class SensitivityEntry(_Report):
    coil: str
    quantity: str
    bound: float
    minus: BuiltFigures
    plus: BuiltFigures

@dataclass(frozen=True, eq=False)
class ToleranceBudget(_Report):
    target_ball: float
    confidence: float
    reachable: bool
    factor: float
    at_search_limit: bool
    bounds: dict[str, float]
    alone_deviation: dict[str, Optional[float]]
    costliest: Optional[str]

@dataclass(frozen=True, eq=False)
class ToleranceStudy(_Report):
    tolerance: float
    bounds: dict[str, float]
    nominal: NominalFigures
    sensitivity: list[SensitivityEntry]
    samples: int
    seed: int
    percentiles: dict[str, dict[str, Optional[float]]]
    budget: Optional[ToleranceBudget]
    model: str

# After its base: a dataclass whose base comes later sends mypy's dataclass pass round twice.
@dataclass(frozen=True, eq=False)
class SystemToleranceStudy(ToleranceStudy):
    mu0: str

@dataclass(frozen=True, eq=False)
class DesignFigures(_Report):
    ball_radius: float
    cube_half_side: float
    B0: float
    R: float
    P: float
    m: float

@dataclass(frozen=True, eq=False)
class OptimisedQuantity(_Report):
    name: str
    start: float
    optimum: float
    lower: float
    upper: float
    distance_from_bounds: float

@dataclass(frozen=True, eq=False)
class FlatResiduals(_Report):
    orders: list[int]
    start_residuals: list[float]
    optimum_residuals: list[float]

@dataclass(frozen=True, eq=False)
class OptimiseReport(_Report):
    outcome: Literal["improved", "no_improvement", "not_converged"]
    message: str
    objective: Literal["ball", "cube", "flat"]
    tolerance: float
    model: str
    method: str
    stop_reason: str
    evaluations: int
    texts: dict[str, str]
    variables: list[OptimisedQuantity]
    flat: Optional[FlatResiduals]
    start: DesignFigures
    optimum: DesignFigures

@dataclass(frozen=True, eq=False)
class Optimum(_Report):
    design: Design
    report: OptimiseReport

class Design:
    def __init__(self, source: _Source = "voltage", **texts: _Text) -> None: ...
    @classmethod
    def from_file(cls, path: Union[str, PathLike[str]], source: _Source = "voltage") -> Design: ...
    @property
    def texts(self) -> dict[str, str]: ...
    @property
    def source(self) -> _Source: ...
    @property
    def placement(self) -> dict[str, Tuple[float, float, float, float, float, float]]: ...
    def with_texts(self, **texts: _Text) -> Design: ...
    def merritt(self) -> Design: ...
    def system(self) -> System: ...
    def placed(self, *, LOW: Optional[_CoilPlacement] = None,
               CENTER: Optional[_CoilPlacement] = None,
               HIGH: Optional[_CoilPlacement] = None) -> Design: ...
    def calculate(self) -> Result: ...
    def field(self, points: _Points, model: str = "thin-turn", dtype: _DType = numpy.float64,
              threads: Optional[int] = None) -> numpy.ndarray: ...
    def gradient(self, points: _Points, model: str = "thin-turn", dtype: _DType = numpy.float64,
                 threads: Optional[int] = None) -> numpy.ndarray: ...
    def deviation(self, points: _Points, model: str = "thin-turn", dtype: _DType = numpy.float64,
                  threads: Optional[int] = None) -> numpy.ndarray: ...
    def coupling(self, points: _Points, model: str = "thin-turn", dtype: _DType = numpy.float64,
                 threads: Optional[int] = None) -> numpy.ndarray: ...
    def uniform_region(self, tolerance: float = 1e-3, model: str = "thin-turn") -> UniformRegion: ...
    def inductance(self) -> Inductance: ...
    def deviation_map(self, plane: _Plane = "xz", at: float = 0.0,
                      extent: Optional[Sequence[float]] = None, resolution: int = 201,
                      model: str = "thin-turn"
                      ) -> Tuple[numpy.ndarray, Tuple[float, float, float, float]]: ...
    def loops(self, model: str = "thin-turn") -> list[Tuple[numpy.ndarray, float]]: ...
    def forces(self, model: str = "thin-turn") -> Forces: ...
    def tolerance(self, *, dx: _Number = 0, dy: _Number = 0, dz: _Number = 0, rx: _Number = 0,
                  ry: _Number = 0, rz: _Number = 0, a2: _Number = 0, b2: _Number = 0,
                  turns: _Number = 0, samples: int = 1000, seed: int = 1,
                  tolerance: _Number = 1e-3, target_ball: Optional[_Number] = None,
                  confidence: _Number = 0.95, model: str = "thin-turn",
                  threads: Optional[int] = None) -> ToleranceStudy: ...
    def optimise(self, objective: Literal["ball", "cube", "flat"] = "ball",
                 tolerance: float = 1e-3, vary: Sequence[Literal["LOW", "HIGH"]] = ("LOW", "HIGH"),
                 asymmetric: bool = False, vary_height: bool = False, shift_range: _Range = None,
                 a2_range: _Range = None, b2_range: _Range = None, height_range: _Range = None,
                 evaluations: int = 300, model: str = "thin-turn") -> Optimum: ...
    def __eq__(self, other: object) -> bool: ...
    def __hash__(self) -> int: ...
    def _repr_html_(self) -> str: ...

_Mu0 = Literal["window", "codata2018"]
# A measurement set: (currents {circuit: A}, points (N, 3) m, B (N, 3) T[, sigma T, one or (N,)]);
# a plan's B is ignored and may be left out.
_Sigma = Union[float, numpy.typing.ArrayLike]
_MeasurementSet = Union[Tuple[Mapping[str, _Number], _Points],
                        Tuple[Mapping[str, _Number], _Points, Optional[_Points]],
                        Tuple[Mapping[str, _Number], _Points, Optional[_Points], _Sigma]]
_FreeKind = Literal["place", "shift", "turns", "current", "background", "gradient"]

@dataclass(frozen=True)
class CoilWinding:
    thickness: float
    height: float
    wire: float
    resistivity: float
    density: float

@dataclass(frozen=True)
class SystemCoil:
    name: str
    circuit: str
    side: Tuple[float, float]
    turns: float
    centre: Tuple[float, float, float]
    axis: Optional[Literal["x", "y", "z"]]
    rotation: Optional[Tuple[float, float, float]]
    winding: Optional[CoilWinding]

class System:
    def __init__(self, circuits: Mapping[str, Mapping[str, Any]],
                 coils: Sequence[Mapping[str, Any]], mu0: _Mu0 = "window") -> None: ...
    @classmethod
    def from_file(cls, path: Union[str, PathLike[str]]) -> System: ...
    @classmethod
    def layout(cls, name: Literal["helmholtz", "merritt3", "merritt4", "merritt5"],
               side: Union[_Number, Sequence[_Number]],
               axis: Union[Literal["x", "y", "z"], Sequence[Literal["x", "y", "z"]]] = "z",
               turns: _Number = 1, current: _Number = 1,
               winding: Optional[Tuple[_Number, _Number, _Number]] = None,
               mu0: _Mu0 = "window") -> System: ...
    def to_file(self, path: Union[str, PathLike[str]]) -> None: ...
    @property
    def text(self) -> str: ...
    @property
    def mu0(self) -> _Mu0: ...
    @property
    def circuits(self) -> MappingProxyType[str, float]: ...
    @property
    def coils(self) -> Tuple[SystemCoil, ...]: ...
    @property
    def placement(self) -> dict[str, Tuple[float, float, float, float, float, float]]: ...
    def with_currents(self, currents: Mapping[str, _Number]) -> System: ...
    def placed(self, placement: Mapping[str, _CoilPlacement]) -> System: ...
    def field(self, points: _Points, model: str = "thin-turn", dtype: _DType = numpy.float64,
              threads: Optional[int] = None) -> numpy.ndarray: ...
    def gradient(self, points: _Points, model: str = "thin-turn", dtype: _DType = numpy.float64,
                 threads: Optional[int] = None) -> numpy.ndarray: ...
    def deviation(self, points: _Points, model: str = "thin-turn", dtype: _DType = numpy.float64,
                  threads: Optional[int] = None) -> numpy.ndarray: ...
    def coupling(self, points: _Points, model: str = "thin-turn", dtype: _DType = numpy.float64,
                 threads: Optional[int] = None) -> numpy.ndarray: ...
    def uniform_region(self, tolerance: _Number = 1e-3,
                       target_field: Optional[Sequence[_Number]] = None,
                       model: str = "thin-turn") -> SystemUniformRegion: ...
    def deviation_map(self, plane: _Plane = "xz", at: float = 0.0,
                      extent: Optional[Sequence[float]] = None, resolution: int = 201,
                      model: str = "thin-turn"
                      ) -> Tuple[numpy.ndarray, Tuple[float, float, float, float]]: ...
    def inductance(self) -> SystemInductance: ...
    def forces(self, model: str = "thin-turn") -> SystemForces: ...
    def budget(self) -> SystemBudget: ...
    def tolerance(self, *, dx: _Number = 0, dy: _Number = 0, dz: _Number = 0, rx: _Number = 0,
                  ry: _Number = 0, rz: _Number = 0, a2: _Number = 0, b2: _Number = 0,
                  turns: _Number = 0, coils: Optional[Mapping[str, Mapping[str, _Number]]] = None,
                  samples: int = 1000, seed: int = 1, tolerance: _Number = 1e-3,
                  target_ball: Optional[_Number] = None, confidence: _Number = 0.95,
                  model: str = "thin-turn",
                  threads: Optional[int] = None) -> SystemToleranceStudy: ...
    def optimise(self, objective: Literal["ball", "cube"] = "ball", tolerance: _Number = 1e-3,
                 evaluations: int = 300, model: str = "thin-turn") -> SystemOptimum: ...
    def fit(self, sets: Sequence[_MeasurementSet], free: Union[str, Sequence[_FreeKind]],
            coils: Optional[Union[str, Sequence[str]]] = None, sigma: Optional[_Sigma] = None,
            model: str = "thin-turn", tolerance: Optional[_Number] = None,
            target_field: Optional[Sequence[_Number]] = None) -> FitResult: ...
    def plan(self, sets: Sequence[_MeasurementSet], free: Union[str, Sequence[_FreeKind]],
             coils: Optional[Union[str, Sequence[str]]] = None, sigma: Optional[_Sigma] = None,
             model: str = "thin-turn") -> PlanResult: ...
    def __eq__(self, other: object) -> bool: ...
    def __hash__(self) -> int: ...
    def _repr_html_(self) -> str: ...
