# SPDX-FileCopyrightText: 2026 The Tessavar System developers
#
# SPDX-License-Identifier: MIT

"""Geometry that leaves no figure, from Python: coils whose windings share volume refuse the
forces and the inductances, a point on a filament refuses every evaluation there and, at the
centre, every deviation; each with RefusedDesign and the words tessavar-calc prints. The
expectations are worked out by hand from the default design (mean turns 1 x 1 m at z = -1, 0, 1,
windings 0.99 to 1.01 m wide and 0.03 m high) and its Merritt layout."""
import math
import re

import numpy
import pytest

import tessavar

DEFAULT = tessavar.Design()
MERRITT = DEFAULT.merritt()
LOW_HIGH = "the coils LOW and HIGH meet: their windings as placed share volume"
CENTER_HIGH = "the coils CENTER and HIGH meet: their windings as placed share volume"
ON_CENTRE = ("the field is singular at the centre (0, 0, 0) m: a filament of CENTER passes "
             "through it")
# CENTER's side x = 0.5 (its mean turn 1 x 1 m) through (0.5, 0.25, 0).
ON_SIDE = "the field is singular at (0.5, 0.25, 0) m: a filament of CENTER passes through it"
CENTRE_ON_CENTER = MERRITT.placed(CENTER=(0.5, 0, 0))  # CENTER's side x = -0.5 moved to 0

MEETING = [
    # HIGH upright near the centre spans z = -+0.505 and so passes through LOW's winding.
    ("upright through LOW", MERRITT, {"HIGH": (0, 0, -0.4106, 90, 0, 0)}, [], LOW_HIGH),
    ("LOW on HIGH", MERRITT, {"LOW": (0, 0, 0.8212)}, [], LOW_HIGH),
    # HIGH 0.97 down stands on CENTER (1 - 0.97 - 0.015 = 0.015); 1E-6 more sinks it in.
    ("HIGH sunk into CENTER", DEFAULT, {"HIGH": (0, 0, -0.970001)}, [], CENTER_HIGH),
]


@pytest.mark.parametrize("call", ["forces", "inductance"])
@pytest.mark.parametrize("name, design, placement, options, message", MEETING,
                         ids=[row[0] for row in MEETING])
def test_coils_that_meet_are_refused(call, name, design, placement, options, message, calc):
    with pytest.raises(tessavar.RefusedDesign) as refused:
        getattr(design.placed(**placement), call)()
    assert str(refused.value) == message
    assert isinstance(refused.value, ValueError)
    # The program refuses with the same words.
    args = [f"--place={coil}=" + ",".join(map(str, values)) for coil, values in placement.items()]
    result = calc(call, *(["--merritt"] if design is MERRITT else []), *args, check=False)
    assert (result.returncode, result.stderr, result.stdout) == (1, message + "\n", "")


def test_windings_meeting_in_a_winding_model_and_touching():
    with pytest.raises(tessavar.RefusedDesign, match=f"^{re.escape(CENTER_HIGH)}$"):
        DEFAULT.placed(HIGH=(0, 0, -0.970001)).forces(model="winding=2x2")
    # Stacked face to face the windings touch, as the window allows: the figures stand, finite,
    # CENTER pushed up and HIGH down (the same sense of current attracts).
    for model in ("thin-turn", "winding=2x2"):
        forces = DEFAULT.placed(HIGH=(0, 0, -0.97)).forces(model=model)
        assert forces["relative_error"] < 1e-9
        for coil in ("LOW", "CENTER", "HIGH"):
            assert numpy.all(numpy.isfinite(forces["coils"][coil]["force"]))
        assert forces["coils"]["CENTER"]["force"][2] > 0 > forces["coils"]["HIGH"]["force"][2]
    matrix = DEFAULT.placed(HIGH=(0, 0, -0.97)).inductance().matrix
    assert numpy.all(numpy.isfinite(matrix))


@pytest.mark.parametrize("call, args", [
    ("uniform_region", ()), ("deviation_map", ()), ("tolerance", ()),
    ("deviation", ([[0, 0, 0.1]],))])
def test_a_filament_through_the_centre_refuses_every_deviation(call, args, calc):
    with pytest.raises(tessavar.RefusedDesign) as refused:
        getattr(CENTRE_ON_CENTER, call)(*args)
    assert str(refused.value) == ON_CENTRE
    result = calc("uniformity", "--merritt", "--place", "CENTER=0.5,0,0", check=False)
    assert (result.returncode, result.stderr) == (1, ON_CENTRE + "\n")


def test_the_odd_winding_grid_has_a_filament_on_the_mean_turn():
    # Gauss-Legendre with 3 nodes has one at the middle: a filament on the mean turn; 2 have not.
    with pytest.raises(tessavar.RefusedDesign, match=f"^{re.escape(ON_CENTRE)}$"):
        CENTRE_ON_CENTER.uniform_region(model="winding=3x3")
    assert CENTRE_ON_CENTER.uniform_region(model="winding=2x2").ball_radius >= 0


@pytest.mark.parametrize("call", ["field", "gradient", "coupling", "deviation"])
@pytest.mark.parametrize("count", [1, 2000])  # on the calling thread, and in parallel
def test_a_point_on_a_filament_is_refused(call, count):
    points = numpy.tile([0.1, 0.2, 0.05], (count, 1))
    points[count // 2] = [0.5, 0.25, 0]
    with pytest.raises(tessavar.RefusedDesign) as refused:
        getattr(MERRITT, call)(points)
    assert str(refused.value) == ON_SIDE


def test_a_point_just_off_a_filament_computes():
    # 1E-9 m outside CENTER's side x = 0.5, whose current runs along +y: the side's field
    # mu0 N I / (2 pi d) points along -z and outweighs the rest of the loop by 1E9.
    # The window's turns of the default winding: 2 H (a2 - a1) Lambda / (pi D^2).
    turns = 2 * 0.03 * (1.01 - 0.99) * 0.6 / (math.pi * 0.001 ** 2)
    d = 1e-9
    per_ampere = MERRITT.coupling([[0.5 + d, 0, 0]])[1, 0]  # CENTER's field per ampere
    d = (0.5 + d) - 0.5  # the distance as the float64 point holds it
    assert per_ampere[2] == pytest.approx(-2e-7 * turns / d, rel=1e-6)
    assert abs(per_ampere[0]) < 1e-6 * abs(per_ampere[2])
    field = MERRITT.field([[0.5 + 1e-9, 0, 0], [0.5, 0.25, 1e-12]])
    assert numpy.all(numpy.isfinite(field))
    assert CENTRE_ON_CENTER.placed(CENTER=(0.5 + 1e-7, 0, 0)).uniform_region().ball_radius >= 0
    assert math.isfinite(MERRITT.placed(CENTER=(0.5 + 1e-7, 0, 0)).deviation([[0, 0, 0.01]])[0])


# A height above 1000 m within 1024 80-bit epsilons of it (1.1E-13 m): in float64 the nearest
# double, 1000 itself; in longdouble 1E-13 above, where the nearest double lies beyond 1.1E-13.
@pytest.mark.parametrize("dtype, above", [(numpy.float64, "5e-14"), (numpy.longdouble, "1e-13")])
def test_a_point_on_a_far_coil_is_found_among_many(dtype, above):
    # CENTER moved 1000 m up: within the rounding of its height a point on its side x = 0.5 is
    # on the filament, among points off every coil's layer, at the end of the run and in its
    # middle.
    far = DEFAULT.placed(CENTER=(0, 0, 1000))
    points = numpy.tile(numpy.array([0.1, 0.2, 0.05], dtype=dtype), (3000, 1))
    for at in (2999, 1500):
        run = points.copy()
        run[at] = [dtype(0.5), dtype(0.25), dtype(1000) + dtype(above)]
        with pytest.raises(tessavar.RefusedDesign, match="a filament of CENTER passes through"):
            far.field(run)
    run = points.copy()
    run[1500] = [0.5, 0.25, 1000 + 1e-9]  # well off the filament: a large, finite field
    assert numpy.all(numpy.isfinite(far.field(run)))
