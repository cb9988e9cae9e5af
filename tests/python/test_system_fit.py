# SPDX-FileCopyrightText: 2026 The Tessavar System developers
#
# SPDX-License-Identifier: MIT

"""The calibration of a system from Python: campaigns measured on systems built off their
description, their fields summed here in numpy over the turned segments of every coil (with a
background, its gradient and Gaussian noise), fitted back and planned; the route of a design
through its system; and the campaigns the package refuses."""
import dataclasses
import pickle

import numpy
import pytest

import tessavar
from test_system_field import MU0_OVER_4PI, loop_field, pose_of

# Unequal rectangles on two circuits: a Z pair of unequal turns, an X coil posed by its axis and
# one turned by angles, a circuit driven both ways.
CIRCUITS = {"Z": {"current": 1.5}, "X": {"current": 0.7}}
COILS = [
    {"name": "Z1", "circuit": "Z", "side": [1.0, 0.8], "turns": 30, "centre": [0, 0, -0.3],
     "axis": "z"},
    {"name": "Z2", "circuit": "Z", "side": [1.0, 0.8], "turns": 34, "centre": [0.01, 0, 0.32],
     "axis": "z"},
    {"name": "X1", "circuit": "X", "side": [0.9, 1.1], "turns": 20, "centre": [-0.4, 0, 0],
     "axis": "x"},
    {"name": "X2", "circuit": "X", "side": [0.9, 1.1], "turns": -22, "centre": [0.42, 0.02, 0],
     "rotation": [10, 80, 0]},
]
SYSTEM = tessavar.System(circuits=CIRCUITS, coils=COILS)
# Every circuit off, each on alone (X reversed), and both on.
CURRENTS = [{"Z": 0, "X": 0}, {"Z": 1.5, "X": 0}, {"Z": 0, "X": -0.7}, {"Z": 1.2, "X": 0.5}]
GRID = numpy.linspace(-0.2, 0.2, 5)
POINTS = numpy.stack(numpy.meshgrid(GRID, GRID * 0.9, GRID * 1.1, indexing="ij"),
                     -1).reshape(-1, 3)

# Systems as built: the values of the parameters the fit frees, by label; every other one
# nominal.
BUILT = {
    "place and turns of two coils, background, gradient": (
        "place,turns,background,gradient", ("Z1", "X2"),
        {"Z1.dx": 2e-3, "Z1.dy": -1e-3, "Z1.dz": 5e-4, "Z1.rx": 0.3, "Z1.ry": -0.2, "Z1.rz": 0.1,
         "Z1.turns": 1.004, "X2.dx": -1.5e-3, "X2.dz": 1e-3, "X2.ry": 0.4, "X2.rz": -0.25,
         "X2.turns": 0.995, "background.Bx": 2e-5, "background.By": -1e-5,
         "background.Bz": 4e-5, "gradient.Gxx": 3e-6, "gradient.Gxy": -2e-6,
         "gradient.Gxz": 1e-6, "gradient.Gyy": -4e-6, "gradient.Gyz": 2.5e-6}),
    "every coil shifted, the currents off": (
        ["shift", "current"], None,
        {"Z1.dz": 1e-3, "Z2.dx": -2e-3, "Z2.dz": -5e-4, "X1.dx": 1.5e-3, "X1.dy": 1e-3,
         "X2.dy": -1e-3, "X2.dz": 2e-3, "Z.current": 1.003, "X.current": 0.996}),
}


def built_field(coils, currents, points, values, mu0="window"):
    """B of the coils as the parameters' values build them, at the set's currents: each coil
    turned about its centre (after its pose) by rx, ry, rz and shifted by dx, dy, dz, its
    ampere-turns times its turns factor and its circuit's current factor, plus the background
    and its gradient about the origin."""
    def value(label, nominal=0.0):
        return values.get(label, nominal)
    total = numpy.zeros_like(points)
    for coil in coils:
        name = coil["name"]
        placement = [value(f"{name}.{q}") for q in ("dx", "dy", "dz", "rx", "ry", "rz")]
        turn, centre = pose_of(coil, placement)
        ampere_turns = (coil["turns"] * value(f"{name}.turns", 1.0) * currents[coil["circuit"]]
                        * value(f"{coil['circuit']}.current", 1.0))
        total += loop_field(points, *coil["side"], 0.0, turn, centre, ampere_turns,
                            MU0_OVER_4PI[mu0])
    gxx, gxy, gxz, gyy, gyz = (value(f"gradient.G{c}") for c in ("xx", "xy", "xz", "yy", "yz"))
    gradient = numpy.array([[gxx, gxy, gxz], [gxy, gyy, gyz], [gxz, gyz, -gxx - gyy]])
    background = numpy.array([value(f"background.B{c}") for c in "xyz"])
    return total + background + points @ gradient.T


def campaign(values, sigma, seed, coils=COILS, currents=CURRENTS, points=POINTS):
    rng = numpy.random.default_rng(seed)
    return [(set_currents, points,
             built_field(coils, set_currents, points, values) + rng.normal(0, sigma, points.shape))
            for set_currents in currents]


def by_label(result):
    return {p.label: p for p in result.parameters}


@pytest.mark.parametrize("free, coils, truth", BUILT.values(), ids=BUILT.keys())
def test_noise_free_data_give_the_system_as_built(free, coils, truth):
    result = SYSTEM.fit(campaign(truth, 0, 0), free=free, coils=coils, sigma=1e-9)
    assert result.converged, result.solver_message
    assert result.undetermined == ()
    for p in result.parameters:
        assert abs(p.value - truth.get(p.label, p.nominal)) < 1e-9 * p.scale, p
    # The system as fitted carries the coils' own field as built (the background is no part of
    # it), and the residuals are what is left of the measured field.
    coupled = built_field(COILS, CURRENTS[3], POINTS,
                          {k: v for k, v in truth.items() if not k.startswith(("back", "grad"))})
    fitted = result.system.with_currents(CURRENTS[3]).field(POINTS)
    assert numpy.abs(fitted - coupled).max() < 1e-9 * numpy.abs(coupled).max()
    assert len(result.residuals) == len(result.rms) == len(result.set_chi2) == len(CURRENTS)
    assert all(r.shape == POINTS.shape for r in result.residuals)
    assert max(result.rms) < 1e-15


@pytest.mark.parametrize("free, coils, truth", BUILT.values(), ids=BUILT.keys())
def test_noisy_data_give_each_parameter_within_three_sigma_and_the_plan_foresees_it(free, coils,
                                                                                     truth):
    sigma = 1e-8
    # Of 22 calibrated pulls, one lies beyond 3 in about one seed of 16: this seed has none.
    sets = campaign(truth, sigma, 2)
    result = SYSTEM.fit(sets, free=free, coils=coils, sigma=sigma)
    assert result.converged and not result.sigma_rescaled
    assert result.values == 3 * len(POINTS) * len(CURRENTS)
    assert result.dof == result.values - len(result.parameters)
    assert abs(result.reduced_chi2 - 1) < 3 * (2 / result.dof) ** 0.5
    assert result.chi2 == pytest.approx(sum(result.set_chi2), rel=1e-12)
    measured = numpy.concatenate([b for _, _, b in sets])
    assert numpy.sqrt(numpy.mean(numpy.concatenate(result.residuals) ** 2)) == \
        pytest.approx(sigma, rel=0.1)
    assert numpy.abs(numpy.concatenate(result.residuals)).max() < 6 * sigma
    assert numpy.abs(measured).max() > 1e3 * sigma  # the residuals are not the field itself
    # Each residual is the measured field less that of the system the values build.
    fitted = {p.label: p.value for p in result.parameters}
    for (currents, points, b), residual in zip(sets, result.residuals):
        left = b - built_field(COILS, currents, points, fitted)
        assert numpy.abs(residual - left).max() < 1e-6 * sigma
    pulls = [(p.value - truth.get(p.label, p.nominal)) / p.uncertainty for p in result.parameters]
    assert max(abs(pull) for pull in pulls) < 3, dict(zip(by_label(result), pulls))
    covariance = result.covariance
    assert covariance.shape == (len(pulls),) * 2
    assert numpy.allclose(covariance, covariance.T, rtol=1e-12, atol=0)
    assert [p.uncertainty for p in result.parameters] == \
        pytest.approx(numpy.sqrt(numpy.diag(covariance)), rel=1e-12)
    # Planned on the same points before the probe moved: the uncertainties the fit found, from
    # the Jacobian at the system as described rather than as built.
    plan = SYSTEM.plan([(currents, points) for currents, points, _ in sets], free=free,
                       coils=coils, sigma=sigma)
    assert [p.label for p in plan.parameters] == [p.label for p in result.parameters]
    assert [p.value for p in plan.parameters] == [p.nominal for p in plan.parameters]
    assert [p.uncertainty for p in plan.parameters] == \
        pytest.approx([p.uncertainty for p in result.parameters], rel=0.02)
    assert (plan.values, plan.dof, plan.undetermined) == (result.values, result.dof, ())


# How each kind of parameter is named, what it is in, its nominal value and the size against
# which its uncertainty would be absurd: a coil's largest side, 90 degrees, 1, the campaign's
# largest field, that over the system's largest side.
KINDS = {"dx": ("shift", "m"), "dy": ("shift", "m"), "dz": ("shift", "m"), "rx": ("turn", "deg"),
         "ry": ("turn", "deg"), "rz": ("turn", "deg"), "turns": ("turns", "1"),
         "current": ("current", "1"), "Bx": ("background", "T"), "By": ("background", "T"),
         "Bz": ("background", "T"), "Gxx": ("gradient", "T/m"), "Gxy": ("gradient", "T/m"),
         "Gxz": ("gradient", "T/m"), "Gyy": ("gradient", "T/m"), "Gyz": ("gradient", "T/m")}
ORDER = {
    "place and turns of two coils, background, gradient":
        [f"{coil}.{q}" for coil in ("Z1", "X2")
         for q in ("dx", "dy", "dz", "rx", "ry", "rz", "turns")]
        + [f"background.B{c}" for c in "xyz"]
        + [f"gradient.G{c}" for c in ("xx", "xy", "xz", "yy", "yz")],
    "every coil shifted, the currents off":
        [f"{coil['name']}.d{c}" for coil in COILS for c in "xyz"] + ["Z.current", "X.current"],
}


@pytest.mark.parametrize("case", BUILT, ids=BUILT.keys())
def test_each_parameter_is_named_and_scaled_by_its_kind_in_the_calibrations_order(case):
    free, coils, truth = BUILT[case]
    sets = campaign(truth, 1e-8, 7)
    result = SYSTEM.fit(sets, free=free, coils=coils, sigma=1e-8)
    plan = SYSTEM.plan(sets, free=free, coils=coils, sigma=1e-8)
    def largest(fields):
        return max(numpy.linalg.norm(field, axis=-1).max() for field in fields)
    # The field the nominal system gives in the campaign and, for a fit, the one measured.
    modelled = largest(built_field(COILS, c, POINTS, {}) for c, _, _ in sets)
    measured = largest(b for _, _, b in sets)
    assert measured > 1.1 * modelled or "background" not in free  # a background parts them
    sides = {coil["name"]: max(coil["side"]) for coil in COILS}
    for report, largest_field in ((result, max(modelled, measured)), (plan, modelled)):
        assert [p.label for p in report.parameters] == ORDER[case]
        for p in report.parameters:
            owner, component = p.label.split(".")
            kind, unit = KINDS[component]
            assert (p.kind, p.owner, p.component, p.unit) == (kind, owner, component, unit)
            assert p.nominal == (1 if unit == "1" else 0)
            scale = {"shift": sides.get(owner), "turn": 90, "turns": 1, "current": 1,
                     "background": largest_field,
                     "gradient": largest_field / max(sides.values())}[kind]
            assert p.scale == pytest.approx(scale, rel=1e-6), p


def test_a_stated_sigma_the_residuals_refute_is_rescaled_and_said_so():
    _, _, truth = BUILT["every coil shifted, the currents off"]
    sets = campaign(truth, 1e-8, 2)
    stated = SYSTEM.fit(sets, free="shift,current", sigma=1e-8)
    understated = SYSTEM.fit(sets, free="shift,current", sigma=2e-9)
    assert not stated.sigma_rescaled and understated.sigma_rescaled
    assert understated.reduced_chi2 == pytest.approx(25 * stated.reduced_chi2, rel=1e-3)
    # Rescaled, the uncertainties are those of the sigma the residuals show: the stated one's
    # times the square root of its own reduced chi^2.
    assert [p.uncertainty for p in understated.parameters] == pytest.approx(
        [p.uncertainty * stated.reduced_chi2 ** 0.5 for p in stated.parameters], rel=1e-6)
    assert "rescaled" in repr(understated) and "at the stated sigma" in repr(stated)


def test_each_set_may_state_its_own_sigma_per_point():
    _, _, truth = BUILT["every coil shifted, the currents off"]
    rng = numpy.random.default_rng(3)
    # A noisier probe on the last set, and on the first half of the points of the second.
    spreads = [1e-8, numpy.where(numpy.arange(len(POINTS)) < 60, 3e-8, 1e-8), 1e-8, 5e-8]
    sets = [(c, POINTS, built_field(COILS, c, POINTS, truth) +
             rng.normal(0, 1, POINTS.shape) * numpy.reshape(s, (-1, 1)), s)
            for c, s in zip(CURRENTS, spreads)]
    result = SYSTEM.fit(sets, free="shift,current", sigma=1.0)  # every set has its own
    assert not result.sigma_rescaled
    assert [rms / 1e-8 for rms in result.rms] == pytest.approx(
        [1, (0.5 * (9 + 1)) ** 0.5, 1, 5], rel=0.15)
    assert [chi2 / 375 for chi2 in result.set_chi2] == pytest.approx([1] * 4, abs=0.25)


def test_a_turn_the_data_cannot_see_is_undetermined_not_given_an_absurd_uncertainty():
    # A square coil measured on its own axis: turned about that axis, its field is the same.
    square = tessavar.System(circuits={"Z": {"current": 2.0}},
                             coils=[{"name": "Z1", "circuit": "Z", "side": [1.0, 1.0],
                                     "turns": 25, "centre": [0, 0, 0.05], "axis": "z"}])
    axis = numpy.column_stack([numpy.zeros(21), numpy.zeros(21), numpy.linspace(-0.3, 0.3, 21)])
    coils = [{"name": "Z1", "circuit": "Z", "side": [1.0, 1.0], "turns": 25,
              "centre": [0, 0, 0.05], "axis": "z"}]
    truth = {"Z1.dx": 1e-3, "Z1.dz": -2e-3, "Z1.ry": 0.5}
    sets = campaign(truth, 1e-9, 4, coils=coils, currents=[{"Z": 2.0}], points=axis)
    plan = square.plan(sets, free="place", sigma=1e-9)
    result = square.fit(sets, free="place", sigma=1e-9)
    for report in (plan, result):
        assert report.undetermined == ("Z1.rz",)
        rz = by_label(report)["Z1.rz"]
        assert rz.uncertainty is None and rz.value == 0
        k = [p.label for p in report.parameters].index("Z1.rz")
        assert not report.covariance[k].any() and not report.covariance[:, k].any()
        assert all(p.uncertainty is not None for p in report.parameters if p.label != "Z1.rz")
    assert result.dof == result.values - 5
    assert "undetermined" in repr(result) and "undetermined" in repr(plan)
    for label, value in truth.items():
        p = by_label(result)[label]
        assert abs(p.value - value) < 3 * p.uncertainty


def test_factors_the_data_see_only_together_are_undetermined_and_one_carries_them():
    # Each circuit has one coil: its turns and its current scale the same ampere-turns.
    pair = tessavar.System(
        circuits={"Z": {"current": 1.0}, "X": {"current": 1.0}},
        coils=[{"name": "Z1", "circuit": "Z", "side": [1.0, 1.0], "turns": 10,
                "centre": [0, 0, 0.1], "axis": "z"},
               {"name": "X1", "circuit": "X", "side": [1.0, 0.8], "turns": 12,
                "centre": [0.3, 0, 0], "axis": "x"}])
    coils = [{"name": c.name, "circuit": c.circuit, "side": list(c.side), "turns": c.turns,
              "centre": list(c.centre), "axis": c.axis} for c in pair.coils]
    truth = {"Z.current": 1.02, "X1.turns": 0.99}
    sets = campaign(truth, 0, 0, coils=coils, currents=[{"Z": 1, "X": 1}, {"Z": 0.5, "X": -1}])
    result = pair.fit(sets, free="turns,current", sigma=1e-9)
    assert result.converged
    assert result.undetermined == ("Z1.turns", "X1.turns", "Z.current", "X.current")
    assert result.dof == result.values - 2  # one factor of each circuit is fitted
    assert [c.turns for c in result.system.coils] == pytest.approx([10.2, 11.88], rel=1e-12)
    assert max(result.rms) < 1e-15
    carrying = [p for p in result.parameters if p.value != p.nominal]
    assert len(carrying) == 2 and {p.owner[0] for p in carrying} == {"Z", "X"}
    assert repr(result).count("carrying what the data see together") == 2


def test_a_design_is_calibrated_through_its_system():
    design = tessavar.Design().merritt()
    system = design.system()
    coils = [{"name": c.name, "circuit": c.circuit, "side": list(c.side), "turns": c.turns,
              "centre": list(c.centre), "axis": c.axis} for c in system.coils]
    current = system.circuits["I"]
    truth = {"HIGH.dz": 1e-3, "HIGH.rx": 0.5, "LOW.dx": -7e-4, "background.Bz": 3e-6}
    sets = campaign(truth, 0, 0, coils=coils, currents=[{"I": 0}, {"I": current}])
    result = system.fit(sets, free="place,background", coils="LOW,HIGH", sigma=1e-9,
                        tolerance=1e-3, target_field=(0, 0, 2e-5))
    assert result.converged
    for p in result.parameters:
        assert abs(p.value - truth.get(p.label, p.nominal)) < 1e-9 * p.scale, p
    assert [p.owner for p in result.parameters][:12] == ["LOW"] * 6 + ["HIGH"] * 6
    # The region of the system as described is the design's own; as built it is smaller.
    nominal = design.uniform_region(1e-3)
    assert result.region.tolerance == 1e-3
    assert result.region.nominal.ball_radius == pytest.approx(nominal.ball_radius, rel=1e-6)
    assert result.region.fitted.ball_radius < result.region.nominal.ball_radius
    # The current that gives the target with the background found: the coils are to give the
    # rest, which the one circuit of a tilted coil gives only nearly (least squares).
    drive = result.drive
    assert drive.target == pytest.approx([0, 0, 2e-5], abs=1e-15)
    assert not drive.exact and drive.reached[2] == pytest.approx(drive.target[2], rel=1e-5)
    assert 0 < abs(drive.reached[0]) + abs(drive.reached[1]) < 1e-2 * drive.reached[2]
    centre = result.system.with_currents(drive.currents).field([0, 0, 0])
    assert centre + [0, 0, 3e-6] == pytest.approx(drive.reached, abs=1e-17)


def test_the_results_are_frozen_and_pickle_whole():
    _, _, truth = BUILT["every coil shifted, the currents off"]
    sets = campaign(truth, 1e-8, 5)
    result = SYSTEM.fit(sets, free="shift,current", sigma=1e-8, tolerance=1e-3,
                        target_field=(0, 0, 1e-5))
    plan = SYSTEM.plan(sets, free="shift,current", sigma=1e-8)
    for report in (result, plan):
        for protocol in range(pickle.HIGHEST_PROTOCOL + 1):
            again = pickle.loads(pickle.dumps(report, protocol))
            assert again == report and again is not report
            assert not again.covariance.flags.writeable
        with pytest.raises(dataclasses.FrozenInstanceError):
            report.parameters = ()
        with pytest.raises(dataclasses.FrozenInstanceError):
            report.parameters[0].value = 0.0
        with pytest.raises(ValueError):
            report.covariance[0, 0] = 0.0
        assert "<table>" in report._repr_html_()
    again = pickle.loads(pickle.dumps(result))
    assert again.system == result.system and again.system != SYSTEM
    assert all(not r.flags.writeable for r in again.residuals + result.residuals)
    assert again.drive.currents == result.drive.currents and isinstance(again.drive,
                                                                        tessavar.FitDrive)
    assert isinstance(result.drive, tessavar.TargetDrive)


def test_a_fit_that_did_not_converge_says_so_first():
    _, _, truth = BUILT["every coil shifted, the currents off"]
    result = SYSTEM.fit(campaign(truth, 1e-8, 6), free="shift,current", sigma=1e-8)
    assert result.converged and repr(result).startswith("FitResult(converged in ")
    stopped = dataclasses.replace(result, converged=False, solver_message="the budget ran out")
    assert repr(stopped).startswith("FitResult(NOT CONVERGED after")
    assert "the budget ran out" in repr(stopped).splitlines()[0]
    assert "NOT CONVERGED" in stopped._repr_html_()


ONE = [({"Z": 1.5, "X": 0}, POINTS, SYSTEM.with_currents({"X": 0}).field(POINTS))]
NAN_POINTS = POINTS.copy()
NAN_POINTS[7, 1] = numpy.nan
ON_Z1 = POINTS.copy()
ON_Z1[11] = (0.5, 0.1, -0.3)  # on the side of Z1 at x = a / 2
NAN_FIELD = ONE[0][2].copy()
NAN_FIELD[3, 2] = numpy.inf
# Campaigns that cannot be fitted: (sets, arguments, error, the words of its message).
REFUSED = {
    "sets that are no list": (ONE[0], {}, TypeError, "takes the sets as a list"),
    "no sets": ([], {}, tessavar.CampaignError, "fit(): the campaign has no sets"),
    "a set of no points": ([(ONE[0][0], numpy.zeros((0, 3)), numpy.zeros((0, 3)))], {},
                           tessavar.CampaignError, "set 1 has no points"),
    "a set of two items": ([ONE[0][:2]], {}, ValueError, "fit(): set 1 must be a tuple"),
    "currents that are no dict": ([(1.5,) + ONE[0][1:]], {}, TypeError,
                                  "fit(): set 1: the currents must be a dict"),
    "a current that is no number": ([({"Z": "1.5 A", "X": 0},) + ONE[0][1:]], {}, ValueError,
                                    "the current of Z in set 1: '1.5 A' is not a number"),
    "a circuit the system has not": ([({"Z": 1.5, "X": 0, "Y": 0},) + ONE[0][1:]], {},
                                     tessavar.CampaignError,
                                     "fit(): set 1: 'Y' is none of the system's circuits (Z, X)"),
    "a circuit left out": ([({"Z": 1.5},) + ONE[0][1:]], {}, tessavar.CampaignError,
                           "fit(): set 1: no current for the circuit 'X'"),
    "points of two coordinates": ([(ONE[0][0], POINTS[:, :2], ONE[0][2])], {}, ValueError,
                                  "set 1: the points must have the shape (N, 3)"),
    "points that are text": ([(ONE[0][0], "points.csv", ONE[0][2])], {}, TypeError,
                             "set 1: the points must be an array-like of real numbers"),
    "a field for other points": ([(ONE[0][0], POINTS, ONE[0][2][:-1])], {}, ValueError,
                                 "set 1: B must have the shape (125, 3)"),
    "a point that is not finite": ([(ONE[0][0], NAN_POINTS, ONE[0][2])], {},
                                   tessavar.CampaignError, "set 1, point 8: the point is not "
                                   "finite"),
    "a point on a filament": ([(ONE[0][0], ON_Z1, ONE[0][2])], {}, tessavar.CampaignError,
                              "set 1, point 12: the field is singular at (0.5, 0.1"),
    "a field that is not finite": ([(ONE[0][0], POINTS, NAN_FIELD)], {}, tessavar.CampaignError,
                                   "set 1, point 4: the measured field is not finite"),
    "no sigma": (ONE, {"sigma": None}, tessavar.CampaignError, "fit(): set 1 has no sigma"),
    "a sigma of 0": (ONE, {"sigma": 0.0}, tessavar.CampaignError,
                     "set 1, point 1: sigma must be a positive finite field in T"),
    "a sigma that is NaN": ([ONE[0] + (numpy.full(125, numpy.nan),)], {},
                            tessavar.CampaignError, "set 1, point 1: sigma must be"),
    "a sigma per point of another count": ([ONE[0] + (numpy.ones(124),)], {}, ValueError,
                                           "set 1: sigma must be one number (T) or one per "
                                           "point, shape (125,)"),
    "an unknown kind": (ONE, {"free": "place,wobble"}, ValueError, "wobble"),
    "no kind": (ONE, {"free": []}, ValueError, "free names none"),
    "kinds that are no str": (ONE, {"free": ["place", 3]}, TypeError, "free names each by a str"),
    "a coil the system has not": (ONE, {"coils": ["Z1", "Z3"]}, ValueError, "Z3"),
    "fewer values than parameters": ([(ONE[0][0], POINTS[:3], ONE[0][2][:3])],
                                     {"free": "place"}, tessavar.CampaignError,
                                     "9 values, too few for 24 free parameters"),
    "an unknown model": (ONE, {"model": "thick"}, ValueError, "thick"),
    "a tolerance that is no number": (ONE, {"tolerance": "small"}, ValueError, "small"),
    "a target of two components": (ONE, {"target_field": (0, 1e-5)}, ValueError,
                                   "target_field must be (Bx, By, Bz) in T: three numbers"),
}


@pytest.mark.parametrize("sets, arguments, error, words", REFUSED.values(), ids=REFUSED.keys())
def test_a_campaign_that_cannot_be_fitted_is_refused_with_its_reason(sets, arguments, error,
                                                                      words):
    given = {"free": "shift,background", "sigma": 1e-8, **arguments}
    with pytest.raises(error) as raised:
        SYSTEM.fit(sets, **given)
    assert words in str(raised.value)
    if error is tessavar.CampaignError:
        assert isinstance(raised.value, tessavar.Error) and isinstance(raised.value, ValueError)


def test_a_plan_ignores_the_field_and_refuses_what_a_fit_refuses():
    planned = SYSTEM.plan([(c, POINTS) for c in CURRENTS], free="shift", sigma=1e-8)
    # The field, even a wrong one, is no part of a plan; (currents, points, None, sigma) gives
    # a set its own sigma without one.
    assert SYSTEM.plan([(c, POINTS, "not looked at") for c in CURRENTS], free="shift",
                       sigma=1e-8) == planned
    assert SYSTEM.plan([(c, POINTS, None, 1e-8) for c in CURRENTS], free="shift") == planned
    halved = SYSTEM.plan([(c, POINTS) for c in CURRENTS], free="shift", sigma=5e-9)
    assert [p.uncertainty for p in halved.parameters] == \
        pytest.approx([p.uncertainty / 2 for p in planned.parameters], rel=1e-12)
    with pytest.raises(tessavar.CampaignError,
                       match="plan\\(\\): set 2: 'Q' is none of the system's circuits"):
        SYSTEM.plan([(CURRENTS[0], POINTS), ({"Z": 1, "Q": 2}, POINTS)], free="shift",
                    sigma=1e-8)
    with pytest.raises(ValueError, match="plan\\(\\) calibrates a system as described"):
        SYSTEM.placed({"Z1": (0, 0, 1e-3)}).plan([(CURRENTS[0], POINTS)], free="shift",
                                                 sigma=1e-8)
    with pytest.raises(ValueError, match="set 1 must be a tuple"):
        SYSTEM.plan([(CURRENTS[0],)], free="shift", sigma=1e-8)
