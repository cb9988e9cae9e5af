# SPDX-FileCopyrightText: 2026 The Tessavar System developers
#
# SPDX-License-Identifier: MIT

"""A system of any number of rectangular coils in any pose on any number of circuits: the
text of its system file, and everything computed from it."""

import dataclasses
import html
import json
import os
import types
from collections.abc import Mapping
from typing import Optional

import numpy

from tessavar import _core
from tessavar._design import (_QUANTITIES, _coordinate, _count, _given, _integer, _longdouble,
                              _model, _number, _points, _real, _threads)
from tessavar._errors import CampaignError, SystemFileError
from tessavar._results import (FitResult, PlanResult, SystemBudget, SystemForces, SystemInductance,
                               SystemOptimiseReport, SystemOptimum, SystemToleranceStudy,
                               SystemUniformRegion)

_PLACEMENT = ("dx", "dy", "dz", "rx", "ry", "rz")


@dataclasses.dataclass(frozen=True)
class CoilWinding:
    """The winding of a coil of a system (SystemCoil.winding).

    Attributes
    ----------
    thickness : float
        The ring's thickness across every side around the mean turn, m.
    height : float
        Its height along the coil's axis, m.
    wire : float
        The round wire's diameter, m.
    resistivity : float
        The wire's resistivity, ohm m.
    density : float
        The wire's density, kg/m^3.
    """

    thickness: float
    height: float
    wire: float
    resistivity: float
    density: float


@dataclasses.dataclass(frozen=True)
class SystemCoil:
    """One coil of a system (an entry of System.coils), as its system file describes it.

    Attributes
    ----------
    name : str
        Its name, unique in the system.
    circuit : str
        The circuit whose current it carries.
    side : tuple of 2 float
        The mean turn's (a, b), m, a along the coil's own X.
    turns : float
        Its turns, negative for wound the other way.
    centre : tuple of 3 float
        Its centre, m.
    axis : {"x", "y", "z"} or None
        The axis its normal lies along, or None for a coil turned by `rotation`.
    rotation : tuple of 3 float or None
        (rx, ry, rz), degrees about the fixed axes X, then Y, then Z, or None for a coil posed
        by `axis`.
    winding : CoilWinding or None
        Its winding, or None for a thin turn.
    """

    name: str
    circuit: str
    side: tuple
    turns: float
    centre: tuple
    axis: Optional[str]
    rotation: Optional[tuple]
    winding: Optional[CoilWinding]

    @classmethod
    def _from_core(cls, fields):
        winding = fields["winding"]
        return cls(**{**fields, "side": tuple(fields["side"]), "centre": tuple(fields["centre"]),
                      "rotation": None if fields["rotation"] is None
                      else tuple(fields["rotation"]),
                      "winding": None if winding is None else CoilWinding(**winding)})

    def _as_file(self):
        """The coil as its entry of a system file's "coils"."""
        coil = {"name": self.name, "circuit": self.circuit, "side": list(self.side),
                "turns": self.turns, "centre": list(self.centre)}
        if self.axis is not None:
            coil["axis"] = self.axis
        else:
            coil["rotation"] = list(self.rotation)
        if self.winding is not None:
            coil["winding"] = dataclasses.asdict(self.winding)
        return coil


def _json(value, where):
    """The JSON text of a value of System()'s circuits or coils, for the system file's reader:
    a float as its shortest text (read in 80 bits), a numpy.longdouble in all its digits;
    SystemFileError for a number that is not finite, which no system file can hold, and
    TypeError for a value no JSON text has."""
    if value is None:
        return "null"
    if isinstance(value, (bool, numpy.bool_)):
        return "true" if value else "false"
    if isinstance(value, str):
        return json.dumps(value)
    if isinstance(value, (int, numpy.integer)):
        return str(int(value))
    if isinstance(value, (float, numpy.floating)):
        if not numpy.isfinite(value):
            raise SystemFileError(f"System(): {where} is {value}, not a finite number")
        if isinstance(value, numpy.longdouble):
            return numpy.format_float_scientific(value, unique=True, trim="-")
        return repr(float(value))
    if isinstance(value, Mapping):
        parts = []
        for key, item in value.items():
            if not isinstance(key, str):
                raise TypeError(f"System(): the keys of {where} must be str, not {_given(key)}")
            parts.append(json.dumps(key) + ": " + _json(item, f"{where}[{key!r}]"))
        return "{" + ", ".join(parts) + "}"
    if isinstance(value, (list, tuple, numpy.ndarray)):
        items = value.tolist() if isinstance(value, numpy.ndarray) and \
            value.dtype != numpy.longdouble else list(value)
        return "[" + ", ".join(_json(item, f"{where}[{i}]") for i, item in enumerate(items)) + "]"
    raise TypeError(f"System(): {where} must be a number, a str, a list or a dict, not "
                    f"{_given(value)}")


def _target_texts(target_field):
    """The number texts of a target field (Bx, By, Bz) in T, or None."""
    if target_field is None:
        return None
    if isinstance(target_field, (str, bytes)) or not hasattr(target_field, "__len__"):
        raise TypeError(f"target_field must be (Bx, By, Bz) in T, not {_given(target_field)}")
    if len(target_field) != 3:
        raise ValueError(f"target_field must be (Bx, By, Bz) in T: three numbers, not "
                         f"{len(target_field)}")
    return [_number("target_field", b) if isinstance(b, str)
            else _number("target_field", _real("target_field", b)) for b in target_field]


def _reals(what, values):
    """An array-like of real numbers as a longdouble array (float64 and longdouble exactly);
    TypeError naming `what` for anything else."""
    if values is None or isinstance(values, (str, bytes, bytearray, Mapping, set, frozenset)):
        raise TypeError(f"{what} must be an array-like of real numbers, not {_given(values)}")
    try:
        array = numpy.asarray(values)
    except ValueError:
        raise ValueError(f"{what} must be an array-like of real numbers; its rows differ in "
                         "length") from None
    if array.dtype.kind == "O" and array.ndim > 0 and all(
            isinstance(v, (int, float, numpy.integer, numpy.floating))
            and not isinstance(v, (bool, numpy.bool_)) for v in array.flat):
        array = array.astype(numpy.longdouble)
    if array.dtype.kind not in "fiu":
        raise TypeError(f"{what} must be an array-like of real numbers, not {_given(values)}")
    return numpy.ascontiguousarray(array, dtype=numpy.longdouble)


def _rows(what, values, count=None):
    """(N, 3) values of a set, N = count when given; ValueError for another shape."""
    array = _reals(what, values)
    if array.ndim != 2 or array.shape[1] != 3 or (count is not None and len(array) != count):
        wanted = "(N, 3)" if count is None else f"({count}, 3), one row per point"
        raise ValueError(f"{what} must have the shape {wanted}, not {array.shape}")
    return array


def _sigma(what, sigma, count):
    """A sigma in T per point: one real number for every point, or an (N,) array."""
    if isinstance(sigma, (int, float, numpy.integer, numpy.floating)) and \
            not isinstance(sigma, (bool, numpy.bool_)):
        return numpy.full(count, sigma, dtype=numpy.longdouble)
    array = _reals(what, sigma)
    if array.shape != (count,):
        raise ValueError(f"{what} must be one number (T) or one per point, shape ({count},), "
                         f"not {array.shape}")
    return array


def _campaign_sets(call, sets, sigma, measured):
    """The sets of fit() or plan() as the core takes them: per set its currents {circuit:
    number text} as pairs, its points and fields as (N, 3) longdouble arrays (the fields None
    for a plan, which ignores them) and its sigma per point. The types and shapes are checked
    here; what the campaign's rules refuse (unknown or missing circuits, values that are not
    finite, a sigma that is not positive, too few values) the core refuses as CampaignError."""
    form = "(currents, points, B[, sigma])" if measured else "(currents, points[, B[, sigma]])"
    if isinstance(sets, (str, bytes, Mapping)) or not hasattr(sets, "__iter__"):
        raise TypeError(f"{call} takes the sets as a list of {form}, not {_given(sets)}")
    sets = list(sets)
    if sets and isinstance(sets[0], Mapping):
        raise TypeError(f"{call} takes the sets as a list of {form}: one set too goes in a "
                        "list, [(currents, points, ...)]")
    if not sets:
        raise CampaignError(f"{call} the campaign has no sets")
    lengths = (3, 4) if measured else (2, 3, 4)
    converted = []
    for number, given in enumerate(sets, 1):
        where = f"{call} set {number}"
        if not isinstance(given, (tuple, list)):
            raise TypeError(f"{where} must be a tuple {form}, not {_given(given)}")
        if len(given) not in lengths:
            raise ValueError(f"{where} must be a tuple {form}, not one of {len(given)} items")
        currents = given[0]
        if not isinstance(currents, Mapping):
            raise TypeError(f"{where}: the currents must be a dict {{circuit: I}}, I in A, not "
                            f"{_given(currents)}")
        pairs = []
        for circuit, current in currents.items():
            if not isinstance(circuit, str):
                raise TypeError(f"{where}: a circuit is named by a str, not {_given(circuit)}")
            if not isinstance(current, str):
                _real(f"{where}: the current of {circuit}", current)
            pairs.append((circuit, _number(f"the current of {circuit}", current)))
        points = _rows(f"{where}: the points", given[1])
        field = _rows(f"{where}: B", given[2], len(points)) if measured else None
        own = given[3] if len(given) == 4 else None
        if own is None and sigma is None:
            raise CampaignError(f"{where} has no sigma: give the call's sigma= or the set's "
                                "fourth item, the standard uncertainty of each component in T")
        spread = _sigma(f"{where}: sigma" if own is not None else "sigma",
                        sigma if own is None else own, len(points))
        converted.append((pairs, points, field, spread))
    return converted


def _names(what, names, allow_none):
    """A comma list, from a str as it is or a sequence of str joined."""
    if names is None and allow_none:
        return None
    if isinstance(names, str):
        return names
    if isinstance(names, (bytes, Mapping)) or not hasattr(names, "__iter__"):
        raise TypeError(f"{what} must be a comma list or a sequence of str, not {_given(names)}")
    names = list(names)
    odd = [n for n in names if not isinstance(n, str)]
    if odd:
        raise TypeError(f"{what} names each by a str, not {_given(odd[0])}")
    if not names:
        raise ValueError(f"{what} names none" + ("; None frees every coil's" if allow_none
                                                 else ""))
    return ",".join(names)



def _path(path):
    if not isinstance(path, (str, os.PathLike)):
        raise TypeError(f"path must be a str or a path-like object, not {_given(path)}")
    return os.fspath(path)


def _system_of(text, placement):
    """The system of this file text and placement, as pickled."""
    return System._of(*_core.parse_system(text), placement)


def _placement_texts(placement):
    """{coil: (dx, dy, dz, rx, ry, rz) number texts} of placed()'s argument; TypeError for a
    mapping of the wrong kind."""
    if not isinstance(placement, Mapping):
        raise TypeError(f"placed() takes a dict {{coil: (dx, dy, dz[, rx, ry, rz])}}, not "
                        f"{_given(placement)}")
    texts = {}
    for coil, values in placement.items():
        if not isinstance(coil, str):
            raise TypeError(f"placed(): a coil is named by a str, not {_given(coil)}")
        if isinstance(values, (str, bytes)) or not hasattr(values, "__len__"):
            raise TypeError(f"the placement of {coil} must be a tuple (dx, dy, dz) or "
                            f"(dx, dy, dz, rx, ry, rz), not {_given(values)}")
        names = _PLACEMENT + tuple(f"number {i + 1}" for i in range(6, len(values)))
        texts[coil] = [_number(f"the placement of {coil}: {name}", value)
                       for name, value in zip(names, values)]
    return texts


class System:
    """A system of any number of rectangular coils in any pose on any number of circuits, as
    a system file describes it.

    The circuits and coils are the system file's own dicts, read by the file's rules (the
    same reader as tessavar-calc --system): every number in 80 bits, a float as its shortest
    text. A system is immutable: with_currents() and placed() return new ones. It compares,
    hashes, pickles and copies by its file text and placement.

    Parameters
    ----------
    circuits : dict of str to dict
        {name: {"current": I}}, I in A: the supplies, each driving its coils in series.
    coils : list of dict
        Each {"name", "circuit", "side": [a, b], "turns", "centre": [x, y, z]} and either
        "axis" ("x", "y" or "z", the coil's normal; "x" maps its own X, Y, Z to Y, Z, X and "y"
        to Z, X, Y) or "rotation" ([rx, ry, rz], degrees about the fixed X, then Y, then Z),
        optionally "winding": {"thickness", "height", "wire", "resistivity", "density"} (m, m, m,
        ohm m, kg/m^3), without which the coil is a thin turn. Lengths in m; turns may be
        negative and need not be whole.
    mu0 : {"window", "codata2018"}, default "window"
        The magnetic constant: the window's (mu0 / 4 pi = 1E-7 H/m) or CODATA 2018's
        1.25663706212E-6 H/m.

    Raises
    ------
    SystemFileError
        For circuits and coils the system file's rules refuse, naming the coil or circuit and
        the key.
    TypeError
        For a value no system file holds (an object, a key that is no str).

    Examples
    --------
    >>> System(circuits={"Z": {"current": 1.5}},
    ...        coils=[{"name": "Z1", "circuit": "Z", "side": [1, 1], "turns": 26,
    ...                "centre": [0, 0, -0.27], "axis": "z"},
    ...               {"name": "Z2", "circuit": "Z", "side": [1, 1], "turns": 26,
    ...                "centre": [0, 0, 0.27], "axis": "z"}])
    <System of 2 coils Z1, Z2 on 1 circuit Z 1.5 A, mu0 window>
    """

    __slots__ = ("_text", "_description", "_placement", "_computed")

    def __init__(self, circuits, coils, mu0="window"):
        if not isinstance(circuits, Mapping):
            raise TypeError(f"circuits must be a dict {{name: {{'current': I}}}}, not "
                            f"{_given(circuits)}")
        if isinstance(coils, (str, bytes, Mapping)) or not hasattr(coils, "__iter__"):
            raise TypeError(f"coils must be a list of dicts, not {_given(coils)}")
        if not isinstance(mu0, str):
            raise TypeError(f"mu0 must be 'window' or 'codata2018', not {_given(mu0)}")
        text = ('{"mu0": ' + json.dumps(mu0) + ', "circuits": ' + _json(circuits, "circuits")
                + ', "coils": ' + _json(list(coils), "coils") + "}")
        self._set(*_core.parse_system(text), None)

    def _set(self, text, description, placement):
        for name, value in (("_text", text), ("_description", description),
                            ("_placement", placement), ("_computed", {})):
            object.__setattr__(self, name, value)

    @classmethod
    def _of(cls, text, description, placement):
        system = cls.__new__(cls)
        system._set(text, description, placement)
        return system

    def __setattr__(self, name, value):
        raise AttributeError("a System is immutable: use with_currents() or placed()")

    def __reduce__(self):
        # A system pickles and copies as its file text and placement.
        return _system_of, (self._text, self._placement)

    @classmethod
    def from_file(cls, path):
        """The system of a JSON system file, as tessavar-calc --system reads it.

        Parameters
        ----------
        path : str or os.PathLike
            The file (at most 4 MiB, 1000 coils).

        Returns
        -------
        System

        Raises
        ------
        SystemFileError
            For a file that cannot be read or describes no system, with tessavar-calc's
            message naming the file and, where it is one coil's or circuit's fault, that coil or
            circuit and the key.
        TypeError
            For a path that is neither a str nor path-like.
        """
        return cls._of(*_core.read_system_file(_path(path)), None)

    @classmethod
    def layout(cls, name, side, axis="z", turns=1, current=1, winding=None, mu0="window"):
        """The system of a known layout of equal square coils, as tessavar-calc layout writes
        it: one set on one axis, or a three-axis cage of one set per axis.

        The positions and ampere-turn ratios null the lowest even axial derivatives of Bz at the
        centre for thin loops, solved in 80 bits. Each set is a circuit named by its axis in
        upper case ("Z") carrying `current`, its coils named by the circuit and their order
        along the axis ("Z1", "Z2", ...); the coils with the fewest ampere-turns have `turns`,
        the others `turns` times their ratio (not rounded).

        Parameters
        ----------
        name : {"helmholtz", "merritt3", "merritt4", "merritt5"}
            The layout: 2, 3, 4 or 5 coils.
        side : float or str, or a sequence of them
            The side of the square coils, m; one per axis for a cage.
        axis : {"z", "x", "y"} or a sequence of them, default "z"
            The axis of each set, each at most once, in the order of `side`.
        turns : float or str, default 1
            The turns of the coils with the fewest ampere-turns.
        current : float or str, default 1
            The current of every circuit, A.
        winding : tuple of 3 float or str, optional
            (thickness, height, wire) in m: every coil's copper winding; without it the coils
            are thin turns.
        mu0 : {"window", "codata2018"}, default "window"
            The magnetic constant, as for System().

        Returns
        -------
        System

        Raises
        ------
        TypeError
            For an argument of another type.
        ValueError
            For an unknown layout, a side that is no length, an axis that is none or comes
            twice, sides and axes that do not pair, or a winding the wire does not fit.

        Examples
        --------
        >>> System.layout("merritt4", side=(1.0, 1.03, 1.06), axis=("z", "x", "y"), turns=11)
        """
        if not isinstance(name, str):
            raise TypeError(f"name must be a str ({', '.join(_core.layout_names())}), not "
                            f"{_given(name)}")
        sides = [side] if isinstance(side, str) or not hasattr(side, "__iter__") else list(side)
        sides = [_number("side", s if isinstance(s, str) else _real("side", s)) for s in sides]
        axes = [axis] if isinstance(axis, str) else axis
        if not hasattr(axes, "__iter__") or not all(isinstance(a, str) for a in axes):
            raise TypeError(f"axis must be 'x', 'y' or 'z', or a sequence of them, not "
                            f"{_given(axis)}")
        numbers = {}
        for key, value in (("turns", turns), ("current", current)):
            numbers[key] = _number(key, value if isinstance(value, str) else _real(key, value))
        if winding is not None:
            if isinstance(winding, (str, bytes)) or not hasattr(winding, "__len__"):
                raise TypeError(f"winding must be (thickness, height, wire) in m, not "
                                f"{_given(winding)}")
            if len(winding) != 3:
                raise ValueError(f"winding must be (thickness, height, wire) in m: three "
                                 f"numbers, not {len(winding)}")
            winding = [_number("winding", w if isinstance(w, str) else _real("winding", w))
                       for w in winding]
        if not isinstance(mu0, str):
            raise TypeError(f"mu0 must be 'window' or 'codata2018', not {_given(mu0)}")
        return cls._of(*_core.layout(name, sides, list(axes), numbers["turns"],
                                     numbers["current"], winding, mu0), None)

    def to_file(self, path):
        """Writes the system file, which from_file() and tessavar-calc --system read back as
        this very system, bit for bit (a placement is no part of it).

        Parameters
        ----------
        path : str or os.PathLike
            The file, replaced if it exists.

        Raises
        ------
        OSError
            When the file cannot be written.
        TypeError
            For a path that is neither a str nor path-like.
        """
        with open(_path(path), "w", encoding="utf-8") as file:
            file.write(self._text)

    @property
    def text(self):
        """str: the system file's text (every number in its round-trip text)."""
        return self._text

    @property
    def mu0(self):
        """{"window", "codata2018"}: the magnetic constant every figure of the system is computed
        with, and every report names."""
        return self._description["mu0"]

    @property
    def circuits(self):
        """mapping of str to float: each circuit's current in A, in the file's order (a
        read-only view)."""
        return types.MappingProxyType(dict(self._description["circuits"]))

    @property
    def coils(self):
        """tuple of SystemCoil: the coils in the file's order, as described (placed() does not
        move them)."""
        return tuple(SystemCoil._from_core(c) for c in self._description["coils"])

    @property
    def placement(self):
        """dict of str to tuple of 6 float: the placed coils, {coil: (dx, dy, dz, rx, ry, rz)},
        shifts in m and angles in degrees; empty for a system as described."""
        if self._placement is None:
            return {}
        return {coil: tuple(float(v) for v in texts) for coil, texts in self._placement}

    def with_currents(self, currents):
        """A new system with these circuits at these currents, the others as they are.

        Parameters
        ----------
        currents : dict of str to float or str
            {circuit: I}, I in A; a str is read as tessavar-calc reads a number.

        Returns
        -------
        System

        Raises
        ------
        TypeError
            For an argument that is no dict, or a current that is no number.
        ValueError
            For an unknown circuit or a current that is not finite.
        """
        if not isinstance(currents, Mapping):
            raise TypeError(f"currents must be a dict {{circuit: I}}, not {_given(currents)}")
        pairs = []
        for circuit, current in currents.items():
            if not isinstance(circuit, str):
                raise TypeError(f"with_currents(): a circuit is named by a str, not "
                                f"{_given(circuit)}")
            if not isinstance(current, str):
                _real(f"the current of {circuit}", current)
            pairs.append((circuit, _number(f"the current of {circuit}", current)))
        return System._of(*_core.system_with_currents(self._text, pairs), self._placement)

    def placed(self, placement):
        """A new system with coils out of their described places, as tessavar-calc --place
        NAME=....

        Each coil named is turned about its own centre and the system's fixed axes (after its
        pose), first about X by rx, then about Y by ry, then about Z by rz (degrees,
        right-handed), then shifted by dx, dy, dz (m). The coils not named sit as described, so
        placed({}) is the system as described.

        Parameters
        ----------
        placement : dict of str to tuple of 3 or 6 numbers
            {coil: (dx, dy, dz)} or {coil: (dx, dy, dz, rx, ry, rz)}; a number may be a str,
            read as tessavar-calc reads it.

        Returns
        -------
        System

        Raises
        ------
        TypeError
            For a placement that is no dict of tuples.
        ValueError
            For an unknown coil, a tuple of another length than 3 or 6, or a number that is not
            finite or out of reach.
        """
        texts = _placement_texts(placement)
        if not texts:
            return System._of(self._text, self._description, None)
        _core.check_system_placement(self._text, texts)
        # In the system's order of coils, so that the same placement is the same system.
        order = [c["name"] for c in self._description["coils"]]
        return System._of(self._text, self._description, tuple(
            (coil, tuple(texts[coil]) + ("0",) * (6 - len(texts[coil])))
            for coil in sorted(texts, key=order.index)))

    def _engine(self, model):
        grid = _model(model)
        engine = self._computed.get(grid)
        if engine is None:
            placement = {} if self._placement is None else {c: list(v) for c, v in
                                                            self._placement}
            engine = _core.ComputedSystem(self._text, *grid, placement)
            self._computed[grid] = engine
        return engine

    def _on_points(self, function, points, model, dtype, threads):
        arguments = _points(points), _longdouble(dtype), _threads(threads)
        return getattr(self._engine(model), function)(*arguments)

    def field(self, points, model="thin-turn", dtype=numpy.float64, threads=None):
        """The induction B of every coil at its circuit's current, at points, in T.

        Runs without the GIL unless it ends within a moment; Ctrl+C interrupts it
        (KeyboardInterrupt).

        Parameters
        ----------
        points : array_like of shape (..., 3)
            x, y, z in m (a C-contiguous float64 array is read without a copy; a longdouble
            array as it is).
        model : str, default "thin-turn"
            "thin-turn" (each coil its mean turn), "winding" (the ampere-turns spread over each
            coil's winding, 6 x 6 nodes) or "winding=NxM" (N nodes across the thickness, M along
            the height, 1 to 64 each); the winding models need every coil's winding.
        dtype : {numpy.float64, numpy.longdouble}, default numpy.float64
            numpy.longdouble for the 80-bit values unrounded.
        threads : int, optional
            The most cores used (default all of them).

        Returns
        -------
        numpy.ndarray of shape (..., 3)
            Bx, By, Bz in T along the last axis.

        Raises
        ------
        TypeError
            For points that are no real numbers or an argument of another type.
        ValueError
            For a shape other than (..., 3), a coordinate that is not finite, an unknown model, a
            winding model of a system with a coil without winding, or another dtype.
        RefusedSystem
            For a point on a filament of the model, where the field is singular, naming the
            coil.
        """
        return self._on_points("field", points, model, dtype, threads)

    def gradient(self, points, model="thin-turn", dtype=numpy.float64, threads=None):
        """The Jacobian of the induction at points, dB_i / dx_j in T/m.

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
        TypeError, ValueError, RefusedSystem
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
        RefusedSystem
            When there is no field at the centre, or a filament passes through it; as for
            field().
        TypeError, ValueError
            As for field().
        """
        return self._on_points("deviation", points, model, dtype, threads)

    def coupling(self, points, model="thin-turn", dtype=numpy.float64, threads=None):
        """Each circuit's field per ampere at points: its coils with their turns at 1 A.

        Contracting it with the circuits' currents gives the field:
        numpy.tensordot(list(system.circuits.values()), coupling, 1).

        Parameters
        ----------
        points : array_like of shape (..., 3)
            x, y, z in m.
        model, dtype, threads
            As for field().

        Returns
        -------
        numpy.ndarray of shape (circuits, ..., 3)
            In T/A, the circuits along the first axis in the order of System.circuits (one
            circuit too has that axis), Bx, By, Bz along the last.

        Raises
        ------
        TypeError, ValueError, RefusedSystem
            As for field().
        """
        return self._on_points("coupling", points, model, dtype, threads)

    def uniform_region(self, tolerance=1e-3, target_field=None, model="thin-turn"):
        """The region around the centre within which |B - B0| / |B0| stays at most `tolerance`,
        as tessavar-calc uniformity --system.

        Ctrl+C interrupts it (KeyboardInterrupt).

        Parameters
        ----------
        tolerance : float or str, default 1e-3
            The largest relative deviation, dimensionless; read in 80 bits as tessavar-calc
            reads it.
        target_field : tuple of 3 float or str, optional
            (Bx, By, Bz) in T: first set the circuits' currents so that the field at the centre
            is this vector (least squares when the circuits cannot reach it), as
            --target-field.
        model : str, default "thin-turn"
            As for field().

        Returns
        -------
        SystemUniformRegion
            The ball radius, the cube half-side and the six axis distances in m, the gradient
            at the centre, the model, mu0, the currents and, with a target, the drive.

        Raises
        ------
        TypeError
            For an argument of another type.
        ValueError
            For a tolerance that is not a positive finite number, a target that is not three
            finite numbers, or an unknown model.
        RefusedSystem
            When there is no field at the centre (or none of the circuits gives one there, for
            a target), or it is singular there.
        """
        report = self._engine(model).uniform_region(_number("tolerance", tolerance),
                                                    _target_texts(target_field))
        return SystemUniformRegion._from_core(report)

    def deviation_map(self, plane="xz", at=0.0, extent=None, resolution=201, model="thin-turn"):
        """The deviation |B - B0| / |B0| sampled on a plane, for matplotlib's imshow, as
        tessavar-calc map --system samples it.

        Parameters
        ----------
        plane : {"xz", "yz", "xy"}, default "xz"
            The plane y = at, x = at or z = at.
        at : float, default 0.0
            The plane's place, m.
        extent : tuple of 4 float, optional
            (h0, h1, v0, v1), the horizontal and vertical ranges in m (default: every coil in
            view with a margin).
        resolution : int, default 201
            Samples along the longer side, 2 to 2048; proportionally fewer along the shorter.
        model : str, default "thin-turn"
            As for field().

        Returns
        -------
        values : numpy.ndarray of shape (rows, columns)
            The deviation, dimensionless, float64, row 0 at the top (v1) and column 0 at h0; NaN
            on a filament.
        extent : tuple of 4 float
            (h0, h1, v0, v1) in m, as imshow takes it.

        Raises
        ------
        TypeError
            For an argument of another type.
        ValueError
            For an unknown plane, a place or a range that is not finite, a range that does not
            run from a lower to a higher value, or a resolution out of range.
        RefusedSystem
            When there is no field at the centre, or a filament passes through it.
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
        return self._engine(model).deviation_map(plane, at, extent, resolution)

    def inductance(self):
        """The inductances of the coils and circuits as placed, as tessavar-calc inductance
        --system --json.

        Off the diagonal the mutual inductances of the mean turns times their turns (the closed
        form for parallel ones, Neumann's integral otherwise), on it each coil's
        self-inductance with its winding's section; per circuit the sums over its coils' block.

        Returns
        -------
        SystemInductance
            .coils, .matrix (H), .circuits (self, mutual, resistance, time_constant), .model,
            .mu0.

        Raises
        ------
        RefusedSystem
            For coils whose windings share volume, or a coil without winding.
        """
        return SystemInductance._from_core(self._engine("thin-turn").inductance())

    def forces(self, model="thin-turn"):
        """The force and the torque that all the other coils exert on each coil at the
        circuits' currents, as tessavar-calc forces --system --json.

        Ctrl+C interrupts it (KeyboardInterrupt).

        Parameters
        ----------
        model : str, default "thin-turn"
            As for field().

        Returns
        -------
        SystemForces
            .coils, a SystemCoilForce by name (force in N, torque about the coil's centre in
            N m, its current); .model; .mu0; .relative_error.

        Raises
        ------
        ValueError
            For an unknown model, or a winding model of a coil without winding.
        RefusedSystem
            For coils whose windings share volume, or forces the quadrature cannot settle.
        """
        return SystemForces._from_core(self._engine(model).forces())

    def budget(self):
        """What each circuit costs at its current, as tessavar-calc budget --system --json: the
        wire's length, R, the voltage R I and the power I^2 R, the wire's mass, L and L/R.

        Returns
        -------
        SystemBudget
            .circuits, a CircuitBudget by name; .model; .mu0.

        Raises
        ------
        RefusedSystem
            For a coil without winding, or coils whose windings share volume.
        """
        return SystemBudget._from_core(self._engine("thin-turn").budget())

    def tolerance(self, *, dx=0, dy=0, dz=0, rx=0, ry=0, rz=0, a2=0, b2=0, turns=0, coils=None,
                  samples=1000, seed=1, tolerance=1e-3, target_ball=None, confidence=0.95,
                  model="thin-turn", threads=None):
        """A Monte Carlo study of manufacturing errors of the system's coils, as tessavar-calc
        tolerance --system --json.

        Each bound is that of independent uniform errors in [-bound, bound], each coil drawn on
        its own; 0 (the default) draws nothing. The keyword bounds are every coil's, as --tol
        QUANTITY=BOUND; `coils` gives a coil its own, as --tol COIL:QUANTITY=BOUND. Of a placed
        system the errors add to its placement. Runs without the GIL; Ctrl+C interrupts it
        (KeyboardInterrupt).

        Parameters
        ----------
        dx, dy, dz : float or str, default 0
            Shifts, m.
        rx, ry, rz : float or str, default 0
            Turns about the axes, degrees.
        a2, b2 : float or str, default 0
            The winding's outer length or width come out that much larger, m.
        turns : float or str, default 0
            Whole turns (rounded from the draw).
        coils : dict of str to dict of str to float or str, optional
            {coil: {quantity: bound}}: that coil's bounds over every coil's.
        samples : int, default 1000
            Built systems of the Monte Carlo, 1 to 10^8.
        seed : int, default 1
            0 to 2^64 - 1, as tessavar-calc --seed.
        tolerance : float or str, default 1e-3
            The region's largest |B - B0| / |B0|, dimensionless.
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
        SystemToleranceStudy
            A ToleranceStudy with its bounds by coil and quantity, and mu0.

        Raises
        ------
        TypeError
            For a count, a number or a mapping of another type.
        ValueError
            For a bound, a count or a fraction out of range, an unknown coil or quantity, or
            bounds that leave a coil without winding or turns.
        RefusedSystem
            For a system without field at the centre.
        """
        every = {name: _number(name, bound) for name, bound in
                 zip(_QUANTITIES, (dx, dy, dz, rx, ry, rz, a2, b2, turns))}
        own = {}
        if coils is not None:
            if not isinstance(coils, Mapping):
                raise TypeError(f"coils must be a dict {{coil: {{quantity: bound}}}}, not "
                                f"{_given(coils)}")
            for coil, bounds in coils.items():
                if not isinstance(coil, str) or not isinstance(bounds, Mapping):
                    raise TypeError(f"coils must be a dict {{coil: {{quantity: bound}}}}, not "
                                    f"one with {_given(coil)}: {_given(bounds)}")
                own[coil] = {str(q): _number(f"the bounds of {coil}: {q}", b)
                             for q, b in bounds.items()}
        options = {"tolerance": _number("tolerance", tolerance),
                   "samples": _count("samples", samples), "seed": _count("seed", seed),
                   "confidence": _number("confidence", confidence),
                   "target_ball": None if target_ball is None
                   else _number("target_ball", target_ball),
                   "threads": _threads(threads)}
        return SystemToleranceStudy._from_core(self._engine(model).tolerance(every, own, options))

    def optimise(self, objective="ball", tolerance=1e-3, evaluations=300, model="thin-turn"):
        """The system's circuits adjusted for the largest uniform ball or cube, as tessavar-calc
        optimise --system.

        Circuit by circuit, the distances of its symmetric pairs of coils from the centre along
        their normal and their ampere-turn ratios, with the real windings of `model`, every
        coil kept clear of the others (the other axes' coils included). Ctrl+C stops the search
        (KeyboardInterrupt).

        Parameters
        ----------
        objective : {"ball", "cube"}, default "ball"
            The largest uniform ball or cube at `tolerance`.
        tolerance : float or str, default 1e-3
            The largest |B - B0| / |B0| of the region, dimensionless, between 0 and 1.
        evaluations : int, default 300
            The most candidates of each circuit's search, 1 to 100000.
        model : str, default "thin-turn"
            As for field().

        Returns
        -------
        SystemOptimum
            .system, the optimum as a System; .report, a SystemOptimiseReport of what
            tessavar-calc optimise --system --json prints.

        Raises
        ------
        TypeError
            For an argument of another type.
        ValueError
            For an option out of range, nothing to vary (no circuit with current has a
            symmetric pair), or a placed system (optimise the system before placed()).
        RefusedSystem
            For coils that meet at the start, or no field at the centre.
        """
        if self._placement is not None:
            raise ValueError("optimise() adjusts a system as described; call it on the system "
                             "before placed()")
        if not isinstance(objective, str):
            raise TypeError(f"objective must be 'ball' or 'cube', not {_given(objective)}")
        options = {"objective": objective, "tolerance": _number("tolerance", tolerance),
                   "evaluations": _count("evaluations", evaluations)}
        (text, description), report = self._engine(model).optimise(options)
        return SystemOptimum(System._of(text, description, None),
                             SystemOptimiseReport._from_core(report))

    def _campaign(self, call, sets, free, coils, sigma, model, measured):
        """The engine and the converted arguments of fit() or plan()."""
        if self._placement is not None:
            raise ValueError(f"{call[:-1]} calibrates a system as described, from which the "
                             "fit finds how it was built; call it on the system before placed()")
        if sigma is not None and not isinstance(sigma, (int, float, numpy.integer,
                                                         numpy.floating)):
            _reals("sigma", sigma)  # its type, whether or not a set takes it
        engine = self._engine(model)
        return engine, (_campaign_sets(call, sets, sigma, measured), _names("free", free, False),
                        _names("coils", coils, True))

    def fit(self, sets, free, coils=None, sigma=None, model="thin-turn", tolerance=None,
            target_field=None):
        """The system as built, from its measured field: the weighted nonlinear least-squares fit
        of the free parameters to the measurement sets, from the system as described, as
        tessavar-calc fit.

        Each set is one pass of the probe over its points with the circuits at fixed currents;
        the model of each set is the coils' field at its currents, moved and scaled by the free
        parameters, plus the background. Ceres Solver finds the parameters with the analytic
        derivatives; their uncertainties come from the covariance at the solution (rescaled by
        the reduced chi^2 when the stated sigma does not fit the residuals, which the result
        says), and a parameter the data cannot determine is named as such and left nominal. A
        fit that does not converge is returned marked so (FitResult.converged is False, and its
        repr says so first): check it before using the values. A three-coil design is fitted
        through its system, design.system().fit(...), whose one circuit is "I". Runs without
        the GIL; Ctrl+C interrupts it (KeyboardInterrupt).

        Parameters
        ----------
        sets : sequence of tuple
            Each (currents, points, B) or (currents, points, B, sigma): currents a dict
            {circuit: I} in A giving every circuit's current (a str is read as tessavar-calc
            reads a number); points an array-like of shape (N, 3), x, y, z in m in the
            system's frame; B the measured field there, shape (N, 3), T; sigma the standard
            uncertainty of each component, T, one number or one per point, shape (N,).
        free : str or sequence of str
            What may move, as --free: a comma list "place,background" or a sequence of kinds:
            "place" (each coil's dx, dy, dz in m and rx, ry, rz in degrees), "shift" (dx, dy,
            dz only), "turns" (a factor on each coil's ampere-turns), "current" (a factor per
            circuit), "background" (one uniform field Bx, By, Bz in T, the same in every set)
            and "gradient" (a background gradient about the origin, curl- and divergence-free:
            Gxx, Gxy, Gxz, Gyy, Gyz in T/m).
        coils : str or sequence of str, optional
            The coils whose place and turns are free, as --coils (default every coil).
        sigma : float or array-like of shape (N,), optional
            The sigma, T, of every set that gives none of its own.
        model : str, default "thin-turn"
            As for field().
        tolerance : float or str, optional
            The uniform region of the system as described and as fitted at this largest
            |B - B0| / |B0| (FitResult.region).
        target_field : tuple of 3 float or str, optional
            (Bx, By, Bz) in T: the circuit currents that give this field at the centre on the
            system as fitted, with the background found (FitResult.drive).

        Returns
        -------
        FitResult
            .parameters (value and uncertainty of each), .covariance, .correlations,
            .undetermined, .system (the system as fitted), .residuals, .chi2, .dof, .rms,
            .converged, and with a tolerance or a target .region and .drive.

        Raises
        ------
        TypeError
            For sets, currents, points, fields or sigmas that are not of their types.
        ValueError
            For a set that is not 3 or 4 items, points or fields not of shape (N, 3), a sigma
            of another shape, free kinds that are none or unknown, a coil the system has not,
            an unknown model, a tolerance or a target that is no finite number, or a placed
            system.
        CampaignError
            For a set naming a circuit the system has not or leaving one out, a set without
            sigma, a point, a field or a sigma that is not finite, a sigma that is not
            positive, or fewer measured values than free parameters; the message names the
            set and the point, counted from 1.
        RefusedSystem
            With a target field, when no circuit gives a field at the centre.
        """
        engine, arguments = self._campaign("fit():", sets, free, coils, sigma, model, True)
        options = {"tolerance": None if tolerance is None else _number("tolerance", tolerance),
                   "target_field": _target_texts(target_field)}
        report = engine.fit(*arguments, options)
        return FitResult._from_core(report, System._of(*report["system"], None))

    def plan(self, sets, free, coils=None, sigma=None, model="thin-turn"):
        """What a campaign would determine before it is measured, as tessavar-calc fit --plan:
        the standard uncertainty each free parameter would get from the planned points at the
        stated sigma, from the covariance at the system as described, and which parameters
        the points could not determine.

        Runs without the GIL; Ctrl+C interrupts it (KeyboardInterrupt).

        Parameters
        ----------
        sets : sequence of tuple
            Each (currents, points), (currents, points, B) or (currents, points, B, sigma), as
            for fit(); B is ignored (None will do), so a fit's sets plan as they are.
        free : str or sequence of str
            What may move, as for fit().
        coils : str or sequence of str, optional
            The coils whose place and turns are free (default every coil).
        sigma : float or array-like of shape (N,), optional
            The sigma, T, of every set that gives none of its own.
        model : str, default "thin-turn"
            As for field().

        Returns
        -------
        PlanResult
            .parameters (each at its nominal value with its expected uncertainty, None where
            undetermined), .covariance, .correlations, .undetermined, .values, .dof.

        Raises
        ------
        TypeError
            For sets, currents, points or sigmas that are not of their types.
        ValueError
            For a set that is not 2 to 4 items, points not of shape (N, 3), a sigma of another
            shape, free kinds that are none or unknown, a coil the system has not, an unknown
            model, or a placed system.
        CampaignError
            For a set naming a circuit the system has not or leaving one out, a set without
            sigma, or a point or a sigma that is not finite or a sigma not positive.
        """
        engine, arguments = self._campaign("plan():", sets, free, coils, sigma, model, False)
        return PlanResult._from_core(engine.plan(*arguments))

    def __eq__(self, other):
        if not isinstance(other, System):
            return NotImplemented
        return self._text == other._text and self._placement == other._placement

    def __hash__(self):
        return hash((self._text, self._placement))

    def _circuit_texts(self):
        return [f"{name} {amperes:.7g} A" for name, amperes in self._description["circuits"]]

    def __repr__(self):
        coils = [c["name"] for c in self._description["coils"]]
        shown = ", ".join(coils if len(coils) <= 8 else coils[:6] + ["...", coils[-1]])
        circuits = self._description["circuits"]
        text = (f"<System of {len(coils)} coil{'s' * (len(coils) != 1)} {shown} on "
                f"{len(circuits)} circuit{'s' * (len(circuits) != 1)} "
                f"{', '.join(self._circuit_texts())}, mu0 {self.mu0}")
        if self._placement is not None:
            text += ", placed " + ", ".join(f"{coil}=({', '.join(values)})"
                                           for coil, values in self._placement)
        return text + ">"

    def _repr_html_(self):
        def numbers(values):
            return ", ".join(f"{v:.7g}" for v in values)
        placed = dict(self._placement or ())
        head = "".join(f"<th>{h}</th>" for h in (
            "coil", "circuit", "side a, b (m)", "turns", "centre (m)", "pose", "winding",
            "placed dx, dy, dz (m), rx, ry, rz (°)"))
        rows = []
        for c in self.coils:
            pose = f"axis {c.axis}" if c.axis is not None else f"rotation {numbers(c.rotation)} °"
            winding = "thin turn" if c.winding is None else (
                f"{c.winding.thickness:.4g} × {c.winding.height:.4g} m, wire "
                f"{c.winding.wire:.4g} m")
            cells = (c.name, c.circuit, numbers(c.side), f"{c.turns:.7g}", numbers(c.centre),
                     pose, winding, ", ".join(placed[c.name]) if c.name in placed else "")
            rows.append("<tr>" + "".join(f"<td>{html.escape(v)}</td>" for v in cells) + "</tr>")
        caption = html.escape(f"System (mu0 {self.mu0}): " + ", ".join(self._circuit_texts()))
        return f"<table><caption>{caption}</caption><tr>{head}</tr>{''.join(rows)}</table>"
