# SPDX-FileCopyrightText: 2026 The Tessavar System developers
#
# SPDX-License-Identifier: MIT

"""The coil as built from Python: placed designs against a segment sum over corners turned in
the test, the gradient against central differences, the forces against Newton and the
inductances, and the forces and the tolerance study against tessavar-calc's JSON."""
import dataclasses
import json
import math
import re

import numpy
import pytest

import tessavar
from conftest import assert_ctrl_c_interrupts
from test_field_arrays import MEAN_TURNS, POINTS, UNEQUAL, rectangle, segment_field
from test_reports import assert_agrees

# UNEQUAL's CENTER is the window's default coil: a1 = b1 = 0.99, a2 = b2 = 1.01, at z = 0.
MEAN_TURNS = {**MEAN_TURNS, 1: ("eNCENTER", 1.0, 1.0, 0.0)}
# Unequal placements of all three coils, every angle and both signs.
PLACEMENT = {"LOW": (0.004, -0.003, 0.002, 1.5, -0.7, 2.0),
             "CENTER": (-0.002, 0.001, -0.003, -0.4, 0.9, -1.1),
             "HIGH": (0.001, 0.005, -0.004, 0.6, 1.2, 30.0)}
PLACED = UNEQUAL.placed(**PLACEMENT)
NEAR_AND_FAR = numpy.array([[0.07, -0.05, 0.1], [0.0, 0.0, 0.015], [0.2, 0.15, 0.24],
                            [0.14, -0.19, -0.2], [1.5, -0.8, 2.0]])


def turned_corners(a, b, z, placement):
    """The mean turn's closed corner list, turned about its own centre first about X, then Y,
    then Z (degrees, right-handed), then shifted."""
    dx, dy, dz, rx, ry, rz = (list(placement) + [0, 0, 0])[:6]
    corners = rectangle(a, b, 0.0)

    def turn(axis, degrees):
        c, s = math.cos(math.radians(degrees)), math.sin(math.radians(degrees))
        i, j = [(1, 2), (2, 0), (0, 1)][axis]
        m = numpy.eye(3)
        m[i, i], m[i, j], m[j, i], m[j, j] = c, -s, s, c
        return m
    rotation = turn(2, rz) @ turn(1, ry) @ turn(0, rx)
    return corners @ rotation.T + numpy.array([dx, dy, z + dz])


def segment_sum(design, placement, points, current):
    values = design.calculate().values
    total = numpy.zeros_like(points, dtype=float)
    for k, coil in enumerate(("LOW", "CENTER", "HIGH")):
        turns, a, b, z = MEAN_TURNS[k]
        corners = turned_corners(a, b, z, placement.get(coil, (0, 0, 0)))
        for start, end in zip(corners[:-1], corners[1:]):
            total += segment_field(start, end, points, float(values[turns]) * current)
    return total


def test_the_placed_field_is_the_segment_sum_of_the_turned_corners():
    current = float(UNEQUAL.calculate().values["eSource2"])
    expected = segment_sum(UNEQUAL, PLACEMENT, NEAR_AND_FAR, current)
    field = PLACED.field(NEAR_AND_FAR)
    assert numpy.allclose(field, expected, rtol=1e-12, atol=1e-12 * numpy.abs(expected).max())
    # The placement matters well beyond that accuracy.
    assert numpy.abs(UNEQUAL.field(NEAR_AND_FAR) - expected).max() > 1e-4 * numpy.abs(expected).max()
    # The deviation, the coupling and the loops are those of the placed coils too.
    b0 = segment_sum(UNEQUAL, PLACEMENT, numpy.zeros((1, 3)), current)[0]
    deviation = numpy.linalg.norm(expected - b0, axis=-1) / numpy.linalg.norm(b0)
    assert numpy.allclose(PLACED.deviation(NEAR_AND_FAR), deviation, rtol=1e-9, atol=1e-15)
    coupling = PLACED.coupling(NEAR_AND_FAR)
    assert numpy.allclose(numpy.tensordot(numpy.full(3, current), coupling, 1), expected,
                          rtol=1e-12, atol=1e-12 * numpy.abs(expected).max())
    loops = PLACED.loops()
    for k, (vertices, _) in enumerate(loops):
        turns, a, b, z = MEAN_TURNS[k]
        coil = ("LOW", "CENTER", "HIGH")[k]
        assert numpy.allclose(vertices, turned_corners(a, b, z, PLACEMENT[coil]), atol=1e-15)


def test_the_map_and_the_region_of_a_placed_design_are_of_its_deviation():
    extent = (-0.12, 0.12, -0.1, 0.1)
    values, _ = PLACED.deviation_map("xz", at=0.02, extent=extent, resolution=9)
    rows, columns = values.shape
    points = numpy.zeros((rows, columns, 3))
    points[..., 0] = numpy.linspace(extent[0], extent[1], columns)[None, :]
    points[..., 2] = numpy.linspace(extent[3], extent[2], rows)[:, None]
    points[..., 1] = 0.02
    deviation = PLACED.deviation(points)
    assert numpy.allclose(values, deviation, rtol=1e-12, atol=1e-15)
    assert not numpy.allclose(deviation, UNEQUAL.deviation(points), rtol=1e-3)
    # Along each axis the region ends where the deviation of the placed design crosses the
    # tolerance, at most `accuracy` beyond the length found.
    region = PLACED.uniform_region(1e-3)
    for direction, unit in (("+z", (0, 0, 1)), ("-x", (-1, 0, 0)), ("+y", (0, 1, 0))):
        inside = region.axis[direction] * numpy.array(unit)
        outside = (region.axis[direction] + 2 * region.accuracy) * numpy.array(unit)
        assert PLACED.deviation(inside) <= 1e-3 <= PLACED.deviation(outside), direction
    assert region.ball_radius != UNEQUAL.uniform_region(1e-3).ball_radius


def test_the_placed_winding_carries_the_field_of_its_loops():
    # The winding's filaments, each turned with its coil: their segment sum is the field.
    loops = PLACED.loops(model="winding=2x3")
    assert len(loops) == 18
    total = numpy.zeros_like(POINTS)
    for vertices, ampere_turns in loops:
        for start, end in zip(vertices[:-1], vertices[1:]):
            total += segment_field(start, end, POINTS, ampere_turns)
    field = PLACED.field(POINTS, model="winding=2x3")
    assert numpy.allclose(total, field, rtol=1e-12, atol=1e-12 * numpy.abs(field).max())
    assert numpy.abs(field - UNEQUAL.field(POINTS, model="winding=2x3")).max() > \
        1e-4 * numpy.abs(field).max()


@pytest.mark.parametrize("model", ["thin-turn", "winding=2x3"])
def test_a_full_turn_and_no_shift_are_the_nominal_design_bit_for_bit(model):
    turned = UNEQUAL.placed(LOW=(0, 0, 0, 360, -360, 720), CENTER=(0, 0, 0),
                            HIGH=(0.0, -0.0, 0, 0, 0, -360))
    points = numpy.concatenate([POINTS, NEAR_AND_FAR])
    assert numpy.array_equal(turned.field(points, model=model, dtype=numpy.longdouble),
                             UNEQUAL.field(points, model=model, dtype=numpy.longdouble))
    assert numpy.array_equal(turned.gradient(points, model=model),
                             UNEQUAL.gradient(points, model=model))
    assert turned.uniform_region(model=model).ball_radius == \
        UNEQUAL.uniform_region(model=model).ball_radius
    assert numpy.array_equal(turned.inductance().matrix, UNEQUAL.inductance().matrix)


def test_placement_is_kept_shown_and_compared():
    assert PLACED.placement == {coil: tuple(map(float, p)) for coil, p in PLACEMENT.items()}
    assert eval(repr(PLACED), {"Design": tessavar.Design}) == PLACED
    assert PLACED != UNEQUAL and PLACED.placed() == UNEQUAL and UNEQUAL.placement == {}
    shifted = UNEQUAL.placed(HIGH=(0, 0, 0.001))
    assert repr(shifted).endswith(".placed(HIGH=(0, 0, 0.001, 0, 0, 0))")
    assert "0, 0, 0.001" in shifted._repr_html_() and "nominal" in shifted._repr_html_()
    # Changing a text keeps the coils where they were placed.
    assert shifted.with_texts(eSource1="-4").placement == shifted.placement


def test_the_inductances_of_placed_coils_follow_the_mutual_inductance_of_the_shift():
    # Parallel loops shifted along the axis: their mutual inductance is the nominal one at the
    # new distance, which moving the coil's ez text gives by the closed form.
    shifted = UNEQUAL.placed(HIGH=(0, 0, 0.03)).inductance().matrix
    moved = UNEQUAL.with_texts(ezHIGH="0.29").inductance().matrix
    assert numpy.allclose(shifted, moved, rtol=1e-12)


def test_the_gradient_is_the_central_difference_of_the_field_and_free_of_curl_and_divergence():
    # Steps of 10 um: the differences' error (h / d)^2 stays below 1E-6 at 2 cm from a side,
    # and the 80-bit field's rounding below 1E-13.
    h = 1e-5
    for design, model in ((PLACED, "thin-turn"), (UNEQUAL, "winding=2x3")):
        gradient = design.gradient(NEAR_AND_FAR, model=model)
        assert gradient.shape == (len(NEAR_AND_FAR), 3, 3)
        for j in range(3):
            step = numpy.zeros(3, dtype=numpy.longdouble)
            step[j] = h
            points = NEAR_AND_FAR.astype(numpy.longdouble)
            difference = (design.field(points + step, model=model, dtype=numpy.longdouble)
                          - design.field(points - step, model=model, dtype=numpy.longdouble))
            expected = (difference / (2 * h)).astype(float)
            scale = numpy.abs(gradient).max(axis=(1, 2))[:, None]
            assert numpy.all(numpy.abs(gradient[:, :, j] - expected) <= 1e-6 * scale)
        scale = numpy.abs(gradient).max(axis=(1, 2))
        assert numpy.all(numpy.abs(gradient - gradient.transpose(0, 2, 1)).max(axis=(1, 2))
                         <= 1e-13 * scale)
        assert numpy.all(numpy.abs(numpy.trace(gradient, axis1=1, axis2=2)) <= 1e-13 * scale)
    # The shape of the points leads, the Jacobian follows; longdouble on request.
    grid = numpy.zeros((2, 4, 3)) + 0.05
    assert PLACED.gradient(grid).shape == (2, 4, 3, 3)
    assert PLACED.gradient([0.1, 0, 0], dtype=numpy.longdouble).dtype == numpy.longdouble


def test_the_gradient_reads_float64_points_without_a_copy():
    import tracemalloc
    points = numpy.random.default_rng(5).uniform(-0.4, 0.4, (40000, 3))
    tracemalloc.start()
    PLACED.gradient(points)
    _, peak = tracemalloc.get_traced_memory()
    tracemalloc.stop()
    # The output alone is 3 x points.nbytes; a copy of the input would add one more.
    assert peak < 3.3 * points.nbytes


def test_forces_balance_and_the_axial_force_is_the_derivative_of_the_mutual_inductance():
    forces = PLACED.forces()
    assert {f.name for f in dataclasses.fields(forces)} == {"coils", "model", "relative_error"}
    assert forces["model"] == "thin-turn"
    coils = forces["coils"]
    centres = {coil: numpy.array(PLACEMENT[coil][:3]) + [0, 0, MEAN_TURNS[k][3]]
               for k, coil in enumerate(("LOW", "CENTER", "HIGH"))}
    force = sum(coils[c]["force"] for c in coils)
    scale = max(numpy.abs(coils[c]["force"]).max() for c in coils)
    # Newton's third law for each pair: the forces, and the moments about the origin, sum to 0.
    assert numpy.abs(force).max() <= 1e-10 * scale
    moment = sum(coils[c]["torque"] + numpy.cross(centres[c], coils[c]["force"]) for c in coils)
    assert numpy.abs(moment).max() <= 1e-10 * scale
    # Placed coils feel lateral forces and torques, well above that.
    assert numpy.abs(coils["HIGH"]["force"][:2]).max() > 1e-4 * scale
    assert numpy.abs(coils["HIGH"]["torque"]).max() > 1e-4 * scale
    # Coaxial: the axial force on HIGH is I^2 dM/dz of its mutual inductances with the others.
    current = float(UNEQUAL.calculate().values["eSource2"])
    h = 1e-4

    def mutual(dz):
        m = UNEQUAL.placed(HIGH=(0, 0, dz)).inductance().matrix
        return m[2, 0] + m[2, 1]
    expected = current ** 2 * (mutual(h) - mutual(-h)) / (2 * h)
    axial = UNEQUAL.forces()["coils"]["HIGH"]["force"]
    assert axial[2] == pytest.approx(expected, rel=1e-6)
    assert abs(axial[0]) < 1e-12 * abs(axial[2]) and abs(axial[1]) < 1e-12 * abs(axial[2])


def place_options(placement):
    return [f"--place={coil}=" + ",".join(map(str, values)) for coil, values in placement.items()]


UNEQUAL_ASSIGNMENTS = [f"{name}={text}" for name, text in UNEQUAL.texts.items()
                       if text != tessavar.Design().texts[name]]


@pytest.mark.parametrize("model", ["thin-turn", "winding=2x3"])
def test_forces_are_tessavar_calcs(calc, model):
    printed = json.loads(calc("forces", *UNEQUAL_ASSIGNMENTS, "--json", "--model", model,
                              *place_options(PLACEMENT)).stdout)
    forces = PLACED.forces(model=model)
    assert forces["model"] == printed["model"]
    assert forces["relative_error"] == printed["relative_error"]
    for coil, figures in printed["coils"].items():
        for name in ("force", "torque"):
            assert forces["coils"][coil][name].tolist() == figures[name]


STUDIES = {
    "placement errors with a target": (dict(dx=0.001, dz=0.0005, rx=0.1, ry=0.2),
                                       ["--tol", "dx=0.001", "--tol", "dz=0.0005", "--tol",
                                        "rx=0.1", "--tol", "ry=0.2", "--target-ball", "0.06",
                                        "--confidence", "0.8"],
                                       dict(target_ball=0.06, confidence=0.8)),
    "sizes and turns of a placed design": (dict(a2=0.002, b2=0.001, turns=3),
                                           ["--tol", "a2=0.002", "--tol", "b2=0.001", "--tol",
                                            "turns=3"], dict(tolerance=1e-4)),
}


@pytest.mark.parametrize("bounds, options, keywords", STUDIES.values(), ids=STUDIES.keys())
def test_the_tolerance_study_is_tessavar_calcs_for_the_same_seed(calc, bounds, options,
                                                                 keywords):
    placement = {"HIGH": PLACEMENT["HIGH"]} if "turns" in bounds else {}
    cli_options = [*options, *(["--tolerance", "1E-4"] if "tolerance" in keywords else [])]
    printed = json.loads(calc("tolerance", *UNEQUAL_ASSIGNMENTS, "--json", "--samples", "6",
                              "--seed", "7", *cli_options, *place_options(placement)).stdout)
    study = UNEQUAL.placed(**placement).tolerance(samples=6, seed=7, threads=2, **bounds,
                                                  **keywords)
    assert_agrees(study, printed)
    assert {"nominal", "sensitivity", "samples", "seed", "percentiles"} <= \
        {f.name for f in dataclasses.fields(study)}
    for figure, p in study["percentiles"].items():
        assert p["5"] is None or p["5"] <= p["50"] <= p["95"], figure


def test_a_sensitivity_entry_is_the_uniform_region_of_the_same_placed_design():
    study = UNEQUAL.tolerance(dz=0.002, ry=0.3, samples=2)
    entries = {(e["coil"], e["quantity"]): e for e in study["sensitivity"]}
    assert len(entries) == 6
    for (coil, quantity), placement in ((("HIGH", "dz"), (0, 0, 0.002)),
                                        (("LOW", "ry"), (0, 0, 0, 0, 0.3, 0))):
        region = UNEQUAL.placed(**{coil: placement}).uniform_region()
        assert entries[coil, quantity]["plus"]["ball_radius"] == region.ball_radius
        assert entries[coil, quantity]["plus"]["cube_half_side"] == region.cube_half_side
    assert study["nominal"]["ball_radius"] != entries["HIGH", "dz"]["plus"]["ball_radius"]


def test_zero_bounds_give_the_nominal_figures():
    design = PLACED
    study = design.tolerance(samples=5, seed=3)
    region = design.uniform_region()
    nominal = study["nominal"]
    assert nominal["ball_radius"] == region.ball_radius
    assert nominal["cube_half_side"] == region.cube_half_side
    assert numpy.array_equal(nominal["b0"], design.field([0, 0, 0]))
    assert numpy.array_equal(nominal["gradient_matrix"], design.gradient([0, 0, 0]))
    assert nominal["b0_change"] == 0 and study["sensitivity"] == [] and study["bounds"] == {}
    for figure, p in study["percentiles"].items():
        assert p["5"] == p["50"] == p["95"] == nominal[figure], figure


def test_ctrl_c_interrupts_a_tolerance_study():
    script = ("import tessavar\n"
              "d = tessavar.Design().merritt()\n"
              "print('computing', flush=True)\n"
              "d.tolerance(dz=0.001, rx=0.1, samples=100000, threads=1)\n"
              "print('finished', flush=True)\n")
    assert_ctrl_c_interrupts(script)


BAD_PLACEMENTS = {
    "a coil in lower case": (TypeError, dict(low=(0, 0, 0)),
                             "placed() got an unknown coil 'low'; did you mean 'LOW'?"),
    "no such coil": (TypeError, dict(MIDDLE=(0, 0, 0)),
                     "unknown coil 'MIDDLE' (the coils are LOW, CENTER, HIGH)"),
    "two numbers": (ValueError, dict(HIGH=(0.1, 0.2)),
                    "the placement of HIGH needs 3 shifts or 3 shifts and 3 angles, not 2 "
                    "numbers"),
    "five numbers": (ValueError, dict(LOW=(0, 0, 0, 1, 2)), "not 5 numbers"),
    "a NaN": (ValueError, dict(CENTER=(0, float("nan"), 0)),
              "the placement of CENTER: 'nan' is not a number"),
    "an infinite angle": (ValueError, dict(LOW=(0, 0, 0, 0, float("inf"), 0)),
                          "the placement of LOW: 'inf' is not a number"),
    "a number alone": (TypeError, dict(HIGH=0.001), "the placement of HIGH must be a tuple"),
}


@pytest.mark.parametrize("error, coils, message", BAD_PLACEMENTS.values(),
                         ids=BAD_PLACEMENTS.keys())
def test_a_bad_placement_is_refused_with_its_reason(error, coils, message):
    with pytest.raises(error, match=re.escape(message)):
        UNEQUAL.placed(**coils)


BAD_STUDIES = {
    "a negative bound": (dict(dz=-0.001),
                         "dz '-0.001': the bound must be a finite number of 0 or more"),
    "a NaN bound": (dict(rx=float("nan")), "rx: 'nan' is not a number"),
    "no samples": (dict(samples=0), "samples '0' is not a whole number of 1 or more"),
    "a negative seed": (dict(seed=-1), "seed '-1' is not a whole number of 0 or more"),
    "a tolerance of 1": (dict(tolerance=1), "tolerance '1' is not a fraction between 0 and 1"),
    "a tolerance too fine": (dict(tolerance=1e-18), "tolerance '1e-18' is finer than 1E-17"),
    "no target": (dict(target_ball=0), "target_ball '0' is not a radius above 0"),
    "a confidence of 1": (dict(confidence=1), "confidence '1' is not a fraction between 0 and 1"),
    "no threads": (dict(threads=0), "threads must be at least 1, not 0"),
    # The study draws down to -bound: a bound of a winding's whole thickness (CENTER's a2 - a1 =
    # 1.01 - 0.99, LOW's b2 - b1 = 0.45 - 0.39 m) or of a coil's turns (CENTER's 229.2) leaves a
    # coil that cannot be built.
    "an a2 bound of a winding's thickness": (
        dict(a2=0.02), "the a2 bound 0.02 m leaves CENTER no winding: its outer length a2 "
        "exceeds its hole by 0.02 m"),
    "a b2 bound beyond a winding's thickness": (
        dict(b2=0.07), "the b2 bound 0.07 m leaves LOW no winding: its outer width b2 exceeds "
        "its hole by 0.06 m"),
    "a turns bound of a coil's turns": (
        dict(turns=230), "the turns bound 230 leaves CENTER no turns: it has 229.2"),
}


@pytest.mark.parametrize("keywords, message", BAD_STUDIES.values(), ids=BAD_STUDIES.keys())
def test_a_bad_tolerance_study_is_refused_with_its_reason(keywords, message):
    with pytest.raises(ValueError, match=re.escape(message)):
        UNEQUAL.tolerance(samples=keywords.pop("samples", 1), **keywords)


def test_what_a_placed_design_cannot_do():
    with pytest.raises(TypeError, match="unexpected keyword argument 'dw'"):
        UNEQUAL.tolerance(dw=0.001)
    with pytest.raises(ValueError, match=re.escape("optimise() adjusts a design in its nominal "
                                                   "places; call it on the design before "
                                                   "placed()")):
        PLACED.optimise()
    with pytest.raises(tessavar.RefusedDesign):
        UNEQUAL.with_texts(eSource1="0").placed(HIGH=(0, 0, 0.001)).tolerance(dz=0.001)
