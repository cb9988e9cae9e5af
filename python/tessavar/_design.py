# SPDX-FileCopyrightText: 2026 The Tessavar System developers
#
# SPDX-License-Identifier: MIT

"""A design: the texts of the window's input fields, and everything computed from them."""

import difflib
import html
import json
import math
import re

import numpy

from tessavar import _core
from tessavar._results import Inductance, Optimum, Result, UniformRegion

_NAMES = tuple(_core.input_names())
_DEFAULTS = dict(zip(_NAMES, _core.default_texts()))
_SOURCES = ("voltage", "current")
_COILS = ("LOW", "CENTER", "HIGH")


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
    if isinstance(value, (int, float, numpy.integer, numpy.floating)) and \
            not isinstance(value, bool):
        return repr(float(value)) if isinstance(value, (float, numpy.floating)) else str(value)
    raise TypeError(f"the text of {name} must be a str (or a number), not "
                    f"{type(value).__name__}")


def _model(model):
    """(radial, height) nodes of a --model text: (0, 0) for thin-turn."""
    if model == "thin-turn":
        return 0, 0
    if model == "winding":
        return _core.default_nodes
    match = re.fullmatch(r"winding=([0-9]+)x([0-9]+)", model) if isinstance(model, str) else None
    if not match:
        raise ValueError(f"model '{model}' is none of thin-turn, winding, winding=NxM")
    radial, height = int(match[1]), int(match[2])
    if not (1 <= radial <= _core.max_nodes and 1 <= height <= _core.max_nodes):
        raise ValueError(f"model '{model}': the grid needs 1 to {_core.max_nodes} nodes each way")
    return radial, height


def _number(name, value):
    """A number as the text the core reads in 80 bits, as tessavar-calc reads its options: a
    float as its shortest text ("0.3" is 0.3 in 80 bits, not the float64 nearest 0.3)."""
    text = _text(name, value)
    try:
        finite = math.isfinite(float(text))
    except ValueError:
        finite = False
    if not finite:
        raise ValueError(f"{name} {value!r} is not a finite number")
    return text


def _bounds(name, bounds):
    """(low, high) in m, either None, or None for no bounds."""
    if bounds is None:
        return None
    low, high = bounds
    return tuple(None if end is None else _number(name, end) for end in (low, high))


def _longdouble(dtype):
    kind = numpy.dtype(dtype)
    if kind not in (numpy.dtype(numpy.float64), numpy.dtype(numpy.longdouble)):
        raise ValueError(f"dtype must be numpy.float64 or numpy.longdouble, not {kind}")
    return kind == numpy.dtype(numpy.longdouble)


class Design:
    """The texts of the window's input fields: a design of three coils LOW, CENTER, HIGH.

    Design(source="voltage", **texts): the window's default texts, with any input field
    overridden by its object name (ea1LOW, ea2CENTER, eb2HIGH, eHLOW, eDLOW, eLambdaLOW, ezLOW,
    eRoeLOW, eRoLOW, ... per coil; eSource1 the voltage in V, or with source="current" the
    current in A; ex, ey, ez the window's field point in m). Texts are read as the window reads
    them, with "." as the decimal point; an int or a float stands for its shortest text.
    A design is immutable: with_texts() and merritt() return new ones.

        >>> Design(ea1LOW="0.5", eSource1="2", source="current")
    """

    __slots__ = ("_texts", "_source", "_computed")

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
        object.__setattr__(self, "_computed", {})

    def __setattr__(self, name, value):
        raise AttributeError("a Design is immutable: use with_texts() or merritt()")

    @classmethod
    def from_file(cls, path, source="voltage"):
        """The design of a JSON design file, as tessavar-calc --design reads it: one object of
        input field names and their texts (at most 1 MiB), over the window's default texts.
        Raises ValueError with tessavar-calc's message for a file that cannot be used."""
        texts = {}
        for name, text in _core.read_design_file(str(path)):
            if name not in _DEFAULTS:
                raise ValueError(f"unknown field '{name}' in the design file (the inputs are "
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

    def with_texts(self, **texts):
        """A new design with these texts (and source=, if given) replacing this one's."""
        source = texts.pop("source", self._source)
        for name in texts:
            if name not in _DEFAULTS:
                raise _unknown(name, "with_texts()")
        return Design(source=source, **{**self.texts, **texts})

    def merritt(self):
        """A new design after the window's Merritt button: the central coil made square, the
        outer coils derived from it (their shifts and outer length written with 6 significant
        digits). Raises ConversionError when a text it reads does not convert."""
        return Design(source=self._source, **dict(zip(_NAMES, _core.merritt(list(self._texts)))))

    def calculate(self):
        """The window's Calculate: a Result with the 20 result texts and their values.
        Raises ConversionError for a text that does not convert and RefusedDesign for a
        design the window refuses, each with the window's message."""
        return Result(*_core.calculate(list(self._texts), self._source == "current"))

    def _engine(self, model):
        grid = _model(model)
        engine = self._computed.get(grid)
        if engine is None:
            engine = _core.ComputedDesign(list(self._texts), self._source == "current", *grid)
            self._computed[grid] = engine
        return engine

    def field(self, points, model="thin-turn", dtype=numpy.float64, threads=None):
        """The induction B at points, in T.

        points: an array-like of shape (..., 3), x, y, z in m relative to the system centre (a
            C-contiguous float64 array is read without a copy; a longdouble array as it is).
        model: "thin-turn" (each coil its mean turn, the window's model), "winding" (the
            ampere-turns spread over the whole winding, 6 x 6 nodes) or "winding=NxM" (N nodes
            across the thickness, M along the height, 1 to 64 each).
        dtype: numpy.float64 (default) or numpy.longdouble for the 80-bit values unrounded.
        threads: the most cores used (default all of them).
        Returns an array of the points' shape, Bx, By, Bz in T along the last axis (not
        finite on a filament itself, where the closed form is singular).
        Raises ValueError for a shape other than (..., 3) or a coordinate that is not finite,
        before computing; RefusedDesign or ConversionError for a design that does not compute.
        Runs without the GIL; Ctrl+C interrupts it (KeyboardInterrupt).
        """
        return self._engine(model).field(points, _longdouble(dtype), threads)

    def deviation(self, points, model="thin-turn", dtype=numpy.float64, threads=None):
        """The relative deviation |B - B0| / |B0| from the field at the centre, at points of
        shape (..., 3) in m; returns shape (...), dimensionless. The other arguments as for
        field(). Raises RefusedDesign when there is no field at the centre."""
        return self._engine(model).deviation(points, _longdouble(dtype), threads)

    def coupling(self, points, model="thin-turn", dtype=numpy.float64, threads=None):
        """Each coil's field per ampere at points of shape (..., 3) in m: an array of shape
        (3, ..., 3) in T/A, coils LOW, CENTER, HIGH along the first axis (N turns of each coil
        at 1 A). Contracting it with the coils' currents gives the field:
        numpy.tensordot(currents, coupling, 1). The other arguments as for field()."""
        return self._engine(model).coupling(points, _longdouble(dtype), threads)

    def uniform_region(self, tolerance=1e-3, model="thin-turn"):
        """The ball, the cube and the axis distances around the centre within which
        |B - B0| / |B0| stays at most `tolerance` (as tessavar-calc uniformity): a
        UniformRegion, lengths in m."""
        engine = self._engine(model)
        return UniformRegion(engine.uniform_region(_number("tolerance", tolerance)),
                             engine.model_name)

    def inductance(self):
        """The self and mutual inductances of the coils, the series inductance, the time
        constant L/R and the energy L I^2 / 2 at the design's current (as tessavar-calc
        inductance --json): an Inductance, in H, s and J."""
        return Inductance(self._engine("thin-turn").inductance())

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
        if extent is not None:
            extent = tuple(float(e) for e in extent)
            if len(extent) != 4:
                raise ValueError("extent must be (h0, h1, v0, v1) in m")
        values, bounds = self._engine(model).deviation_map(plane, float(at), extent,
                                                            int(resolution))
        return values, bounds

    def loops(self, model="thin-turn"):
        """The filament loops of the model, for any other field tool: a list of
        (vertices, ampere_turns), vertices a (5, 3) float64 array of a closed rectangle in m
        (the last vertex the first again; a positive current flows from each vertex to the
        next, counterclockwise seen from +Z), ampere_turns the current times the turns the
        loop carries, A. The thin-turn model has the three mean turns; a winding model each
        coil's N x M filaments."""
        return self._engine(model).loops()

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
        Returns an Optimum: .design, the optimum as a Design, and .report, the dict that
        tessavar-calc optimise --json prints.
        """
        if objective not in ("ball", "cube", "flat"):
            raise ValueError(f"objective must be 'ball', 'cube' or 'flat', not {objective!r}")
        tolerance = _number("tolerance", tolerance)
        if not 0 < float(tolerance) < 1:
            raise ValueError(f"tolerance {tolerance} is not a fraction between 0 and 1")
        vary = [vary] if isinstance(vary, str) else list(vary)
        if not vary or any(coil not in ("LOW", "HIGH") for coil in vary):
            raise ValueError(f"vary must name the outer coils 'LOW' and/or 'HIGH', not {vary!r}")
        if not 1 <= int(evaluations) <= 100000:
            raise ValueError(f"evaluations must be 1 to 100000, not {evaluations!r}")
        options = {"objective": objective, "tolerance": tolerance, "vary": vary,
                   "asymmetric": bool(asymmetric), "vary_height": bool(vary_height),
                   "evaluations": int(evaluations)}
        for name, bounds in (("shift_range", shift_range), ("a2_range", a2_range),
                             ("b2_range", b2_range), ("height_range", height_range)):
            options[name] = _bounds(name, bounds)
        texts, report = _core.optimise(list(self._texts), self._source == "current",
                                       *_model(model), options)
        return Optimum(Design(source=self._source, **dict(zip(_NAMES, texts))),
                       json.loads(report))

    def __eq__(self, other):
        if not isinstance(other, Design):
            return NotImplemented
        return self._texts == other._texts and self._source == other._source

    def __hash__(self):
        return hash((self._texts, self._source))

    def __repr__(self):
        changed = [f"{n}={t!r}" for n, t in zip(_NAMES, self._texts) if _DEFAULTS[n] != t]
        if self._source != "voltage":
            changed.append(f"source={self._source!r}")
        return "Design(" + ", ".join(changed) + ")"

    def _repr_html_(self):
        texts = self.texts
        prefixes = dict.fromkeys(n[:-len(c)] for n in _NAMES for c in _COILS if n.endswith(c)
                                 and n[:-len(c)] + "LOW" in texts)
        head = "".join(f"<th>{c}</th>" for c in _COILS)
        rows = "".join(
            f"<tr><th style='text-align:left'>{p}</th>"
            + "".join(f"<td>{html.escape(texts[p + c])}</td>" for c in _COILS) + "</tr>"
            for p in prefixes)
        others = "".join(f"<tr><th style='text-align:left'>{n}</th><td colspan=3>"
                         f"{html.escape(texts[n])}</td></tr>" for n in ("eSource1", "ex", "ey", "ez"))
        return (f"<table><caption>Design ({self._source} source)</caption><tr><th></th>{head}"
                f"</tr>{rows}{others}</table>")
