# SPDX-FileCopyrightText: 2026 The Tessavar System developers
#
# SPDX-License-Identifier: MIT

"""What the analyses of a design or a system return: small read-only records that show as tables.

Each report is a frozen dataclass built once from the engine's typed fields (the same report
tessavar-calc serialises with --json, under the same names); its arrays are read-only.
"""

import dataclasses
import html
from typing import Any, Optional

import numpy


def _table(caption, rows):
    """An HTML table of (name, value) rows for notebooks."""
    body = "".join(f"<tr><th style='text-align:left'>{html.escape(str(name))}</th>"
                   f"<td style='text-align:right'>{html.escape(str(value))}</td></tr>"
                   for name, value in rows)
    return f"<table><caption>{html.escape(caption)}</caption>{body}</table>"


def _length(metres):
    return "none within reach" if metres is None else f"{metres:.6g} m"


def _record_of(kind, values):
    """A record of this kind with these attributes, as pickled."""
    record = kind.__new__(kind)
    record._set(**values)
    return record


class _Record:
    """A record whose attributes are set once, in the constructor."""

    __slots__ = ()

    def __setattr__(self, name, value):
        raise AttributeError(f"{type(self).__name__} is read-only")

    def _set(self, **values):
        for name, value in values.items():
            if isinstance(value, numpy.ndarray):
                value.setflags(write=False)
            object.__setattr__(self, name, value)

    def __reduce__(self):
        # Pickled and copied as its attributes, set again as the constructor sets them.
        return _record_of, (type(self), {name: getattr(self, name) for name in self.__slots__})


def _frozen_array(values):
    array = numpy.array(values, dtype=numpy.float64)
    array.setflags(write=False)
    return array


def _same(a, b):
    """Field values equal, arrays element by element."""
    if isinstance(a, numpy.ndarray) or isinstance(b, numpy.ndarray):
        return numpy.array_equal(a, b)
    if isinstance(a, dict) and isinstance(b, dict):
        return a.keys() == b.keys() and all(_same(a[k], b[k]) for k in a)
    if isinstance(a, (list, tuple)) and isinstance(b, (list, tuple)):
        return len(a) == len(b) and all(_same(x, y) for x, y in zip(a, b))
    return a == b


class _Report:
    """A report record: equal to another of its class when every field is, and also readable by
    key as the dict it replaces (report["model"] is report.model)."""

    __slots__ = ()

    def __getitem__(self, name):
        if name not in self.__dataclass_fields__:
            raise KeyError(name)
        return getattr(self, name)

    def __eq__(self, other):
        if type(other) is not type(self):
            return NotImplemented
        return all(_same(getattr(self, f.name), getattr(other, f.name))
                   for f in dataclasses.fields(self))

    __hash__ = None
    __iter__ = None  # a record, not a sequence: keys only by name

    def __reduce__(self):
        # Pickled and copied field by field, so that its arrays come back as read-only as they
        # were (the default restores the instance dict, with the arrays writeable).
        return _report_of, (type(self), {f.name: getattr(self, f.name)
                                         for f in dataclasses.fields(self)})


def _report_of(cls, fields):
    for value in fields.values():
        for array in value if isinstance(value, tuple) else (value,):
            if isinstance(array, numpy.ndarray):
                array.setflags(write=False)
    return cls(**fields)


def _report(repr=True):
    return dataclasses.dataclass(frozen=True, eq=False, repr=repr)


class Result(_Record):
    """The window's Calculate of a design (Design.calculate()).

    Attributes
    ----------
    texts : dict of str to str
        The 20 result fields in window order (eb1LOW, eb1CENTER, eb1HIGH, eNLOW, eNCENTER,
        eNHIGH, eR, eSource2, ejLOW, ejCENTER, ejHIGH, eP, eB0, eK0, eBSystemX, eBSystemY,
        eBSystemZ, eBmod, eFi0, em), each text exactly as the window shows it.
    values : dict of str to numpy.longdouble
        The same quantities unrounded, under the same names, in the window's units: b1 in m, N
        in turns, R in ohm, eSource2 the current in A (voltage source) or the voltage in V
        (current source), j in A/mm^2, P in W, B0 and the field components in T, K0 in T/A, the
        angle eFi0 in degrees, the mass em in kg.
    """

    __slots__ = ("texts", "values")

    def __init__(self, names, texts, values):
        self._set(texts=dict(zip(names, texts)),
                  values={name: numpy.longdouble(v) for name, v in zip(names, values)})

    def __repr__(self):
        width = max(map(len, self.texts))
        lines = [f"  {name:<{width}}  {text}" for name, text in self.texts.items()]
        return "Result(\n" + "\n".join(lines) + "\n)"

    def _repr_html_(self):
        return _table("Calculate", self.texts.items())


@_report(repr=False)
class UniformRegion(_Report):
    """The region around the centre within which |B - B0| / |B0| stays at most `tolerance`
    (Design.uniform_region()).

    Each length is None where the tolerance is never exceeded within the search reach, and is
    at most `accuracy` short of the true length.

    Attributes
    ----------
    tolerance : float
        The largest relative deviation, dimensionless.
    ball_radius : float or None
        The largest ball around the centre, m.
    cube_half_side : float or None
        The half-side of the largest cube, m.
    axis : dict of str to float or None
        The distance along each direction ("+z", "-z", "+x", "-x", "+y", "-y") at which the
        deviation first exceeds the tolerance, m.
    accuracy : float
        The search's accuracy, m.
    model : str
        The field model's name.
    model_error : float
        The field model's relative error estimate, dimensionless (0 for thin-turn).
    gradient : numpy.ndarray of shape (3, 3)
        The Jacobian dB_i/dx_j at the centre, T/m (read-only).
    """

    tolerance: float
    ball_radius: Optional[float]
    cube_half_side: Optional[float]
    axis: dict
    accuracy: float
    model: str
    model_error: float
    gradient: numpy.ndarray

    @classmethod
    def _from_core(cls, fields):
        return cls(**{**fields, "axis": dict(fields["axis"]),
                      "gradient": _frozen_array(fields["gradient"])})

    def _rows(self):
        yield "tolerance", f"{self.tolerance:g}"
        yield "ball radius", _length(self.ball_radius)
        yield "cube half-side", _length(self.cube_half_side)
        for direction, metres in self.axis.items():
            yield f"axis {direction}", _length(metres)
        yield "accuracy", f"{self.accuracy:.2g} m"

    def __repr__(self):
        rows = list(self._rows())[1:]
        width = max(len(name) for name, _ in rows)
        lines = [f"  {name:<{width}}  {value}" for name, value in rows]
        return (f"UniformRegion(tolerance {self.tolerance:g}, {self.model} model,\n"
                + "\n".join(lines) + "\n)")

    def _repr_html_(self):
        return _table(f"Uniform region ({self.model} model)", self._rows())


@_report()
class TargetDrive(_Report):
    """How a system's circuits were driven to a field vector at the centre
    (SystemUniformRegion.drive).

    Attributes
    ----------
    target : numpy.ndarray of shape (3,)
        The field asked for at the centre, T (read-only).
    reached : numpy.ndarray of shape (3,)
        The field at the centre at the currents found, T (read-only).
    exact : bool
        True when the circuits reach the target; False when their fields span too little and
        the currents are the least-squares ones of least norm.
    """

    target: numpy.ndarray
    reached: numpy.ndarray
    exact: bool

    @classmethod
    def _from_core(cls, fields):
        return cls(target=_frozen_array(fields["target"]),
                   reached=_frozen_array(fields["reached"]), exact=bool(fields["exact"]))


@_report(repr=False)
class SystemUniformRegion(UniformRegion):
    """The uniform region of a system (System.uniform_region()): a UniformRegion, with the
    magnetic constant and the currents it was computed with.

    Attributes
    ----------
    tolerance : float
        The largest relative deviation, dimensionless.
    ball_radius : float or None
        The largest ball around the centre, m.
    cube_half_side : float or None
        The half-side of the largest cube, m.
    axis : dict of str to float or None
        The distance along each direction ("+z", "-z", "+x", "-x", "+y", "-y") at which the
        deviation first exceeds the tolerance, m.
    accuracy : float
        The search's accuracy, m.
    model : str
        The field model's name.
    model_error : float
        The field model's relative error estimate, dimensionless (0 for thin-turn).
    gradient : numpy.ndarray of shape (3, 3)
        The Jacobian dB_i/dx_j at the centre, T/m (read-only).
    mu0 : str
        The magnetic constant: "window" or "codata2018".
    currents : dict of str to float
        Each circuit's current, A: the system's, or those that drive it to the target field.
    drive : TargetDrive or None
        With a target field, how the circuits were driven to it, else None.
    """

    mu0: str
    currents: dict
    drive: Optional[TargetDrive]

    @classmethod
    def _from_core(cls, fields):
        drive = fields["drive"]
        return cls(**{**fields, "axis": dict(fields["axis"]),
                      "gradient": _frozen_array(fields["gradient"]),
                      "currents": dict(fields["currents"]),
                      "drive": None if drive is None else TargetDrive._from_core(drive)})

    def _rows(self):
        yield from super()._rows()
        yield "mu0", self.mu0
        for circuit, amperes in self.currents.items():
            yield f"current {circuit}", f"{amperes:.7g} A"
        if self.drive is not None:
            yield "target field", ", ".join(f"{b:.7g}" for b in self.drive.target) + " T"
            yield "reached", (", ".join(f"{b:.7g}" for b in self.drive.reached) + " T"
                              + ("" if self.drive.exact else " (least squares)"))

    def __repr__(self):
        rows = list(self._rows())[1:]
        width = max(len(name) for name, _ in rows)
        lines = [f"  {name:<{width}}  {value}" for name, value in rows]
        return (f"SystemUniformRegion(tolerance {self.tolerance:g}, {self.model} model,\n"
                + "\n".join(lines) + "\n)")


@_report(repr=False)
class Inductance(_Report):
    """The inductances of the three coils (Design.inductance()): mean-turn mutuals, gmd
    self-inductances.

    Attributes
    ----------
    matrix : numpy.ndarray of shape (3, 3)
        The self and mutual inductances in H, rows and columns LOW, CENTER, HIGH (read-only).
    series : float
        The series connection, H.
    time_constant : float
        L / R, s.
    energy : float
        L I^2 / 2 at the design's current, J (0 when the design carries no current).
    model : str
        The field model's name ("thin-turn": mean-turn mutuals, gmd self-inductances).
    """

    matrix: numpy.ndarray
    series: float
    time_constant: float
    energy: float
    model: str

    @classmethod
    def _from_core(cls, fields):
        return cls(**{**fields, "matrix": _frozen_array(fields["matrix"])})

    def __repr__(self):
        return (f"Inductance(series={self.series:.7g} H, time_constant={self.time_constant:.7g} s,"
                f" energy={self.energy:.7g} J, matrix=\n{self.matrix!r})")

    def _repr_html_(self):
        rows = [("series", f"{self.series:.7g} H"),
                ("time constant", f"{self.time_constant:.7g} s"),
                ("energy", f"{self.energy:.7g} J")]
        return _table("Inductance", rows)


@_report()
class CoilForce(_Report):
    """What the other two coils exert on one coil (an entry of Forces.coils).

    Attributes
    ----------
    force : numpy.ndarray of shape (3,)
        The force x, y, z, N (float64, read-only).
    torque : numpy.ndarray of shape (3,)
        The torque about the coil's own centre as placed, x, y, z, N m (float64, read-only).
    """

    force: numpy.ndarray
    torque: numpy.ndarray

    @classmethod
    def _from_core(cls, fields):
        return cls(force=_frozen_array(fields["force"]), torque=_frozen_array(fields["torque"]))


@_report()
class Forces(_Report):
    """The forces between the coils at the design's current, as forces --json
    (Design.forces()).

    Attributes
    ----------
    coils : dict of str to CoilForce
        What the other two coils exert on each coil, under "LOW", "CENTER" and "HIGH".
    model : str
        The field model's name.
    relative_error : float
        The accuracy of the quadrature relative to the largest figure, dimensionless.
    """

    coils: dict
    model: str
    relative_error: float

    @classmethod
    def _from_core(cls, fields):
        return cls(coils={name: CoilForce._from_core(coil)
                          for name, coil in fields["coils"].items()},
                   model=fields["model"], relative_error=fields["relative_error"])


@_report()
class BuiltFigures(_Report):
    """What errors do to a built design (a SensitivityEntry's minus and plus).

    Attributes
    ----------
    ball_radius : float or None
        The largest uniform ball at the study's tolerance, m (None where never exceeded within
        reach).
    cube_half_side : float or None
        The half-side of the largest uniform cube at the study's tolerance, m (None likewise).
    b0_change : float or None
        |B0| relative to the nominal design's, minus 1, dimensionless.
    angle : float or None
        The angle of B0 off the axis, degrees.
    gradient : float or None
        |grad B| at the centre, T/m.
    """

    ball_radius: Optional[float]
    cube_half_side: Optional[float]
    b0_change: Optional[float]
    angle: Optional[float]
    gradient: Optional[float]

    @classmethod
    def _from_core(cls, fields):
        return cls(**{f.name: fields[f.name] for f in dataclasses.fields(BuiltFigures)})


@_report()
class NominalFigures(BuiltFigures):
    """The figures of the design without errors (ToleranceStudy.nominal), as BuiltFigures' and
    with its field at the centre.

    Attributes
    ----------
    ball_radius : float or None
        The largest uniform ball at the study's tolerance, m (None where never exceeded within
        reach).
    cube_half_side : float or None
        The half-side of the largest uniform cube at the study's tolerance, m (None likewise).
    b0_change : float or None
        |B0| relative to the nominal design's, minus 1: 0 here, dimensionless.
    angle : float or None
        The angle of B0 off the axis, degrees.
    gradient : float or None
        |grad B| at the centre, T/m.
    b0 : numpy.ndarray of shape (3,)
        The field at the centre, T (read-only).
    gradient_matrix : numpy.ndarray of shape (3, 3)
        The Jacobian dB_i/dx_j at the centre, T/m (read-only).
    """

    b0: numpy.ndarray
    gradient_matrix: numpy.ndarray

    @classmethod
    def _from_core(cls, fields):
        return cls(**{f.name: fields[f.name] for f in dataclasses.fields(BuiltFigures)},
                   b0=_frozen_array(fields["b0"]),
                   gradient_matrix=_frozen_array(fields["gradient_matrix"]))


@_report()
class SensitivityEntry(_Report):
    """One error alone on one coil, at -bound and at +bound (an entry of
    ToleranceStudy.sensitivity).

    Attributes
    ----------
    coil : str
        "LOW", "CENTER" or "HIGH".
    quantity : str
        The error: "dx", "dy", "dz", "rx", "ry", "rz", "a2", "b2" or "turns".
    bound : float
        Its bound, in the quantity's unit (m, degrees or turns).
    minus : BuiltFigures
        The built design with the error at -bound.
    plus : BuiltFigures
        The built design with the error at +bound.
    """

    coil: str
    quantity: str
    bound: float
    minus: BuiltFigures
    plus: BuiltFigures

    @classmethod
    def _from_core(cls, fields):
        return cls(coil=fields["coil"], quantity=fields["quantity"], bound=fields["bound"],
                   minus=BuiltFigures._from_core(fields["minus"]),
                   plus=BuiltFigures._from_core(fields["plus"]))


@_report()
class ToleranceBudget(_Report):
    """The common factor on the bounds that keeps a ball of target_ball in the confidence
    fraction of the built designs (ToleranceStudy.budget).

    Attributes
    ----------
    target_ball : float
        The ball's radius, m.
    confidence : float
        The fraction of the built designs that must keep it.
    reachable : bool
        Whether the design without errors keeps it.
    factor : float
        The largest common factor on the bounds that does, dimensionless.
    at_search_limit : bool
        Whether every factor the search tried kept the ball: factor is then the search's limit,
        and the bounds may well allow more.
    bounds : dict of str to float
        Each non-zero bound times the factor, by quantity.
    alone_deviation : dict of str to float or None
        The largest deviation on the ball of each scaled error alone, dimensionless, by quantity.
    costliest : str or None
        The quantity that costs the most, None when the ball is not reachable.
    """

    target_ball: float
    confidence: float
    reachable: bool
    factor: float
    at_search_limit: bool
    bounds: dict
    alone_deviation: dict
    costliest: Optional[str]

    @classmethod
    def _from_core(cls, fields):
        return cls(**{**fields, "bounds": dict(fields["bounds"]),
                      "alone_deviation": dict(fields["alone_deviation"])})


@_report()
class ToleranceStudy(_Report):
    """A tolerance study of manufacturing errors, as tolerance --json (Design.tolerance()).

    Attributes
    ----------
    tolerance : float
        The uniform region's largest |B - B0| / |B0|, dimensionless.
    bounds : dict of str to float
        The non-zero bounds by quantity ("dx" ... "turns"), in m, degrees or turns.
    nominal : NominalFigures
        The design without errors.
    sensitivity : list of SensitivityEntry
        Each error alone on each coil, at its bounds.
    samples : int
        The built designs of the Monte Carlo.
    seed : int
        Its seed.
    percentiles : dict of str to dict of str to float or None
        By figure (as BuiltFigures names them), its "5", "50" and "95" percentiles over the
        samples (a length None where never exceeded within reach).
    budget : ToleranceBudget or None
        With a target ball, the factor on the bounds that keeps it, else None.
    model : str
        The field model's name.
    """

    tolerance: float
    bounds: dict
    nominal: NominalFigures
    sensitivity: list
    samples: int
    seed: int
    percentiles: dict
    budget: Optional[ToleranceBudget]
    model: str

    @classmethod
    def _from_core(cls, fields):
        budget = fields["budget"]
        return cls(tolerance=fields["tolerance"], bounds=dict(fields["bounds"]),
                   nominal=NominalFigures._from_core(fields["nominal"]),
                   sensitivity=[SensitivityEntry._from_core(e) for e in fields["sensitivity"]],
                   samples=fields["samples"], seed=fields["seed"],
                   percentiles={name: dict(p) for name, p in fields["percentiles"].items()},
                   budget=None if budget is None else ToleranceBudget._from_core(budget),
                   model=fields["model"])


@_report()
class DesignFigures(_Report):
    """What the comparison of the start and the optimum shows of one design (OptimiseReport's
    start and optimum).

    Attributes
    ----------
    ball_radius : float
        The largest uniform ball at the report's tolerance, m.
    cube_half_side : float
        The half-side of the largest uniform cube at the report's tolerance, m.
    B0 : float
        The field at the centre, T.
    R : float
        The resistance, ohm.
    P : float
        The power, W.
    m : float
        The mass, kg.
    """

    ball_radius: float
    cube_half_side: float
    B0: float
    R: float
    P: float
    m: float


@_report()
class OptimisedQuantity(_Report):
    """One searched quantity (an entry of OptimiseReport.variables), in m.

    Attributes
    ----------
    name : str
        The quantity and the coils it applies to, as "a2[LOW,HIGH]".
    start : float
        Its value in the start design.
    optimum : float
        Its value in the optimum.
    lower : float
        The lower bound of the search.
    upper : float
        The upper bound of the search.
    distance_from_bounds : float
        How far the optimum lies from the nearer bound.
    """

    name: str
    start: float
    optimum: float
    lower: float
    upper: float
    distance_from_bounds: float


@_report()
class FlatResiduals(_Report):
    """What the flat objective made vanish (OptimiseReport.flat).

    Attributes
    ----------
    orders : list of int
        The orders k of the axial derivatives of Bz made to vanish at the centre.
    start_residuals : list of float
        The relative derivatives c[k] L^k / c[0] of the start design, by order, dimensionless.
    optimum_residuals : list of float
        The same of the optimum.
    """

    orders: list
    start_residuals: list
    optimum_residuals: list


@_report()
class OptimiseReport(_Report):
    """Everything optimise found, as tessavar-calc optimise --json (Optimum.report).

    Attributes
    ----------
    outcome : {"improved", "no_improvement", "not_converged"}
        What the search came to.
    message : str
        The outcome in words, empty when improved.
    objective : {"ball", "cube", "flat"}
        The objective searched.
    tolerance : float
        The uniform region's largest |B - B0| / |B0|, dimensionless.
    model : str
        The field model's name.
    method : str
        The search method.
    stop_reason : str
        Why the search stopped.
    evaluations : int
        The candidates evaluated.
    texts : dict of str to str
        The optimum's input field texts, by object name.
    variables : list of OptimisedQuantity
        The quantities searched.
    flat : FlatResiduals or None
        For the flat objective, its residuals, else None.
    start : DesignFigures
        The start design's figures.
    optimum : DesignFigures
        The optimum's figures.
    """

    outcome: str
    message: str
    objective: str
    tolerance: float
    model: str
    method: str
    stop_reason: str
    evaluations: int
    texts: dict
    variables: list
    flat: Optional[FlatResiduals]
    start: DesignFigures
    optimum: DesignFigures

    @classmethod
    def _from_core(cls, fields):
        flat = fields["flat"]
        return cls(**{**fields, "texts": dict(fields["texts"]),
                      "variables": [OptimisedQuantity(**v) for v in fields["variables"]],
                      "flat": None if flat is None else FlatResiduals(**flat),
                      "start": DesignFigures(**fields["start"]),
                      "optimum": DesignFigures(**fields["optimum"])})


@_report(repr=False)
class Optimum(_Report):
    """What Design.optimise() found.

    Attributes
    ----------
    design : Design
        The optimum; its texts convert back to the very values found.
    report : OptimiseReport
        What tessavar-calc optimise --json prints: the outcome, the search and the start and
        optimum figures.
    """

    design: Any
    report: OptimiseReport

    def __repr__(self):
        r = self.report
        return (f"Optimum(outcome={r.outcome!r}, objective={r.objective!r}, "
                f"start={r.start}, optimum={r.optimum})")


@_report()
class SystemToleranceStudy(ToleranceStudy):
    """A tolerance study of a system's coils, as tolerance --system --json
    (System.tolerance()).

    Attributes
    ----------
    tolerance : float
        The uniform region's largest |B - B0| / |B0|, dimensionless.
    bounds : dict of str to dict of str to float
        By coil (those with any bound), the non-zero bounds by quantity ("dx" ... "turns"), in
        m, degrees or turns.
    nominal : NominalFigures
        The system without errors.
    sensitivity : list of SensitivityEntry
        Each error alone on each coil, at its bounds; the coil by its name.
    samples : int
        The built systems of the Monte Carlo.
    seed : int
        Its seed.
    percentiles : dict of str to dict of str to float or None
        By figure, its "5", "50" and "95" percentiles over the samples.
    budget : ToleranceBudget or None
        With a target ball, the factor on the bounds that keeps it (its bounds by coil and
        quantity), else None.
    model : str
        The field model's name.
    mu0 : str
        The magnetic constant: "window" or "codata2018".
    """

    mu0: str

    @classmethod
    def _from_core(cls, fields):
        study = ToleranceStudy._from_core(fields)
        return cls(**{f.name: getattr(study, f.name) for f in dataclasses.fields(ToleranceStudy)},
                   mu0=fields["mu0"])


@_report()
class SystemFigures(_Report):
    """What the comparison of a system's start and optimum shows (SystemOptimiseReport's start
    and optimum).

    Attributes
    ----------
    ball_radius : float or None
        The largest uniform ball at the report's tolerance, m (None where never exceeded within
        reach).
    cube_half_side : float or None
        The half-side of the largest uniform cube, m (None likewise).
    b0 : float
        |B| at the centre, T.
    """

    ball_radius: Optional[float]
    cube_half_side: Optional[float]
    b0: float


@_report()
class SystemVariable(_Report):
    """One varied quantity of a system's optimisation (an entry of
    SystemOptimiseReport.variables).

    Attributes
    ----------
    name : str
        The pair and the quantity: "Z1,Z4 distance" (m from the centre along their normal) or
        "Z1,Z4 turns ratio" (against the circuit's reference coil).
    start : float
        Its value at the start.
    value : float
        Its value at the optimum.
    lower : float
        The lower bound of the search.
    upper : float
        The upper bound of the search.
    """

    name: str
    start: float
    value: float
    lower: float
    upper: float


@_report()
class SystemOptimiseReport(_Report):
    """Everything a system's optimisation found, as tessavar-calc optimise --system --json
    (SystemOptimum.report).

    Attributes
    ----------
    outcome : {"improved", "no_improvement", "not_converged"}
        What the search came to.
    message : str
        The outcome in words, empty when improved.
    objective : {"ball", "cube"}
        The objective searched.
    tolerance : float
        The uniform region's largest |B - B0| / |B0|, dimensionless.
    start : SystemFigures
        The start's figures.
    optimum : SystemFigures
        The optimum's figures.
    variables : list of SystemVariable
        The quantities varied.
    evaluations : int
        The candidates evaluated.
    method : str
        The search method.
    stop_reason : str
        Why the last circuit's search stopped.
    model : str
        The field model's name.
    mu0 : str
        The magnetic constant: "window" or "codata2018".
    """

    outcome: str
    message: str
    objective: str
    tolerance: float
    start: SystemFigures
    optimum: SystemFigures
    variables: list
    evaluations: int
    method: str
    stop_reason: str
    model: str
    mu0: str

    @classmethod
    def _from_core(cls, fields):
        return cls(**{**fields, "start": SystemFigures(**fields["start"]),
                      "optimum": SystemFigures(**fields["optimum"]),
                      "variables": [SystemVariable(**v) for v in fields["variables"]]})


@_report(repr=False)
class SystemOptimum(_Report):
    """What System.optimise() found.

    Attributes
    ----------
    system : System
        The optimum.
    report : SystemOptimiseReport
        What tessavar-calc optimise --system --json prints.
    """

    system: Any
    report: SystemOptimiseReport

    def __repr__(self):
        r = self.report
        return (f"SystemOptimum(outcome={r.outcome!r}, objective={r.objective!r}, "
                f"start={r.start}, optimum={r.optimum})")


@_report()
class CircuitInductance(_Report):
    """What one circuit's supply sees (an entry of SystemInductance.circuits).

    Attributes
    ----------
    self : float
        Its self-inductance, H: the sum over the block of its coils.
    mutual : dict of str to float
        Its mutual inductance with each other circuit, H, by name.
    resistance : float
        The sum of its coils' resistances, ohm.
    time_constant : float or None
        self / resistance, s (None for a circuit without coils).
    """

    self: float
    mutual: dict
    resistance: float
    time_constant: Optional[float]


@_report(repr=False)
class SystemInductance(_Report):
    """The inductances of a system's coils and circuits, as inductance --system --json
    (System.inductance()).

    Attributes
    ----------
    coils : list of str
        The coils' names, the matrix's order.
    matrix : numpy.ndarray of shape (coils, coils)
        The coils' self and mutual inductances with their turns, H (read-only).
    circuits : dict of str to CircuitInductance
        What each circuit's supply sees, by name.
    model : str
        What the inductances rest on.
    mu0 : str
        The magnetic constant: "window" or "codata2018".
    """

    coils: list
    matrix: numpy.ndarray
    circuits: dict
    model: str
    mu0: str

    @classmethod
    def _from_core(cls, fields):
        return cls(coils=list(fields["coils"]), matrix=_frozen_array(fields["matrix"]),
                   circuits={name: CircuitInductance(**c) for name, c in fields["circuits"].items()},
                   model=fields["model"], mu0=fields["mu0"])

    def __repr__(self):
        circuits = ", ".join(f"{name}: {c.self:.7g} H" for name, c in self.circuits.items())
        return f"SystemInductance({circuits}; mu0 {self.mu0}, matrix=\n{self.matrix!r})"

    def _repr_html_(self):
        rows = [(f"L {name}", f"{c.self:.7g} H") for name, c in self.circuits.items()]
        rows.append(("mu0", self.mu0))
        return _table("Inductance", rows)


@_report()
class SystemCoilForce(CoilForce):
    """What all the other coils exert on one coil of a system (an entry of SystemForces.coils).

    Attributes
    ----------
    force : numpy.ndarray of shape (3,)
        The force x, y, z, N (float64, read-only).
    torque : numpy.ndarray of shape (3,)
        The torque about the coil's own centre as built, x, y, z, N m (float64, read-only).
    current : float
        The current of its circuit, A.
    """

    current: float

    @classmethod
    def _from_core(cls, fields):
        return cls(force=_frozen_array(fields["force"]), torque=_frozen_array(fields["torque"]),
                   current=fields["current"])


@_report()
class SystemForces(_Report):
    """The forces between a system's coils at its circuits' currents, as forces --system
    --json (System.forces()).

    Attributes
    ----------
    coils : dict of str to SystemCoilForce
        What all the others exert on each coil, by name.
    model : str
        The field model's name.
    mu0 : str
        The magnetic constant: "window" or "codata2018".
    relative_error : float
        The accuracy of the quadrature relative to the largest figure, dimensionless.
    """

    coils: dict
    model: str
    mu0: str
    relative_error: float

    @classmethod
    def _from_core(cls, fields):
        return cls(coils={name: SystemCoilForce._from_core(c)
                          for name, c in fields["coils"].items()},
                   model=fields["model"], mu0=fields["mu0"],
                   relative_error=fields["relative_error"])


@_report()
class CircuitBudget(_Report):
    """What one circuit costs at its current (an entry of SystemBudget.circuits).

    Attributes
    ----------
    current : float
        Its current, A.
    wire_length : float
        The wire of its coils, m.
    resistance : float
        R, ohm.
    voltage : float
        R I, V.
    power : float
        I^2 R, W.
    mass : float
        The wire's mass, kg.
    inductance : float
        L, its self-inductance, H.
    time_constant : float or None
        L / R, s (None for a circuit without coils).
    """

    current: float
    wire_length: float
    resistance: float
    voltage: float
    power: float
    mass: float
    inductance: float
    time_constant: Optional[float]


@_report(repr=False)
class SystemBudget(_Report):
    """The budget of a system's circuits, as budget --system --json (System.budget()).

    Attributes
    ----------
    circuits : dict of str to CircuitBudget
        Each circuit's, by name.
    model : str
        What the inductances rest on.
    mu0 : str
        The magnetic constant: "window" or "codata2018".
    """

    circuits: dict
    model: str
    mu0: str

    @classmethod
    def _from_core(cls, fields):
        return cls(circuits={name: CircuitBudget(**c) for name, c in fields["circuits"].items()},
                   model=fields["model"], mu0=fields["mu0"])

    def _rows(self):
        for name, c in self.circuits.items():
            yield (f"{name}", f"{c.current:.5g} A, {c.resistance:.5g} ohm, {c.voltage:.5g} V, "
                              f"{c.power:.5g} W, {c.mass:.5g} kg, {c.inductance:.5g} H")
        yield "mu0", self.mu0

    def __repr__(self):
        return "SystemBudget(\n" + "\n".join(f"  {n}: {v}" for n, v in self._rows()) + "\n)"

    def _repr_html_(self):
        return _table("Budget", self._rows())


@_report()
class FittedParameter(_Report):
    """One free parameter of a calibration as a fit found it or a plan expects it (an entry of
    FitResult.parameters and PlanResult.parameters).

    Attributes
    ----------
    label : str
        How every output names it: the owner and the component, "Z1.dx", "Z.current",
        "background.Bx".
    kind : {"shift", "turn", "turns", "current", "background", "gradient"}
        What it moves: a coil's shift or turn, a factor on a coil's ampere-turns or on a
        circuit's current, the uniform background or its gradient.
    owner : str
        The coil (shift, turn, turns), the circuit (current), "background" or "gradient".
    component : str
        "dx", "dy", "dz" (m), "rx", "ry", "rz" (degrees), "turns", "current" (factors), "Bx",
        "By", "Bz" (T), "Gxx", "Gxy", "Gxz", "Gyy", "Gyz" (T/m; Gzz = -Gxx - Gyy).
    unit : {"m", "deg", "1", "T", "T/m"}
        The unit of its value and uncertainty; "1" for the factors.
    nominal : float
        Its value in the system as described: 1 for a factor, else 0.
    scale : float
        A size of its own kind against which an uncertainty would be absurd (the coil's largest
        side for a shift, 90 degrees for a turn, 1 for a factor, the campaign's largest field for
        the background and that over the system's largest side for the gradient).
    value : float
        The fitted value; for a plan the nominal one. A parameter the data cannot determine
        keeps its nominal value too, but of parameters the data see only together (a one-coil
        circuit's turns and current factors) one carries their combination, so that the
        fitted system gives the field measured.
    uncertainty : float or None
        Its standard uncertainty (for a plan the one expected at the stated sigma), or None when
        the data cannot determine it.
    """

    label: str
    kind: str
    owner: str
    component: str
    unit: str
    nominal: float
    scale: float
    value: float
    uncertainty: Optional[float]

    def _text(self, planned):
        unit = "" if self.unit == "1" else f" {self.unit}"
        if self.uncertainty is None:
            if self.value == self.nominal:
                return "undetermined"
            return f"undetermined, {self.value:.9g}{unit} carrying what the data see together"
        spread = f"± {self.uncertainty:.2g}{unit}"
        return spread if planned else f"{self.value:.9g}{unit} {spread}"


@_report()
class ParameterCorrelation(_Report):
    """Two determined parameters whose estimates are correlated by more than 0.9 (an entry of
    FitResult.correlations and PlanResult.correlations).

    Attributes
    ----------
    first : str
        The label of the one.
    second : str
        The label of the other, later in the parameters' order.
    correlation : float
        Their correlation coefficient, -1 to 1.
    """

    first: str
    second: str
    correlation: float


@_report()
class RegionExtent(_Report):
    """The uniform region of a system at a tolerance, as a calibration reports it (FitRegion's
    nominal and fitted).

    Attributes
    ----------
    tolerance : float
        The largest relative deviation |B - B0| / |B0|, dimensionless.
    ball_radius : float or None
        The largest ball around the centre, m (None where never exceeded within reach).
    cube_half_side : float or None
        The half-side of the largest cube, m (None likewise).
    axis : dict of str to float or None
        The distance along each direction ("+z", "-z", "+x", "-x", "+y", "-y") at which the
        deviation first exceeds the tolerance, m.
    accuracy : float
        The search's accuracy, m.
    """

    tolerance: float
    ball_radius: Optional[float]
    cube_half_side: Optional[float]
    axis: dict
    accuracy: float


@_report()
class FitRegion(_Report):
    """The uniform region of the system as described and as fitted (FitResult.region): the
    coils' own field at the circuits' currents (or, with a target field, at the currents that
    give it on each), the background left out.

    Attributes
    ----------
    tolerance : float
        The largest relative deviation, dimensionless.
    nominal : RegionExtent or None
        The system as described; None when it has no field at its centre.
    fitted : RegionExtent or None
        The system as fitted; None likewise.
    """

    tolerance: float
    nominal: Optional[RegionExtent]
    fitted: Optional[RegionExtent]

    @classmethod
    def _from_core(cls, fields):
        def extent(region):
            return None if region is None else RegionExtent(**{**region,
                                                               "axis": dict(region["axis"])})
        return cls(tolerance=fields["tolerance"], nominal=extent(fields["nominal"]),
                   fitted=extent(fields["fitted"]))


@_report()
class FitDrive(TargetDrive):
    """The circuit currents that give a target field at the centre on the system as fitted,
    with the background the fit found (FitResult.drive).

    Attributes
    ----------
    target : numpy.ndarray of shape (3,)
        The field asked at the centre, T (read-only).
    reached : numpy.ndarray of shape (3,)
        The field at the centre at the currents found, the coils' and the background found
        together, T (read-only).
    exact : bool
        True when the circuits reach `target`; False when their fields span too little and the
        currents are the least-squares ones of least norm.
    currents : dict of str to float
        Each circuit's current, A.
    """

    currents: dict

    @classmethod
    def _from_core(cls, fields):
        return cls(target=_frozen_array(fields["target"]),
                   reached=_frozen_array(fields["reached"]), exact=bool(fields["exact"]),
                   currents=dict(fields["currents"]))


def _parameters_of(fields):
    return tuple(FittedParameter(**p) for p in fields["parameters"])


def _correlations_of(fields):
    return tuple(ParameterCorrelation(*c) for c in fields["correlations"])


def _parameter_rows(parameters, correlations, planned):
    for p in parameters:
        yield p.label, p._text(planned)
    for c in correlations:
        yield f"correlated {c.first}, {c.second}", f"{c.correlation:+.4f}"


def _lines(rows):
    rows = list(rows)
    width = max(len(name) for name, _ in rows)
    return "\n".join(f"  {name:<{width}}  {value}" for name, value in rows)


@_report(repr=False)
class FitResult(_Report):
    """The calibration of a system from its measured field, as tessavar-calc fit --json reports
    it (System.fit()).

    A fit that did not converge is marked so: `converged` is False, `solver_message` says why,
    and its repr leads with it; its values are where the solver stopped.

    Attributes
    ----------
    parameters : tuple of FittedParameter
        Each free parameter with its value and standard uncertainty, in the order of the
        calibration (per coil its shift or place and turns, the circuits' current factors, the
        background, the gradient).
    covariance : numpy.ndarray of shape (P, P)
        The covariance of the estimates in the parameters' order and units, scaled by the
        reduced chi^2 when `sigma_rescaled`; the rows and columns of the undetermined
        parameters are 0 (read-only).
    correlations : tuple of ParameterCorrelation
        The pairs of determined parameters correlated by more than 0.9.
    undetermined : tuple of str
        The labels of the parameters the data cannot determine, left at their nominal values
        (but one of those the data see only together, which carries their combination).
    system : System
        The system as fitted: every coil at its fitted place, its turns times its turns factor
        and its circuit's current factor, the circuits at their currents as described (the
        background is no part of it).
    residuals : tuple of numpy.ndarray of shape (N, 3)
        Per set, the measured field less the fitted one at each point, T (read-only).
    set_chi2 : tuple of float
        Per set, the chi^2 of its weighted residuals.
    rms : tuple of float
        Per set, the RMS of its residuals' components, T.
    chi2 : float
        The chi^2 of every set.
    values : int
        The measured values: three per point.
    dof : int
        The degrees of freedom: the values less the parameters fitted (the determined ones and
        those that carry a combination).
    reduced_chi2 : float
        chi2 / dof.
    sigma_rescaled : bool
        True when the reduced chi^2 lies outside 1 +- 3 sqrt(2 / dof), so that the stated sigma
        does not fit the residuals and the covariance is scaled by the reduced chi^2; False
        when the uncertainties rest on the stated sigma.
    converged : bool
        True when the solver converged.
    iterations : int
        The solver's iterations.
    solver_message : str
        The solver's own account of how it stopped.
    region : FitRegion or None
        With a tolerance, the uniform region of the system as described and as fitted, else
        None.
    drive : FitDrive or None
        With a target field, the currents that give it on the system as fitted, else None.
    model : str
        The field model's name.
    mu0 : str
        The magnetic constant: "window" or "codata2018".
    """

    parameters: tuple
    covariance: numpy.ndarray
    correlations: tuple
    undetermined: tuple
    system: Any
    residuals: tuple
    set_chi2: tuple
    rms: tuple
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

    @classmethod
    def _from_core(cls, fields, system):
        region, drive = fields["region"], fields["drive"]
        return cls(**{**fields, "parameters": _parameters_of(fields),
                      "covariance": _frozen_array(fields["covariance"]),
                      "correlations": _correlations_of(fields),
                      "undetermined": tuple(fields["undetermined"]), "system": system,
                      "residuals": tuple(_frozen_array(r) for r in fields["residuals"]),
                      "set_chi2": tuple(fields["set_chi2"]), "rms": tuple(fields["rms"]),
                      "region": None if region is None else FitRegion._from_core(region),
                      "drive": None if drive is None else FitDrive._from_core(drive)})

    def _headline(self):
        if not self.converged:
            return (f"NOT CONVERGED after {self.iterations} iterations: {self.solver_message}")
        return f"converged in {self.iterations} iterations"

    def _rows(self):
        yield "chi2", (f"{self.chi2:.6g} for {self.dof} degrees of freedom (reduced "
                       f"{self.reduced_chi2:.4g}; uncertainties "
                       + ("rescaled by it)" if self.sigma_rescaled else "at the stated sigma)"))
        for k, (chi2, rms) in enumerate(zip(self.set_chi2, self.rms), 1):
            yield f"set {k}", f"rms {rms:.3g} T, chi2 {chi2:.6g}"
        yield from _parameter_rows(self.parameters, self.correlations, planned=False)
        if self.region is not None:
            for name, extent in (("nominal", self.region.nominal),
                                 ("fitted", self.region.fitted)):
                yield (f"{name} ball at {self.region.tolerance:g}",
                       "no field at the centre" if extent is None
                       else _length(extent.ball_radius))
        if self.drive is not None:
            yield "drive", ", ".join(f"{c} {a:.7g} A" for c, a in self.drive.currents.items())

    def __repr__(self):
        return (f"FitResult({self._headline()}, {self.model} model, mu0 {self.mu0},\n"
                + _lines(self._rows()) + "\n)")

    def _repr_html_(self):
        return _table(f"Fit ({self._headline()}; {self.model} model)", self._rows())


@_report(repr=False)
class PlanResult(_Report):
    """What a planned campaign would determine, as tessavar-calc fit --plan --json reports it
    (System.plan()): each free parameter's expected uncertainty at the stated sigma, from the
    covariance at the system as described.

    Attributes
    ----------
    parameters : tuple of FittedParameter
        Each free parameter at its nominal value, with the uncertainty the campaign would give
        it, or None where it could not determine it.
    covariance : numpy.ndarray of shape (P, P)
        The expected covariance in the parameters' order and units; the rows and columns of the
        undetermined parameters are 0 (read-only).
    correlations : tuple of ParameterCorrelation
        The pairs of determined parameters that would be correlated by more than 0.9.
    undetermined : tuple of str
        The labels of the parameters the points could not determine.
    values : int
        The values the campaign would measure: three per point.
    dof : int
        The degrees of freedom it would leave: the values less the determined parameters.
    model : str
        The field model's name.
    mu0 : str
        The magnetic constant: "window" or "codata2018".
    """

    parameters: tuple
    covariance: numpy.ndarray
    correlations: tuple
    undetermined: tuple
    values: int
    dof: int
    model: str
    mu0: str

    @classmethod
    def _from_core(cls, fields):
        return cls(**{**fields, "parameters": _parameters_of(fields),
                      "covariance": _frozen_array(fields["covariance"]),
                      "correlations": _correlations_of(fields),
                      "undetermined": tuple(fields["undetermined"])})

    def _rows(self):
        yield "values", f"{self.values} measured, {self.dof} degrees of freedom"
        yield from _parameter_rows(self.parameters, self.correlations, planned=True)

    def __repr__(self):
        return f"PlanResult({self.model} model, mu0 {self.mu0},\n" + _lines(self._rows()) + "\n)"

    def _repr_html_(self):
        return _table(f"Campaign plan ({self.model} model)", self._rows())
