# SPDX-FileCopyrightText: 2026 The Tessavar System developers
#
# SPDX-License-Identifier: MIT

"""What the analyses of a design return: small read-only records that show as tables."""

import html

import numpy


def _table(caption, rows):
    """An HTML table of (name, value) rows for notebooks."""
    body = "".join(f"<tr><th style='text-align:left'>{html.escape(str(name))}</th>"
                   f"<td style='text-align:right'>{html.escape(str(value))}</td></tr>"
                   for name, value in rows)
    return f"<table><caption>{html.escape(caption)}</caption>{body}</table>"


def _length(metres):
    return "none within reach" if metres is None else f"{metres:.6g} m"


class _Record:
    """A record whose attributes are set once, in the constructor."""

    __slots__ = ()

    def __setattr__(self, name, value):
        raise AttributeError(f"{type(self).__name__} is read-only")

    def _set(self, **values):
        for name, value in values.items():
            object.__setattr__(self, name, value)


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


class UniformRegion(_Record):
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
    """

    __slots__ = ("tolerance", "ball_radius", "cube_half_side", "axis", "accuracy", "model")

    def __init__(self, figures, model):
        self._set(model=model, **figures)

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


class Inductance(_Record):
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
    energy : float or None
        L I^2 / 2 at the design's current, J (None when the design carries no current).
    """

    __slots__ = ("matrix", "series", "time_constant", "energy")

    def __init__(self, figures):
        figures["matrix"].setflags(write=False)
        self._set(**figures)

    def __repr__(self):
        energy = "None" if self.energy is None else f"{self.energy:.7g} J"
        return (f"Inductance(series={self.series:.7g} H, time_constant={self.time_constant:.7g} s,"
                f" energy={energy}, matrix=\n{self.matrix!r})")

    def _repr_html_(self):
        rows = [("series", f"{self.series:.7g} H"),
                ("time constant", f"{self.time_constant:.7g} s"),
                ("energy", "none" if self.energy is None else f"{self.energy:.7g} J")]
        return _table("Inductance", rows)


class Optimum(_Record):
    """What Design.optimise() found.

    Attributes
    ----------
    design : Design
        The optimum; its texts convert back to the very values found.
    report : dict
        What tessavar-calc optimise --json prints: outcome, message, objective, tolerance,
        model, method, stop_reason, evaluations, texts, variables, flat (for the flat
        objective), start and optimum figures.
    """

    __slots__ = ("design", "report")

    def __init__(self, design, report):
        self._set(design=design, report=report)

    def __repr__(self):
        r = self.report
        return (f"Optimum(outcome={r['outcome']!r}, objective={r['objective']!r}, "
                f"start={r['start']}, optimum={r['optimum']})")
