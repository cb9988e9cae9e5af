# SPDX-FileCopyrightText: 2026 The Tessavar System developers
#
# SPDX-License-Identifier: MIT

"""Designs and results pickle and copy, and a multiprocessing pool computes over designs with
fork and spawn alike; a worker that fails gives its exception back and never hangs the pool."""
import copy
import dataclasses
import multiprocessing
import pickle

import numpy
import pytest

import tessavar

MERRITT = tessavar.Design().merritt()
DESIGNS = {
    "the default": tessavar.Design(),
    "unequal, current source": tessavar.Design(ea1LOW="0.45", eb2HIGH="1.1", ezHIGH="0.47",
                                               eSource1="2", source="current"),
    "placed": MERRITT.placed(HIGH=(0, 0, 0.001), LOW=(0.002, 0, 0, 0.5, -1, 0)),
    "placed by texts": MERRITT.placed(CENTER=("1e-3", "0", "-2e-3")),
}
PROTOCOLS = range(pickle.HIGHEST_PROTOCOL + 1)


def _copies(value):
    """Every way a value is copied: each pickle protocol, copy.copy and copy.deepcopy."""
    for protocol in PROTOCOLS:
        yield f"pickle protocol {protocol}", pickle.loads(pickle.dumps(value, protocol))
    yield "copy.copy", copy.copy(value)
    yield "copy.deepcopy", copy.deepcopy(value)


@pytest.mark.parametrize("design", DESIGNS.values(), ids=DESIGNS.keys())
@pytest.mark.parametrize("computed", [False, True], ids=["fresh", "computed"])
def test_a_design_copies_as_itself(design, computed):
    points = numpy.array([[0.01, -0.02, 0.03], [0.1, 0.05, -0.2]])
    expected = design.field(points, model="winding=2x3")
    if not computed:
        design = design.with_texts()  # one on which nothing was computed yet
    for how, again in _copies(design):
        assert type(again) is tessavar.Design, how
        assert again == design and hash(again) == hash(design), how
        assert (again.texts, again.source, again.placement, repr(again)) == \
            (design.texts, design.source, design.placement, repr(design)), how
        assert numpy.array_equal(again.field(points, model="winding=2x3"), expected), how
        with pytest.raises(AttributeError, match="immutable"):
            again.source = "current"


def _figures(record):
    if dataclasses.is_dataclass(record):
        return {f.name: getattr(record, f.name) for f in dataclasses.fields(record)}
    return {name: getattr(record, name) for name in type(record).__slots__}


def _same(a, b):
    """Equal values, arrays and nested dicts compared element by element."""
    if isinstance(a, dict):
        return a.keys() == b.keys() and all(_same(a[k], b[k]) for k in a)
    if isinstance(a, numpy.ndarray):
        return isinstance(b, numpy.ndarray) and a.dtype == b.dtype and numpy.array_equal(a, b)
    if isinstance(a, tessavar.Design):
        return a == b
    return type(a) is type(b) and a == b


RESULTS = {
    "Result": lambda: MERRITT.calculate(),
    "UniformRegion": lambda: MERRITT.uniform_region(1e-4),
    "Inductance": lambda: MERRITT.inductance(),
    "Optimum": lambda: MERRITT.optimise(objective="flat", evaluations=20),
    "forces": lambda: MERRITT.forces(),
    "tolerance study": lambda: MERRITT.tolerance(dz=1e-3, samples=3),
    "placement": lambda: DESIGNS["placed"].placement,
}


@pytest.mark.parametrize("make", RESULTS.values(), ids=RESULTS.keys())
def test_every_result_copies_as_itself(make):
    result = make()
    for how, again in _copies(result):
        assert type(again) is type(result), how
        if isinstance(result, dict):
            assert _same(result, again), how
            continue
        assert _same(_figures(result), _figures(again)), how
        # A record refuses as read-only, a frozen dataclass as a field it cannot assign.
        with pytest.raises(AttributeError, match="read-only|cannot assign"):
            again.texts = {}
        for value in _figures(again).values():
            if isinstance(value, numpy.ndarray):  # as read-only as the original
                assert not value.flags.writeable, how


def ball_radius(design):
    return design.uniform_region(1e-3).ball_radius


def calculated_design(texts):
    design = tessavar.Design(**texts)
    return design, design.calculate(), design.inductance()


POOL_DESIGNS = [MERRITT, DESIGNS["placed"], DESIGNS["unequal, current source"]]


@pytest.mark.parametrize("method", ["fork", "spawn"])
def test_a_pool_computes_over_designs_and_gives_back_a_workers_error(method):
    context = multiprocessing.get_context(method)
    with context.Pool(2) as pool:
        # Designs and results cross the process boundary both ways.
        radii = pool.map_async(ball_radius, POOL_DESIGNS).get(timeout=120)
        assert radii == [ball_radius(d) for d in POOL_DESIGNS]
        design, result, inductance = pool.apply_async(
            calculated_design, ({"ea1LOW": "0.45"},)).get(timeout=120)
        assert design == tessavar.Design(ea1LOW="0.45")
        assert result.texts == design.calculate().texts
        assert numpy.array_equal(inductance.matrix, design.inductance().matrix)
        # A worker's refusal comes back as the same exception, with the same message.
        failing = [MERRITT, tessavar.Design(eSource1="0"), MERRITT]
        with pytest.raises(tessavar.RefusedDesign) as raised:
            pool.map_async(ball_radius, failing).get(timeout=120)
        with pytest.raises(tessavar.RefusedDesign) as here:
            ball_radius(failing[1])
        assert str(raised.value) == str(here.value)
        with pytest.raises(tessavar.ConversionError):
            pool.apply_async(calculated_design, ({"ea1LOW": "3cm"},)).get(timeout=120)
        # And the pool goes on afterwards.
        assert pool.map_async(ball_radius, POOL_DESIGNS[:1]).get(timeout=120) == radii[:1]
