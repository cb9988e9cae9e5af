# SPDX-FileCopyrightText: 2026 The Tessavar System developers
#
# SPDX-License-Identifier: MIT

"""Design.field, deviation, coupling and loops on numpy arrays: against the committed mpmath
references, tessavar-calc's 21-digit table, and an independent segment formula."""
import csv
import re
import signal
import subprocess
import sys
import io
import threading
import time

import numpy
import pytest

import tessavar
from conftest import header_constant, header_text

MU0_OVER_4PI = 1e-7  # the program's kMu0 / kFourPi


def reference_design(ref):
    texts = dict(a.split("=", 1) for a in ref["assignments"])
    return tessavar.Design(source="current" if ref["current"] else "voltage", **texts)


def test_thin_turn_field_matches_mpmath_off_the_axis(field_reference):
    design = reference_design(field_reference)
    rows = numpy.array(field_reference["grid_rows"])
    b = design.field(rows[:, :3])
    scale = numpy.linalg.norm(rows[:, 3:6], axis=1, keepdims=True)
    assert numpy.all(numpy.abs(b - rows[:, 3:6]) <= 1e-13 * scale)
    deviation = design.deviation(rows[:, :3])
    assert numpy.all(numpy.abs(deviation - rows[:, 6]) <= 1e-9 * rows[:, 6] + 1e-15)


def winding_cases():
    text = header_text("analysis/winding_reference.h")
    pattern = (r'\{"([^"]+)",\s*([-0-9.e]+)L,\s*([-0-9.e]+)L,\s*([-0-9.e]+)L,\s*'
               r'\{([-0-9.e]+)L,\s*([-0-9.e]+)L,\s*([-0-9.e]+)L\}\}')
    return [pytest.param([float(v) for v in m[1:4]], [float(v) for v in m[4:7]], id=m[0])
            for m in re.findall(pattern, text)]


# The thick coil of tests/analysis/winding_reference.py as CENTER: a1, a2, b2, H, z; N I = 300.
THICK = dict(ea1CENTER="0.30", ea2CENTER="0.36", eb2CENTER="0.45", eHCENTER="0.04",
             ezCENTER="0.015")
THICK_AMPERE_TURNS = 200 * 1.5


@pytest.mark.parametrize("point, expected", winding_cases())
def test_winding_field_matches_the_quadrature_over_the_cross_section(point, expected):
    # The CENTER coil's field per ampere, over its N turns, is its field per ampere-turn.
    design = tessavar.Design(**THICK)
    turns = design.calculate().values["eNCENTER"]
    coupling = design.coupling([point], model="winding=32x32", dtype=numpy.longdouble)
    b = coupling[1, 0] / turns * THICK_AMPERE_TURNS
    assert numpy.linalg.norm(b - numpy.array(expected)) <= 1e-13 * numpy.linalg.norm(expected)


def test_winding_field_at_the_centre_of_the_merritt_layout():
    b0 = header_constant("analysis/winding_reference.h", "kMerrittWindingB0")
    b = tessavar.Design().merritt().field([0, 0, 0], model="winding")
    assert b[2] == pytest.approx(b0, rel=1e-9)
    assert abs(b[0]) < 1e-20 * b0 and abs(b[1]) < 1e-20 * b0


def test_longdouble_is_the_clis_21_digit_table_read_back_exactly(calc, field_reference):
    design = reference_design(field_reference)
    table = calc("field", "--from", "-0.13,0.07,-0.2", "--to", "0.21,-0.11,0.3", "--steps",
                 "17", *(["--current"] if field_reference["current"] else []),
                 *field_reference["assignments"]).stdout
    rows = list(csv.reader(io.StringIO(table)))[1:]
    exact = numpy.array([[numpy.longdouble(v) for v in row[:6]] for row in rows])
    b = design.field(exact[:, :3], dtype=numpy.longdouble)
    assert b.dtype == numpy.longdouble
    assert numpy.array_equal(b, exact[:, 3:6])
    # float64 is the same values rounded once.
    assert numpy.array_equal(design.field(exact[:, :3]), exact[:, 3:6].astype(numpy.float64))


UNEQUAL = tessavar.Design(ea1LOW="0.30", ea2LOW="0.36", eb2LOW="0.45", ezLOW="-0.21",
                          ea1HIGH="0.40", ea2HIGH="0.47", eb2HIGH="0.38", ezHIGH="0.26",
                          eDHIGH="0.0015", eSource1="-3")
POINTS = numpy.array([[0.07, -0.05, 0.1], [-0.3, 0.21, -0.4], [0.0, 0.0, 0.015],
                      [0.12, 0.31, 0.05]])


@pytest.mark.parametrize("model", ["thin-turn", "winding=3x2"])
def test_coupling_contracted_with_the_currents_is_the_field(model):
    current = UNEQUAL.calculate().values["eSource2"]
    coupling = UNEQUAL.coupling(POINTS, model=model)
    assert coupling.shape == (3, 4, 3)
    summed = numpy.tensordot(numpy.full(3, float(current)), coupling, 1)
    field = UNEQUAL.field(POINTS, model=model)
    assert numpy.allclose(summed, field, rtol=1e-14, atol=1e-14 * numpy.abs(field).max())
    # Each coil contributes: no coil's column is the whole field.
    assert all(numpy.abs(coupling[k] * float(current) - field).max() > 1e-3 *
               numpy.abs(field).max() for k in range(3))


def segment_field(start, end, points, current):
    """Biot-Savart of a straight segment in closed form: mu0 I / 4 pi (a x b) (|a| + |b|) /
    (|a| |b| (|a| |b| + a . b)), a and b from the point to the ends."""
    a, b = start - points, end - points
    na, nb = numpy.linalg.norm(a, axis=-1), numpy.linalg.norm(b, axis=-1)
    factor = (na + nb) / (na * nb * (na * nb + numpy.sum(a * b, axis=-1)))
    return MU0_OVER_4PI * current * numpy.cross(a, b) * factor[..., None]


def rectangle(a, b, z):
    """The corners of an a x b loop in the plane z, counterclockwise seen from +Z, closed."""
    return numpy.array([[a / 2, -b / 2, z], [a / 2, b / 2, z], [-a / 2, b / 2, z],
                        [-a / 2, -b / 2, z], [a / 2, -b / 2, z]])


# The mean turns of UNEQUAL's outer coils by hand: am = (a1 + a2) / 2, b1 = b2 - (a2 - a1),
# bm = (b1 + b2) / 2, in the plane ez.
MEAN_TURNS = {0: ("eNLOW", 0.33, 0.42, -0.21), 2: ("eNHIGH", 0.435, 0.345, 0.26)}


@pytest.mark.parametrize("coil", MEAN_TURNS, ids=["LOW", "HIGH"])
def test_each_coils_coupling_is_its_mean_turns_field_per_ampere(coil):
    turns, a, b, z = MEAN_TURNS[coil]
    n = float(UNEQUAL.calculate().values[turns])
    corners = rectangle(a, b, z)
    expected = sum(segment_field(s, e, POINTS, n) for s, e in zip(corners[:-1], corners[1:]))
    coupling = UNEQUAL.coupling(POINTS)[coil]
    assert numpy.allclose(coupling, expected, rtol=1e-12, atol=1e-12 * numpy.abs(expected).max())


@pytest.mark.parametrize("model, count", [("thin-turn", 3), ("winding=2x3", 18)])
def test_loops_carry_the_field_of_the_model(model, count):
    loops = UNEQUAL.loops(model=model)
    assert len(loops) == count
    total = numpy.zeros_like(POINTS)
    for vertices, ampere_turns in loops:
        assert vertices.shape == (5, 3) and numpy.array_equal(vertices[0], vertices[-1])
        for start, end in zip(vertices[:-1], vertices[1:]):
            total += segment_field(start, end, POINTS, ampere_turns)
    field = UNEQUAL.field(POINTS, model=model)
    assert numpy.allclose(total, field, rtol=1e-12, atol=1e-12 * numpy.abs(field).max())


@pytest.mark.parametrize("shape", [(3,), (7, 3), (4, 5, 3), (2, 1, 2, 3)])
def test_any_leading_shape_broadcasts(shape):
    rng = numpy.random.default_rng(26)
    points = rng.uniform(-0.3, 0.3, shape)
    flat = points.reshape(-1, 3)
    expected = numpy.array([UNEQUAL.field(p) for p in flat]).reshape(shape)
    assert numpy.array_equal(UNEQUAL.field(points), expected)
    assert UNEQUAL.deviation(points).shape == shape[:-1]
    assert UNEQUAL.coupling(points).shape == (3,) + shape
    # Lists and Fortran-ordered (non-C-contiguous) arrays are read too.
    assert numpy.array_equal(UNEQUAL.field(points.tolist()), expected)
    assert numpy.array_equal(UNEQUAL.field(numpy.asfortranarray(points)), expected)


def test_a_big_array_uses_the_threads_and_gives_the_same_values():
    points = numpy.random.default_rng(1).uniform(-0.4, 0.4, (20000, 3))
    assert numpy.array_equal(UNEQUAL.field(points, threads=1), UNEQUAL.field(points))


def test_a_float64_array_is_read_without_a_copy():
    import tracemalloc
    points = numpy.random.default_rng(2).uniform(-0.4, 0.4, (200000, 3))
    tracemalloc.start()
    UNEQUAL.field(points)
    _, peak = tracemalloc.get_traced_memory()
    tracemalloc.stop()
    # The output alone is points.nbytes; a copy of the input would double the peak.
    assert peak < 1.2 * points.nbytes


def test_other_python_threads_run_while_the_field_computes():
    points = numpy.random.default_rng(3).uniform(-0.4, 0.4, (1_000_000, 3))
    ticks = []
    running = threading.Event()

    def count():
        running.set()
        while running.is_set():
            ticks.append(time.perf_counter())
            time.sleep(0.001)
    thread = threading.Thread(target=count)
    thread.start()
    running.wait()
    start = time.perf_counter()
    UNEQUAL.field(points, threads=1)
    end = time.perf_counter()
    running.clear()
    thread.join()
    during = [t for t in ticks if start < t < end]
    # The counter ticks every millisecond or so; holding the GIL would stop it for the call.
    assert len(during) > 0.2 * (end - start) / 0.001


def test_ctrl_c_interrupts_a_long_call():
    # Some minutes of work: 10^5 points in a model of 3 x 64 x 64 filaments, on one core.
    script = ("import sys, numpy, tessavar\n"
              "d = tessavar.Design()\n"
              "d.field([0, 0, 0], model='winding=64x64')\n"
              "print('computing', flush=True)\n"
              "d.field(numpy.zeros((100000, 3)) + 0.1, model='winding=64x64', threads=1)\n"
              "print('finished', flush=True)\n")
    child = subprocess.Popen([sys.executable, "-c", script], stdout=subprocess.PIPE,
                             stderr=subprocess.PIPE, text=True)
    assert child.stdout.readline() == "computing\n"
    time.sleep(0.3)
    child.send_signal(signal.SIGINT)
    out, err = child.communicate(timeout=30)
    assert "finished" not in out
    # Python ends on an uncaught KeyboardInterrupt by the signal itself, after the traceback.
    assert err.rstrip().endswith("KeyboardInterrupt") and child.returncode == -signal.SIGINT
