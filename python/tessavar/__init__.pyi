# SPDX-FileCopyrightText: 2026 The Tessavar System developers
#
# SPDX-License-Identifier: MIT

# Type stubs of the tessavar package, for editors and type checkers.
from os import PathLike
from typing import Any, Literal, Optional, Sequence, Tuple, Union

import numpy
import numpy.typing

__version__: str

Text = Union[str, int, float]
Source = Literal["voltage", "current"]
Plane = Literal["xz", "yz", "xy"]
Points = numpy.typing.ArrayLike
DType = Union[type[numpy.float64], type[numpy.longdouble], numpy.dtype[Any], str]
Range = Optional[Tuple[Optional[float], Optional[float]]]
Number = Union[float, int, str]
# (dx, dy, dz) in m, or (dx, dy, dz, rx, ry, rz) with the angles in degrees.
CoilPlacement = Union[Tuple[Number, Number, Number],
                      Tuple[Number, Number, Number, Number, Number, Number]]

class Error(ValueError): ...
class RefusedDesign(Error): ...
class ConversionError(Error): ...
class DesignFileError(Error): ...

class Result:
    texts: dict[str, str]
    values: dict[str, numpy.longdouble]
    def _repr_html_(self) -> str: ...

class UniformRegion:
    tolerance: float
    ball_radius: Optional[float]
    cube_half_side: Optional[float]
    axis: dict[str, Optional[float]]
    accuracy: float
    model: str
    model_error: float
    gradient: numpy.ndarray
    def _repr_html_(self) -> str: ...

class Inductance:
    matrix: numpy.ndarray
    series: float
    time_constant: float
    energy: float
    model: str
    def _repr_html_(self) -> str: ...

class CoilForce:
    force: numpy.ndarray
    torque: numpy.ndarray

class Forces:
    coils: dict[str, CoilForce]
    model: str
    relative_error: float

class BuiltFigures:
    ball_radius: Optional[float]
    cube_half_side: Optional[float]
    b0_change: Optional[float]
    angle: Optional[float]
    gradient: Optional[float]

class NominalFigures(BuiltFigures):
    b0: numpy.ndarray
    gradient_matrix: numpy.ndarray

class SensitivityEntry:
    coil: str
    quantity: str
    bound: float
    minus: BuiltFigures
    plus: BuiltFigures

class ToleranceBudget:
    target_ball: float
    confidence: float
    reachable: bool
    factor: float
    bounds: dict[str, float]
    alone_deviation: dict[str, Optional[float]]
    costliest: Optional[str]

class ToleranceStudy:
    tolerance: float
    bounds: dict[str, float]
    nominal: NominalFigures
    sensitivity: list[SensitivityEntry]
    samples: int
    seed: int
    percentiles: dict[str, dict[str, Optional[float]]]
    budget: Optional[ToleranceBudget]
    model: str

class DesignFigures:
    ball_radius: float
    cube_half_side: float
    B0: float
    R: float
    P: float
    m: float

class OptimisedQuantity:
    name: str
    start: float
    optimum: float
    lower: float
    upper: float
    distance_from_bounds: float

class FlatResiduals:
    orders: list[int]
    start_residuals: list[float]
    optimum_residuals: list[float]

class OptimiseReport:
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

class Optimum:
    design: Design
    report: OptimiseReport

class Design:
    def __init__(self, source: Source = "voltage", **texts: Text) -> None: ...
    @classmethod
    def from_file(cls, path: Union[str, PathLike[str]], source: Source = "voltage") -> Design: ...
    @property
    def texts(self) -> dict[str, str]: ...
    @property
    def source(self) -> Source: ...
    @property
    def placement(self) -> dict[str, Tuple[float, float, float, float, float, float]]: ...
    def with_texts(self, **texts: Text) -> Design: ...
    def merritt(self) -> Design: ...
    def placed(self, *, LOW: Optional[CoilPlacement] = None,
               CENTER: Optional[CoilPlacement] = None,
               HIGH: Optional[CoilPlacement] = None) -> Design: ...
    def calculate(self) -> Result: ...
    def field(self, points: Points, model: str = "thin-turn", dtype: DType = numpy.float64,
              threads: Optional[int] = None) -> numpy.ndarray: ...
    def gradient(self, points: Points, model: str = "thin-turn", dtype: DType = numpy.float64,
                 threads: Optional[int] = None) -> numpy.ndarray: ...
    def deviation(self, points: Points, model: str = "thin-turn", dtype: DType = numpy.float64,
                  threads: Optional[int] = None) -> numpy.ndarray: ...
    def coupling(self, points: Points, model: str = "thin-turn", dtype: DType = numpy.float64,
                 threads: Optional[int] = None) -> numpy.ndarray: ...
    def uniform_region(self, tolerance: float = 1e-3, model: str = "thin-turn") -> UniformRegion: ...
    def inductance(self) -> Inductance: ...
    def deviation_map(self, plane: Plane = "xz", at: float = 0.0,
                      extent: Optional[Sequence[float]] = None, resolution: int = 201,
                      model: str = "thin-turn"
                      ) -> Tuple[numpy.ndarray, Tuple[float, float, float, float]]: ...
    def loops(self, model: str = "thin-turn") -> list[Tuple[numpy.ndarray, float]]: ...
    def forces(self, model: str = "thin-turn") -> Forces: ...
    def tolerance(self, *, dx: Number = 0, dy: Number = 0, dz: Number = 0, rx: Number = 0,
                  ry: Number = 0, rz: Number = 0, a2: Number = 0, b2: Number = 0,
                  turns: Number = 0, samples: int = 1000, seed: int = 1,
                  tolerance: Number = 1e-3, target_ball: Optional[Number] = None,
                  confidence: Number = 0.95, model: str = "thin-turn",
                  threads: Optional[int] = None) -> ToleranceStudy: ...
    def optimise(self, objective: Literal["ball", "cube", "flat"] = "ball",
                 tolerance: float = 1e-3, vary: Sequence[Literal["LOW", "HIGH"]] = ("LOW", "HIGH"),
                 asymmetric: bool = False, vary_height: bool = False, shift_range: Range = None,
                 a2_range: Range = None, b2_range: Range = None, height_range: Range = None,
                 evaluations: int = 300, model: str = "thin-turn") -> Optimum: ...
    def __eq__(self, other: object) -> bool: ...
    def __hash__(self) -> int: ...
    def _repr_html_(self) -> str: ...
