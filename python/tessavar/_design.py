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
    back to it."""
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
    """A number as the text the core reads in 80 bits, as tessavar-calc reads its options: a
    float as its shortest text ("0.3" is 0.3 in 80 bits, not the float64 nearest 0.3)."""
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

    The window's default texts, with any input field overridden by its object name. Texts are
    read as the window reads them, with "." as the decimal point; an int or a float stands for
    its shortest text. A design is immutable: with_texts(), merritt() and placed() return new
    ones. It compares, hashes, pickles and copies by its texts, source and placement.

    A placed design (placed()) has coils out of their nominal places: its field, deviation,
    coupling, gradient, uniform region, deviation map, inductance, loops, forces and tolerance
    study are those of the coils as placed; calculate() stays the window's, of the nominal
    design.

    Parameters
    ----------
    source : {"voltage", "current"}, default "voltage"
        What eSource1 is: the supply voltage U in V, or the current I in A.
    **texts : str, int or float
        Input fields by object name: per coil (suffix LOW, CENTER or HIGH) ea1 and eb1, the
        hole's length and width, m; ea2 and eb2, the outer length and width, m; eH, the height,
        m; eD, the wire's diameter, m; eLambda, the fill factor; ez, the coil's place on the
        axis, m; eRoe and eRo, the wire's resistivity, ohm m, and density, kg/m^3; and eSource1
        (V or A, as `source`), ex, ey, ez (the window's field point, m). Nothing is converted
        until a computation needs it.

    Raises
    ------
    TypeError
        For a name that is no input field (the message names the closest real one), or a text
        that is neither a str nor a number.
    ValueError
        For a source other than "voltage" or "current".

    Examples
    --------
    >>> Design(ea1LOW="0.5", eSource1="2", source="current")
    Design(ea1LOW='0.5', eSource1='2', source='current')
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
        """The design of a JSON design file, as tessavar-calc --design reads it.

        Parameters
        ----------
        path : str or os.PathLike
            The file: one JSON object of input field names and their texts (at most 1 MiB), laid
            over the window's default texts.
        source : {"voltage", "current"}, default "voltage"
            What eSource1 is, as for Design().

        Returns
        -------
        Design

        Raises
        ------
        DesignFileError
            For a file that cannot be used (unreadable, too large, not one object of texts, an
            unknown field), with tessavar-calc's message.
        TypeError
            For a path that is neither a str nor path-like.
        """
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
        """dict of str to str: every input field's text, by object name, in the window's reading
        order (a copy).
        """
        return dict(zip(_NAMES, self._texts))

    @property
    def source(self):
        """{"voltage", "current"}: whether eSource1 is the voltage U in V or the current I in A."""
        return self._source

    @property
    def placement(self):
        """dict of str to tuple of 6 float: the placed coils, {coil: (dx, dy, dz, rx, ry, rz)},
        shifts in m and angles in degrees; empty for a design in its nominal places.
        """
        if self._placement is None:
            return {}
        return {coil: tuple(float(v) for v in texts)
                for coil, texts in zip(_COILS, self._placement) if texts is not None}

    def with_texts(self, **texts):
        """A new design with these texts replacing this one's; the coils stay placed as they are.

        Parameters
        ----------
        **texts : str, int or float
            Input fields by object name, as for Design(); source= changes the kind of source.

        Returns
        -------
        Design

        Raises
        ------
        TypeError
            For a name that is no input field, or a text that is neither a str nor a number.
        """
        source = texts.pop("source", self._source)
        for name in texts:
            if name not in _DEFAULTS:
                raise _unknown(name, "with_texts()")
        return Design(source=source, **{**self.texts, **texts})._with_placement(self._placement)

    def merritt(self):
        """A new design after the window's Merritt button.

        The central coil made square, the outer coils derived from it (their shifts and outer length
        written with 6 significant digits); the coils stay placed as they are.

        Returns
        -------
        Design

        Raises
        ------
        ConversionError
            When a text it reads does not convert, with the window's message.
        """
        merritt = Design(source=self._source,
                         **dict(zip(_NAMES, _core.merritt(list(self._texts)))))
        return merritt._with_placement(self._placement)

    def placed(self, *, LOW=None, CENTER=None, HIGH=None, **unknown):
        """A new design with coils out of their nominal places, as tessavar-calc --place.

        Each coil named is turned about its own centre and the system's fixed axes, first about X by
        rx, then about Y by ry, then about Z by rz (degrees, right-handed), then shifted by dx, dy,
        dz (m). The coils not named (or None) sit in their nominal places, so placed() is the
        nominal design; a coil placed by zeros gives the nominal field bit for bit. The numbers are
        read in 80 bits as tessavar-calc reads them.

        Parameters
        ----------
        LOW, CENTER, HIGH : tuple of 3 or 6 numbers, optional
            (dx, dy, dz) in m, or (dx, dy, dz, rx, ry, rz) with the angles in degrees; a number may
            be a str, read as tessavar-calc reads it.

        Returns
        -------
        Design

        Raises
        ------
        TypeError
            For an unknown coil or a placement that is no tuple.
        ValueError
            For a tuple of another length than 3 or 6, or a number that is not finite.

        Examples
        --------
        >>> Design().merritt().placed(HIGH=(0, 0, 0.001), LOW=(0, 0, 0, 0.5, 0, 0))
        """
        coils = {coil: values for coil, values in
                 (("LOW", LOW), ("CENTER", CENTER), ("HIGH", HIGH)) if values is not None}
        return self._with_placement(_placement({**coils, **unknown}))

    def calculate(self):
        """The window's Calculate.

        Returns
        -------
        Result
            The 20 result texts, exactly as the window shows them, and their values.

        Raises
        ------
        ConversionError
            For a text that does not convert, with the window's message.
        RefusedDesign
            For a design the window refuses, with the window's message.
        """
        return Result(*_core.calculate(list(self._texts), self._source == "current"))

    def system(self):
        """The design as a system of three coils LOW, CENTER, HIGH on one circuit "I", as
        tessavar-calc calculate --system-out writes it.

        Each coil its mean turn with its turns on the axis at its place, its winding the ring
        between its hole and its outer sides over its height, of the design's wire, all at the
        design's current; in the window's constants. A placed design's system has the same coils
        placed. Its field is the design's, bit for bit. A design as built is calibrated from
        its measured field through its system, design.system().fit(sets, free=...), each set's
        currents {"I": A}.

        Returns
        -------
        System

        Raises
        ------
        RefusedDesign, ConversionError
            For a design that does not compute, with the window's message.
        """
        from tessavar._system import System  # the system module builds on this one
        placement = None if self._placement is None else tuple(
            (coil, texts) for coil, texts in zip(_COILS, self._placement) if texts is not None)
        return System._of(*self._engine("thin-turn").system(), placement)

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

        Runs without the GIL unless it ends within a moment; Ctrl+C interrupts it
        (KeyboardInterrupt).

        Parameters
        ----------
        points : array_like of shape (..., 3)
            x, y, z in m relative to the system centre (a C-contiguous float64 array is read without
            a copy; a longdouble array as it is).
        model : str, default "thin-turn"
            "thin-turn" (each coil its mean turn, the window's model), "winding" (the ampere-turns
            spread over the whole winding, 6 x 6 nodes) or "winding=NxM" (N nodes across the
            thickness, M along the height, 1 to 64 each).
        dtype : {numpy.float64, numpy.longdouble}, default numpy.float64
            numpy.longdouble for the 80-bit values unrounded.
        threads : int, optional
            The most cores used (default all of them; more than the CPUs the process may run on
            means all of them).

        Returns
        -------
        numpy.ndarray of shape (..., 3)
            Bx, By, Bz in T along the last axis; not finite on a filament itself, where the closed
            form is singular.

        Raises
        ------
        TypeError
            For points that are no real numbers (a text, complex numbers) or an argument of another
            type, before computing.
        ValueError
            For a shape other than (..., 3), a coordinate that is not finite, an unknown model or a
            dtype other than float64 and longdouble, before computing.
        RefusedDesign, ConversionError
            For a design that does not compute, with the window's message.
        """
        return self._on_points("field", points, model, dtype, threads)

    def gradient(self, points, model="thin-turn", dtype=numpy.float64, threads=None):
        """The Jacobian of the induction at points, dB_i / dx_j in T/m, as tessavar-calc field
        --gradient.

        The analytic derivative of the closed form of each side, no finite difference. Where no
        current flows it is symmetric and traceless (curl- and divergence-free) to about 1E-15 of
        its largest entry.

        Parameters
        ----------
        points : array_like of shape (..., 3)
            x, y, z in m.
        model, dtype, threads
            As for field().

        Returns
        -------
        numpy.ndarray of shape (..., 3, 3)
            [..., i, j] = dB_i / dx_j in T/m, i and j counting x, y, z.

        Raises
        ------
        TypeError, ValueError, RefusedDesign, ConversionError
            As for field().
        """
        return self._on_points("gradient", points, model, dtype, threads)

    def deviation(self, points, model="thin-turn", dtype=numpy.float64, threads=None):
        """The relative deviation |B - B0| / |B0| from the field B0 at the centre, at points.

        Parameters
        ----------
        points : array_like of shape (..., 3)
            x, y, z in m.
        model, dtype, threads
            As for field().

        Returns
        -------
        numpy.ndarray of shape (...)
            The deviation, dimensionless.

        Raises
        ------
        RefusedDesign
            When there is no field at the centre, or the centre lies on a filament.
        TypeError, ValueError, ConversionError
            As for field().
        """
        return self._on_points("deviation", points, model, dtype, threads)

    def coupling(self, points, model="thin-turn", dtype=numpy.float64, threads=None):
        """Each coil's field per ampere at points, N turns of each coil at 1 A.

        Contracting it with the coils' currents gives the field:
        numpy.tensordot(currents, coupling, 1).

        Parameters
        ----------
        points : array_like of shape (..., 3)
            x, y, z in m.
        model, dtype, threads
            As for field().

        Returns
        -------
        numpy.ndarray of shape (3, ..., 3)
            In T/A, the coils LOW, CENTER, HIGH along the first axis, Bx, By, Bz along the last.

        Raises
        ------
        TypeError, ValueError, RefusedDesign, ConversionError
            As for field().
        """
        return self._on_points("coupling", points, model, dtype, threads)

    def uniform_region(self, tolerance=1e-3, model="thin-turn"):
        """The region around the centre within which |B - B0| / |B0| stays at most `tolerance`,
        as tessavar-calc uniformity.

        Parameters
        ----------
        tolerance : float or str, default 1e-3
            The largest relative deviation, dimensionless; read in 80 bits as tessavar-calc reads
            it.
        model : str, default "thin-turn"
            As for field().

        Returns
        -------
        UniformRegion
            The ball radius, the cube half-side and the six axis distances, in m.

        Raises
        ------
        ValueError
            For a tolerance that is not a positive finite number, or an unknown model.
        RefusedDesign
            When there is no field at the centre or the centre lies on a filament, or for a design
            the window refuses.
        ConversionError
            For a text that does not convert.
        """
        engine = self._engine(model)
        return UniformRegion._from_core(engine.uniform_region(_number("tolerance", tolerance)))

    def inductance(self):
        """The inductances of the coils, as tessavar-calc inductance --json.

        The self and mutual inductances, the series inductance, the time constant L/R and the
        energy L I^2 / 2 at the design's current (0 J without a current). Of a placed design, the
        mutual inductances of the placed mean turns (Neumann's integral for turned ones), as
        inductance --place.

        Returns
        -------
        Inductance
            .matrix, .series and .time_constant in H, H and s; .energy in J; .model.

        Raises
        ------
        RefusedDesign, ConversionError
            For a design that does not compute, with the window's message.
        """
        return Inductance._from_core(self._engine("thin-turn").inductance())

    def deviation_map(self, plane="xz", at=0.0, extent=None, resolution=201, model="thin-turn"):
        """The deviation |B - B0| / |B0| sampled on a plane, for matplotlib's imshow.

        Parameters
        ----------
        plane : {"xz", "yz", "xy"}, default "xz"
            The plane y = at, x = at or z = at.
        at : float, default 0.0
            The plane's place, m.
        extent : tuple of 4 float, optional
            (h0, h1, v0, v1), the horizontal and vertical ranges in m (default: every winding in
            view with a margin).
        resolution : int, default 201
            Samples along the longer side, 2 to 2048; proportionally fewer along the shorter.
        model : str, default "thin-turn"
            As for field().

        Returns
        -------
        values : numpy.ndarray of shape (rows, columns)
            The deviation, dimensionless, float64, row 0 at the top (v1) and column 0 at h0.
            A sample that lands on a filament, where the field is singular, is NaN (field()
            refuses such a point; a map samples a whole plane and keeps the rest): imshow shows
            it in the colour map's "bad" colour and contour leaves it out, and numpy.nanmax
            and the like skip it. tessavar-calc map paints it the top colour of its scale.
        extent : tuple of 4 float
            (h0, h1, v0, v1) in m, as imshow takes it: pyplot.imshow(values, extent=extent).

        Raises
        ------
        TypeError
            For an argument of another type.
        ValueError
            For an unknown plane, a place or a range that is not finite, a range that does not run
            from a lower to a higher value, or a resolution out of range.
        RefusedDesign
            When there is no field at the centre, or for a design the window refuses.
        ConversionError
            For a text that does not convert.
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
        """The filament loops of the model, for any other field tool.

        The thin-turn model has the three mean turns; a winding model each coil's N x M filaments.

        Parameters
        ----------
        model : str, default "thin-turn"
            As for field().

        Returns
        -------
        list of (vertices, ampere_turns)
            vertices, a (5, 3) float64 array: a closed rectangle in m, the last vertex the first
            again, a positive current flowing from each vertex to the next (counterclockwise seen
            from +Z); ampere_turns, float: the current times the turns the loop carries, A.

        Raises
        ------
        ValueError
            For an unknown model.
        RefusedDesign, ConversionError
            For a design that does not compute.
        """
        return self._engine(model).loops()

    def forces(self, model="thin-turn"):
        """The force and the torque that the other two coils exert on each coil at the design's
        current, as tessavar-calc forces --json.

        The Lorentz force integrated along every side of every loop of the coil.

        Parameters
        ----------
        model : str, default "thin-turn"
            As for field().

        Returns
        -------
        Forces
            .coils, a CoilForce under "LOW", "CENTER" and "HIGH": .force in N and .torque about
            the coil's own centre as placed in N m (read-only float64 arrays x, y, z); .model; and
            .relative_error, the accuracy of the quadrature relative to the largest figure.

        Raises
        ------
        ValueError
            For an unknown model.
        RefusedDesign
            For a design the window refuses.
        ConversionError
            For a text that does not convert.
        """
        return Forces._from_core(self._engine(model).forces())

    def tolerance(self, *, dx=0, dy=0, dz=0, rx=0, ry=0, rz=0, a2=0, b2=0, turns=0,
                  samples=1000, seed=1, tolerance=1e-3, target_ball=None, confidence=0.95,
                  model="thin-turn", threads=None):
        """A Monte Carlo study of manufacturing errors, as tessavar-calc tolerance --json.

        Each bound is that of independent uniform errors in [-bound, bound], each coil drawn on its
        own; 0 (the default) draws nothing, as --tol QUANTITY=BOUND. Of a placed design the errors
        add to its placement. Runs without the GIL; Ctrl+C interrupts it between blocks of samples
        (KeyboardInterrupt).

        Parameters
        ----------
        dx, dy, dz : float or str, default 0
            Shifts, m.
        rx, ry, rz : float or str, default 0
            Turns about the axes, degrees.
        a2, b2 : float or str, default 0
            The outer length or width come out that much larger on the nominal hole, m.
        turns : float or str, default 0
            Whole turns (rounded from the draw).
        samples : int, default 1000
            Built designs of the Monte Carlo, 1 to 10^8.
        seed : int, default 1
            0 to 2^64 - 1; the same seed gives the same numbers as tessavar-calc --seed, on any
            number of cores.
        tolerance : float or str, default 1e-3
            The region's largest |B - B0| / |B0|, dimensionless, 1E-17 to below 1.
        target_ball : float or str, optional
            A radius, m: find the largest common factor on the bounds that keeps a ball of it in
            the `confidence` fraction of the samples.
        confidence : float or str, default 0.95
            A fraction, 0 to 1.
        model : str, default "thin-turn"
            As for field().
        threads : int, optional
            The most cores used, as for field().

        Returns
        -------
        ToleranceStudy
            What tessavar-calc prints, field by field: .tolerance; .bounds (the non-zero ones);
            .nominal, a NominalFigures (ball_radius and cube_half_side in m, b0_change
            dimensionless, angle in degrees, gradient |grad B| in T/m, b0 as an array (3,) in T,
            gradient_matrix as an array (3, 3) in T/m); .sensitivity, a list of SensitivityEntry
            (coil, quantity, bound, and the BuiltFigures minus and plus, each error alone at its
            bounds); .samples; .seed; .percentiles ({figure: {"5", "50", "95"}}); .budget, a
            ToleranceBudget with a target, else None; and .model. A length never exceeded within
            reach is None.

        Raises
        ------
        TypeError
            For a count or a number of another type.
        ValueError
            For a bound, a count or a fraction out of range.
        RefusedDesign
            For a design without field at the centre, or one the window refuses.
        ConversionError
            For a text that does not convert.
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

        Ctrl+C stops the search within a moment (KeyboardInterrupt).

        Parameters
        ----------
        objective : {"ball", "cube", "flat"}, default "ball"
            The largest uniform ball or cube at `tolerance`, or "flat": the 2nd and 4th axial
            derivatives of Bz vanish at the centre.
        tolerance : float or str, default 1e-3
            The largest |B - B0| / |B0| of the region, dimensionless, between 0 and 1.
        vary : sequence of {"LOW", "HIGH"}, default ("LOW", "HIGH")
            The outer coils to adjust.
        asymmetric : bool, default False
            Each outer coil its own shift, a2, b2 and H.
        vary_height : bool, default False
            Adjust the height H too.
        shift_range, a2_range, b2_range, height_range : tuple of 2 float, optional
            (low, high) bounds in m; either end may be None.
        evaluations : int, default 300
            The most candidates of each local search, 1 to 100000.
        model : str, default "thin-turn"
            As for field().

        Returns
        -------
        Optimum
            .design, the optimum as a Design; .report, an OptimiseReport of what tessavar-calc
            optimise --json prints (the outcome, the quantities searched, the start's and the
            optimum's figures).

        Raises
        ------
        TypeError
            For an argument of another type.
        ValueError
            For an option out of range, nothing to vary, or a placed design (optimise the design
            before placed()).
        RefusedDesign
            For a design the window refuses.
        ConversionError
            For a text that does not convert.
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
