# SPDX-FileCopyrightText: 2026 The Tessavar System developers
#
# SPDX-License-Identifier: MIT

"""A design: the texts of the window's input fields, and everything computed from them."""

import difflib
import html
import os

import numpy

from tessavar import _core
from tessavar._errors import DesignFileError
from tessavar._results import (Forces, Inductance, Optimum, OptimiseReport, Result,
                               ToleranceStudy, UniformRegion)

_NAMES = tuple(_core.input_names())
_DEFAULTS = dict(zip(_NAMES, _core.default_texts()))
_SOURCES = ("voltage", "current")
_COILS = ("LOW", "CENTER", "HIGH")
_PLACEMENT = ("dx", "dy", "dz", "rx", "ry", "rz")
_QUANTITIES = ("dx", "dy", "dz", "rx", "ry", "rz", "a2", "b2", "turns")


def _unknown(name, where):
    """The TypeError for a name that is no input field, with the closest real one."""
    close = difflib.get_close_matches(name, _NAMES, n=1, cutoff=0.6)
    if not close:
        close = [n for n in _NAMES if n.lower() == name.lower()]
    hint = f"; did you mean '{close[0]}'?" if close else " (the inputs are ea1LOW ... eRoHIGH, " \
        "eSource1, ex, ey, ez)"
    return TypeError(f"{where} got an unknown input field '{name}'{hint}")


def _text(name, value):
    """An input's text: a str as given; an int or a float as the shortest text that converts
    back to it (a numpy.longdouble in its own precision, so that 80 bits stay 80 bits)."""
    if isinstance(value, str):
        return value
    if isinstance(value, numpy.longdouble):
        return numpy.format_float_scientific(value, unique=True, trim="-")
    if isinstance(value, (int, float, numpy.integer, numpy.floating)) and \
            not isinstance(value, bool):
        return repr(float(value)) if isinstance(value, (float, numpy.floating)) else str(value)
    raise TypeError(f"the text of {name} must be a str (or a number), not "
                    f"{type(value).__name__}")


def _given(value):
    """What a caller gave, for a message: its type and its value, cut short."""
    text = repr(value)
    if len(text) > 60:
        text = text[:57] + "..."
    return f"{type(value).__name__} {text}"


def _integer(name, value):
    """A count: an int or a numpy integer, as int; a bool is no count, a float no whole
    number."""
    if isinstance(value, (bool, numpy.bool_)) or not isinstance(value, (int, numpy.integer)):
        raise TypeError(f"{name} must be an int, not {_given(value)}")
    return int(value)


def _flag(name, value):
    """A switch: True or False (a numpy bool too), never a text or a number read as one."""
    if not isinstance(value, (bool, numpy.bool_)):
        raise TypeError(f"{name} must be True or False, not {_given(value)}")
    return bool(value)


def _real(name, value):
    """A coordinate in m: a real number (int, float or numpy's), as float."""
    if isinstance(value, (bool, numpy.bool_)) or \
            not isinstance(value, (int, float, numpy.integer, numpy.floating)):
        raise TypeError(f"{name} must be a real number, not {_given(value)}")
    return float(value)


def _coordinate(name, value):
    """A coordinate in m, a real number or its text, as the text the core reads in 80 bits."""
    if not isinstance(value, str):
        _real(name, value)
    return _number(name, value)


def _threads(threads):
    """None (every core) or a count; the core checks that it is at least 1."""
    return None if threads is None else _integer("threads", threads)


def _model(model):
    """(radial, height) nodes of a --model text: (0, 0) for thin-turn."""
    if not isinstance(model, str):
        raise TypeError(f"model must be a str (thin-turn, winding or winding=NxM), not "
                        f"{_given(model)}")
    return _core.parse_model(model)


_POINT_DTYPES = (numpy.dtype(numpy.float64), numpy.dtype(numpy.longdouble))


def _points(points):
    """Points as the core reads them: a float64 or longdouble array as it is, an array-like of
    real numbers as float64; TypeError for anything else, naming what was given (the core
    checks the shape and that each coordinate is finite)."""
    if isinstance(points, numpy.ndarray) and points.dtype in _POINT_DTYPES:
        return points
    what = "points must be an array-like of real numbers of shape (..., 3), x, y, z in m"
    if isinstance(points, (str, bytes, bytearray, dict, set, frozenset)):
        raise TypeError(f"{what}, not {_given(points)}")
    try:
        array = numpy.asarray(points)
    except ValueError:
        raise ValueError(f"{what}; the rows of the {type(points).__name__} given differ in "
                         "length") from None
    kind = array.dtype.kind
    if kind in "fiu":
        return array if array.dtype in _POINT_DTYPES else array.astype(numpy.float64)
    if kind == "O":
        if array.ndim == 0:
            raise TypeError(f"{what}, not {_given(points)}")
        odd = [v for v in array.flat if isinstance(v, (bool, numpy.bool_))
               or not isinstance(v, (int, float, numpy.integer, numpy.floating))]
        if not odd:  # Python ints beyond 64 bits, numbers of mixed kinds
            return array.astype(numpy.float64)
        raise TypeError(f"{what}; the points given hold a {_given(odd[0])}")
    described = {"b": "bool", "c": "complex", "U": "str", "S": "bytes"}.get(kind,
                                                                          str(array.dtype))
    raise TypeError(f"{what}; the points given are {described} ({_given(points)})")


def _number(name, value):
    """A number as the text the core reads in 80 bits by the options' one reader, as
    tessavar-calc reads its options: a float as its shortest text ("0.3" is 0.3 in 80 bits, not
    the float64 nearest 0.3). The core refuses what the program refuses."""
    return _text(name, value)


def _count(name, value):
    """A count or a seed as the text of its decimal digits, which the core reads by the rule
    of every count of tessavar-calc; an int (not a bool) only."""
    return str(_integer(name, value))


def _bounds(name, bounds):
    """(low, high) in m, either None, or None for no bounds."""
    if bounds is None:
        return None
    if isinstance(bounds, (str, bytes)) or not hasattr(bounds, "__len__") or len(bounds) != 2:
        raise TypeError(f"{name} must be a pair (low, high) in m, either None, not "
                        f"{_given(bounds)}")
    low, high = bounds
    return tuple(None if end is None else _number(name, end) for end in (low, high))


def _placement(coils):
    """The texts of a placement: per coil None or (dx, dy, dz, rx, ry, rz) number texts; None
    when no coil is named."""
    placement = [None, None, None]
    for coil, values in coils.items():
        if coil not in _COILS:
            close = [c for c in _COILS if c.lower() == str(coil).lower()]
            hint = f"; did you mean '{close[0]}'?" if close else " (the coils are LOW, CENTER, HIGH)"
            raise TypeError(f"placed() got an unknown coil '{coil}'{hint}")
        if isinstance(values, str) or not hasattr(values, "__len__"):
            raise TypeError(f"the placement of {coil} must be a tuple (dx, dy, dz) or "
                            f"(dx, dy, dz, rx, ry, rz), not {type(values).__name__}")
        names = _PLACEMENT + tuple(f"number {i + 1}" for i in range(6, len(values)))
        placement[_COILS.index(coil)] = tuple(
            _number(f"the placement of {coil}: {name}", value)
            for name, value in zip(names, values))
    if not coils:
        return None
    _core.check_placement([None if p is None else list(p) for p in placement])
    return tuple(None if p is None else p + ("0",) * (6 - len(p)) for p in placement)


def _longdouble(dtype):
    try:
        kind = numpy.dtype(dtype)
    except TypeError:
        raise TypeError(f"dtype must be numpy.float64 or numpy.longdouble, not "
                        f"{_given(dtype)}") from None
    if kind not in (numpy.dtype(numpy.float64), numpy.dtype(numpy.longdouble)):
        raise ValueError(f"dtype must be numpy.float64 or numpy.longdouble, not {kind}")
    return kind == numpy.dtype(numpy.longdouble)


def _design_of(texts, source, placement):
    """The design of these texts (in reading order), source and placement texts, as pickled."""
    design = Design(source=source, **dict(zip(_NAMES, texts)))
    return design if placement is None else design._with_placement(tuple(
        None if coil is None else tuple(coil) for coil in placement))


class Design:
    """The texts of the window's input fields: a design of three coils LOW, CENTER, HIGH.

    Design(source="voltage", **texts): the window's default texts, with any input field
    overridden by its object name (ea1LOW, ea2CENTER, eb2HIGH, eHLOW, eDLOW, eLambdaLOW, ezLOW,
    eRoeLOW, eRoLOW, ... per coil; eSource1 the voltage in V, or with source="current" the
    current in A; ex, ey, ez the window's field point in m). Texts are read as the window reads
    them, with "." as the decimal point; an int or a float stands for its shortest text.
    A design is immutable: with_texts(), merritt() and placed() return new ones.

        >>> Design(ea1LOW="0.5", eSource1="2", source="current")

    A placed design (placed()) has coils out of their nominal places: its field, deviation,
    coupling, gradient, uniform region, deviation map, inductance, loops, forces and tolerance
    study are those of the coils as placed; calculate() stays the window's, of the nominal
    design.
    """

    __slots__ = ("_texts", "_source", "_placement", "_computed")

    def __init__(self, source="voltage", **texts):
        if source not in _SOURCES:
            raise ValueError(f"source must be 'voltage' or 'current', not {source!r}")
        values = dict(_DEFAULTS)
        for name, value in texts.items():
            if name not in values:
                raise _unknown(name, "Design()")
            values[name] = _text(name, value)
        object.__setattr__(self, "_texts", tuple(values[n] for n in _NAMES))
        object.__setattr__(self, "_source", source)
        object.__setattr__(self, "_placement", None)
        object.__setattr__(self, "_computed", {})

    def __setattr__(self, name, value):
        raise AttributeError("a Design is immutable: use with_texts(), merritt() or placed()")

    def __reduce__(self):
        # A design pickles and copies as its texts, source and placement; what was computed
        # from them is made again where it is needed.
        return _design_of, (self._texts, self._source, self._placement)

    def _with_placement(self, placement):
        design = Design.__new__(Design)
        for name, value in (("_texts", self._texts), ("_source", self._source),
                            ("_placement", placement), ("_computed", {})):
            object.__setattr__(design, name, value)
        return design

    @classmethod
    def from_file(cls, path, source="voltage"):
        """The design of a JSON design file, as tessavar-calc --design reads it: one object of
        input field names and their texts (at most 1 MiB), over the window's default texts.
        Raises DesignFileError with tessavar-calc's message for a file that cannot be used."""
        if not isinstance(path, (str, os.PathLike)):
            raise TypeError(f"path must be a str or a path-like object, not {_given(path)}")
        texts = {}
        for name, text in _core.read_design_file(os.fspath(path)):
            if name not in _DEFAULTS:
                raise DesignFileError(f"unknown field '{name}' in the design file (the inputs are "
                                 "ea1LOW ... eRoHIGH, eSource1, ex, ey, ez)")
            texts[name] = text
        return cls(source=source, **texts)

    @property
    def texts(self):
        """Every input field's text, by object name, in the window's reading order (a copy)."""
        return dict(zip(_NAMES, self._texts))

    @property
    def source(self):
        """'voltage' (eSource1 is the voltage U in V) or 'current' (the current I in A)."""
        return self._source

    @property
    def placement(self):
        """The placed coils: {coil: (dx, dy, dz, rx, ry, rz)} in m and degrees, as floats;
        empty for a design in its nominal places."""
        if self._placement is None:
            return {}
        return {coil: tuple(float(v) for v in texts)
                for coil, texts in zip(_COILS, self._placement) if texts is not None}

    def with_texts(self, **texts):
        """A new design with these texts (and source=, if given) replacing this one's; the
        coils stay placed as they are."""
        source = texts.pop("source", self._source)
        for name in texts:
            if name not in _DEFAULTS:
                raise _unknown(name, "with_texts()")
        return Design(source=source, **{**self.texts, **texts})._with_placement(self._placement)

    def merritt(self):
        """A new design after the window's Merritt button: the central coil made square, the
        outer coils derived from it (their shifts and outer length written with 6 significant
        digits); the coils stay placed as they are. Raises ConversionError when a text it
        reads does not convert."""
        merritt = Design(source=self._source,
                         **dict(zip(_NAMES, _core.merritt(list(self._texts)))))
        return merritt._with_placement(self._placement)

    def placed(self, *, LOW=None, CENTER=None, HIGH=None, **unknown):
        """A new design with coils out of their nominal places, as tessavar-calc --place
        COIL=DX,DY,DZ[,RX,RY,RZ] places them.

        LOW, CENTER, HIGH: (dx, dy, dz) or (dx, dy, dz, rx, ry, rz): the coil turned about
            its own centre and the system's fixed axes, first about X by rx, then about Y by
            ry, then about Z by rz (degrees, right-handed), then shifted by dx, dy, dz (m).
        The coils not named (or None) sit in their nominal places (placed() is the nominal
        design); the numbers are read in 80 bits as tessavar-calc reads them. A coil placed by
        zeros gives the nominal field bit for bit.
        Raises TypeError for an unknown coil or a placement that is no tuple, ValueError for
        a tuple of another length than 3 or 6, a value that is no number or a shift beyond
        ±1E6 m, as tessavar-calc refuses them.

            >>> Design().merritt().placed(HIGH=(0, 0, 0.001), LOW=(0, 0, 0, 0.5, 0, 0))
        """
        coils = {coil: values for coil, values in
                 (("LOW", LOW), ("CENTER", CENTER), ("HIGH", HIGH)) if values is not None}
        return self._with_placement(_placement({**coils, **unknown}))

    def calculate(self):
        """The window's Calculate: a Result with the 20 result texts and their values.
        Raises ConversionError for a text that does not convert and RefusedDesign for a
        design the window refuses, each with the window's message."""
        return Result(*_core.calculate(list(self._texts), self._source == "current"))

    def _engine(self, model):
        grid = _model(model)
        engine = self._computed.get(grid)
        if engine is None:
            placement = None if self._placement is None else list(self._placement)
            engine = _core.ComputedDesign(list(self._texts), self._source == "current", *grid,
                                          placement)
            self._computed[grid] = engine
        return engine

    def _on_points(self, function, points, model, dtype, threads):
        """A field function of the core on checked arguments."""
        arguments = _points(points), _longdouble(dtype), _threads(threads)
        return getattr(self._engine(model), function)(*arguments)

    def field(self, points, model="thin-turn", dtype=numpy.float64, threads=None):
        """The induction B at points, in T.

        points: an array-like of shape (..., 3), x, y, z in m relative to the system centre (a
            C-contiguous float64 array is read without a copy; a longdouble array as it is).
        model: "thin-turn" (each coil its mean turn, the window's model), "winding" (the
            ampere-turns spread over the whole winding, 6 x 6 nodes) or "winding=NxM" (N nodes
            across the thickness, M along the height, 1 to 64 each).
        dtype: numpy.float64 (default) or numpy.longdouble for the 80-bit values unrounded.
        threads: the most cores used, an int (default all of them; more than the CPUs the
            process may run on means all of them).
        Returns an array of the points' shape, Bx, By, Bz in T along the last axis (not
        finite on a filament itself, where the closed form is singular).
        Raises TypeError for points that are no real numbers (a text, complex numbers) or an
        argument of another type, ValueError for a shape other than (..., 3) or a coordinate
        that is not finite, before computing; RefusedDesign or ConversionError for a design
        that does not compute. Runs without the GIL unless it ends within a moment; Ctrl+C
        interrupts it (KeyboardInterrupt).
        """
        return self._on_points("field", points, model, dtype, threads)

    def gradient(self, points, model="thin-turn", dtype=numpy.float64, threads=None):
        """The Jacobian of the induction at points, dB_i / dx_j in T/m: the analytic derivative
        of the closed form of each side (no finite difference), as tessavar-calc field
        --gradient.

        points: an array-like of shape (..., 3), x, y, z in m. Returns shape (..., 3, 3):
        [..., i, j] = dB_i / dx_j, i and j counting x, y, z. Where no current flows it is
        symmetric and traceless (curl- and divergence-free) to about 1E-15 of its largest
        entry. The other arguments, the checks and the threads as for field().
        """
        return self._on_points("gradient", points, model, dtype, threads)

    def deviation(self, points, model="thin-turn", dtype=numpy.float64, threads=None):
        """The relative deviation |B - B0| / |B0| from the field at the centre, at points of
        shape (..., 3) in m; returns shape (...), dimensionless. The other arguments as for
        field(). Raises RefusedDesign when there is no field at the centre, or when a filament
        passes through the centre or through one of the points (the field is singular there)."""
        return self._on_points("deviation", points, model, dtype, threads)

    def coupling(self, points, model="thin-turn", dtype=numpy.float64, threads=None):
        """Each coil's field per ampere at points of shape (..., 3) in m: an array of shape
        (3, ..., 3) in T/A, coils LOW, CENTER, HIGH along the first axis (N turns of each coil
        at 1 A). Contracting it with the coils' currents gives the field:
        numpy.tensordot(currents, coupling, 1). The other arguments as for field()."""
        return self._on_points("coupling", points, model, dtype, threads)

    def uniform_region(self, tolerance=1e-3, model="thin-turn"):
        """The ball, the cube and the axis distances around the centre within which
        |B - B0| / |B0| stays at most `tolerance` (as tessavar-calc uniformity): a
        UniformRegion, lengths in m, with the gradient at the centre in T/m."""
        engine = self._engine(model)
        return UniformRegion._from_core(engine.uniform_region(_number("tolerance", tolerance)))

    def inductance(self):
        """The self and mutual inductances of the coils, the series inductance, the time
        constant L/R and the energy L I^2 / 2 at the design's current (as tessavar-calc
        inductance --json): an Inductance, in H, s and J. Of a placed design, the mutual
        inductances of the placed mean turns (Neumann's integral for turned ones), as
        inductance --place."""
        return Inductance._from_core(self._engine("thin-turn").inductance())

    def deviation_map(self, plane="xz", at=0.0, extent=None, resolution=201, model="thin-turn"):
        """The deviation |B - B0| / |B0| sampled on a plane, for matplotlib's imshow.

        plane: "xz" (the plane y = at), "yz" (x = at) or "xy" (z = at); at in m.
        extent: (h0, h1, v0, v1) in m, the horizontal and vertical ranges (default: every
            winding in view with a margin). resolution: samples along the longer side, 2 to
            2048, proportionally fewer along the shorter.
        Returns (values, extent): a float64 array of shape (rows, columns) with row 0 at the
        top (v1) and column 0 at h0, and the extent as imshow takes it:
        pyplot.imshow(values, extent=extent).
        """
        if not isinstance(plane, str):
            raise TypeError(f"plane must be 'xz', 'yz' or 'xy', not {_given(plane)}")
        at = _coordinate("at", at)
        if extent is not None:
            if isinstance(extent, (str, bytes)) or not hasattr(extent, "__len__"):
                raise TypeError(f"extent must be (h0, h1, v0, v1) in m, not {_given(extent)}")
            if len(extent) != 4:
                raise ValueError("extent must be (h0, h1, v0, v1) in m")
            extent = tuple(_coordinate("extent", e) for e in extent)
        resolution = _integer("resolution", resolution)
        values, bounds = self._engine(model).deviation_map(plane, at, extent, resolution)
        return values, bounds

    def loops(self, model="thin-turn"):
        """The filament loops of the model, for any other field tool: a list of
        (vertices, ampere_turns), vertices a (5, 3) float64 array of a closed rectangle in m
        (the last vertex the first again; a positive current flows from each vertex to the
        next, counterclockwise seen from +Z), ampere_turns the current times the turns the
        loop carries, A. The thin-turn model has the three mean turns; a winding model each
        coil's N x M filaments."""
        return self._engine(model).loops()

    def forces(self, model="thin-turn"):
        """The force and the torque that the other two coils exert on each coil at the design's
        current, as tessavar-calc forces --json: the Lorentz force integrated along every side
        of every loop of the coil (model as for field()).

        Returns a Forces: .coils {"LOW", "CENTER", "HIGH"} -> CoilForce (.force in N, .torque
        about the coil's own centre as placed in N m, read-only float64 arrays x, y, z),
        .model and .relative_error, the accuracy of the quadrature relative to the largest
        figure; the fields of forces --json.
        """
        return Forces._from_core(self._engine(model).forces())

    def tolerance(self, *, dx=0, dy=0, dz=0, rx=0, ry=0, rz=0, a2=0, b2=0, turns=0,
                  samples=1000, seed=1, tolerance=1e-3, target_ball=None, confidence=0.95,
                  model="thin-turn", threads=None):
        """A tolerance study of manufacturing errors, as tessavar-calc tolerance --json.

        dx, dy, dz (m), rx, ry, rz (degrees), a2, b2 (m: the outer length or width came out
            that much larger on the nominal hole), turns (whole turns, rounded from the draw):
            the bounds of independent uniform errors in [-bound, bound], each coil drawn on its
            own (0, the default, draws nothing); as --tol QUANTITY=BOUND. Of a placed design
            the errors add to its placement.
        samples: built designs of the Monte Carlo (1 to 10^8). seed: 0 to 2^64 - 1; the same
            seed gives the same numbers as tessavar-calc --seed, on any number of cores.
        tolerance: the region's largest |B - B0| / |B0|, 1E-17 to below 1.
        target_ball: a radius, m: find the largest common factor on the bounds that keeps a
            ball of it in the `confidence` fraction (0 to 1) of the samples.
        model: as for field(). threads: the most cores used (default all of them).
        Returns a ToleranceStudy with the fields tessavar-calc prints: tolerance, bounds (the
        non-zero ones), nominal (ball_radius and cube_half_side in m, b0_change, angle in
        degrees, gradient |grad B| in T/m, b0 as an array(3) in T, gradient_matrix as an array
        (3, 3) in T/m), sensitivity (a list of SensitivityEntry: coil, quantity, bound, minus,
        plus, each error alone), samples, seed, percentiles ({figure: {"5", "50", "95"}}),
        budget (a ToleranceBudget with a target, else None) and model. A length that is never
        exceeded within reach is None.
        Raises ValueError for a bound, a count or a fraction out of range, RefusedDesign for
        a design without field at the centre. Runs without the GIL; Ctrl+C interrupts it
        between blocks of samples (KeyboardInterrupt).
        """
        bounds = {}
        for name, bound in zip(_QUANTITIES, (dx, dy, dz, rx, ry, rz, a2, b2, turns)):
            bounds[name] = _number(name, bound)
        options = {"tolerance": _number("tolerance", tolerance),
                   "samples": _count("samples", samples), "seed": _count("seed", seed),
                   "confidence": _number("confidence", confidence),
                   "target_ball": None if target_ball is None
                   else _number("target_ball", target_ball),
                   "threads": _threads(threads)}
        return ToleranceStudy._from_core(self._engine(model).tolerance(bounds, options))

    def optimise(self, objective="ball", tolerance=1e-3, vary=("LOW", "HIGH"), asymmetric=False,
                 vary_height=False, shift_range=None, a2_range=None, b2_range=None,
                 height_range=None, evaluations=300, model="thin-turn"):
        """The outer coils adjusted, the central coil kept, as tessavar-calc optimise does.

        objective: "ball" or "cube" (the largest uniform ball or cube at `tolerance`) or
            "flat" (the 2nd and 4th axial derivatives of Bz vanish at the centre).
        vary: the outer coils to adjust. asymmetric: each outer coil its own shift, a2, b2, H.
        vary_height: adjust H too. shift_range, a2_range, b2_range, height_range: (low, high)
            bounds in m, either may be None. evaluations: the most candidates of each local
            search (1 to 100000). model: as for field().
        Returns an Optimum: .design, the optimum as a Design, and .report, an OptimiseReport
        with the fields that tessavar-calc optimise --json prints.
        """
        if self._placement is not None:
            raise ValueError("optimise() adjusts a design in its nominal places; call it on the "
                             "design before placed()")
        if not isinstance(objective, str):
            raise TypeError(f"objective must be a str, not {type(objective).__name__}")
        tolerance = _number("tolerance", tolerance)
        if not isinstance(vary, str) and not hasattr(vary, "__iter__"):
            raise TypeError(f"vary must name the outer coils 'LOW' and/or 'HIGH', not "
                            f"{_given(vary)}")
        vary = [vary] if isinstance(vary, str) else list(vary)
        if not vary or any(coil not in ("LOW", "HIGH") for coil in vary):
            raise ValueError(f"vary must name the outer coils 'LOW' and/or 'HIGH', not {vary!r}")
        options = {"objective": objective, "tolerance": tolerance, "vary": vary,
                   "asymmetric": _flag("asymmetric", asymmetric),
                   "vary_height": _flag("vary_height", vary_height),
                   "evaluations": _count("evaluations", evaluations)}
        for name, bounds in (("shift_range", shift_range), ("a2_range", a2_range),
                             ("b2_range", b2_range), ("height_range", height_range)):
            options[name] = _bounds(name, bounds)
        texts, report = _core.optimise(list(self._texts), self._source == "current",
                                       *_model(model), options)
        return Optimum(Design(source=self._source, **dict(zip(_NAMES, texts))),
                       OptimiseReport._from_core(report))

    def __eq__(self, other):
        if not isinstance(other, Design):
            return NotImplemented
        return (self._texts == other._texts and self._source == other._source
                and self._placement == other._placement)

    def __hash__(self):
        return hash((self._texts, self._source, self._placement))

    def __repr__(self):
        changed = [f"{n}={t!r}" for n, t in zip(_NAMES, self._texts) if _DEFAULTS[n] != t]
        if self._source != "voltage":
            changed.append(f"source={self._source!r}")
        text = "Design(" + ", ".join(changed) + ")"
        if self._placement is not None:
            text += ".placed(" + ", ".join(
                f"{coil}=({', '.join(values)})"
                for coil, values in zip(_COILS, self._placement) if values is not None) + ")"
        return text

    def _repr_html_(self):
        texts = self.texts
        prefixes = dict.fromkeys(n[:-len(c)] for n in _NAMES for c in _COILS if n.endswith(c)
                                 and n[:-len(c)] + "LOW" in texts)
        head = "".join(f"<th>{c}</th>" for c in _COILS)
        rows = "".join(
            f"<tr><th style='text-align:left'>{p}</th>"
            + "".join(f"<td>{html.escape(texts[p + c])}</td>" for c in _COILS) + "</tr>"
            for p in prefixes)
        # The field point's ez is no coil's: one row for the point, so that no two rows share
        # a name (the coils' shifts are the row ez).
        others = "".join(f"<tr><th style='text-align:left'>{label}</th><td colspan=3>"
                         f"{html.escape(', '.join(texts[n] for n in names))}</td></tr>"
                         for label, names in (("eSource1", ("eSource1",)),
                                              ("field point ex, ey, ez", ("ex", "ey", "ez"))))
        placed = ""
        if self._placement is not None:
            for label, part in (("placed dx, dy, dz (m)", slice(0, 3)),
                                ("turned rx, ry, rz (°)", slice(3, 6))):
                placed += f"<tr><th style='text-align:left'>{label}</th>" + "".join(
                    "<td>" + ("nominal" if values is None else
                              html.escape(", ".join(values[part]))) + "</td>"
                    for values in self._placement) + "</tr>"
        return (f"<table><caption>Design ({self._source} source)</caption><tr><th></th>{head}"
                f"</tr>{rows}{placed}{others}</table>")
