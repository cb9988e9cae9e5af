# SPDX-FileCopyrightText: 2026 The Tessavar System developers
#
# SPDX-License-Identifier: MIT

"""A system's tolerance study and optimisation: the figures tessavar-calc prints for the same
system and options, field by field, and the refusals of bad arguments."""
import dataclasses
import json

import numpy
import pytest

import tessavar
from test_reports import assert_agrees

CAGE = tessavar.System.layout("merritt4", side=(1.0, 1.04), axis=("z", "x"), turns=10,
                              current=0.5, winding=(0.01, 0.012, 0.001), mu0="codata2018")


@pytest.fixture(scope="module")
def cage_file(tmp_path_factory):
    path = tmp_path_factory.mktemp("systems") / "cage.json"
    CAGE.to_file(path)
    return str(path)


def test_the_tolerance_study_is_tessavar_calcs(calc, cage_file):
    printed = json.loads(calc("tolerance", "--system", cage_file, "--json", "--samples", "6",
                              "--seed", "7", "--tol", "dz=0.001", "--tol", "X2:rx=0.2",
                              "--tol", "Z1:dz=0.002", "--target-ball", "0.05", "--place",
                              "Z3=0,0.001,0").stdout)
    study = CAGE.placed({"Z3": (0, 0.001, 0)}).tolerance(
        dz=0.001, coils={"X2": {"rx": 0.2}, "Z1": {"dz": "0.002"}}, samples=6, seed=7,
        target_ball=0.05, threads=2)
    assert isinstance(study, tessavar.SystemToleranceStudy)
    assert_agrees(study, printed)
    assert study.mu0 == "codata2018" and study.bounds["Z1"] == {"dz": 0.002}
    assert study.bounds["X2"] == {"dz": 0.001, "rx": 0.2}
    assert {e.coil for e in study.sensitivity} == {c.name for c in CAGE.coils}


def test_a_study_without_errors_has_the_nominal_figures_in_every_sample():
    study = CAGE.tolerance(samples=3, tolerance=1e-2)
    region = CAGE.uniform_region(1e-2)
    assert study.nominal.ball_radius == region.ball_radius
    assert numpy.array_equal(study.nominal.b0, CAGE.field([0.0, 0.0, 0.0]))
    assert all(p["50"] == getattr(study.nominal, figure) for figure, p in study.percentiles.items()
               if figure != "b0_change")


def test_the_optimisation_is_tessavar_calcs(calc, tmp_path):
    # One axis of four coils: the search of a cage is the same circuit by circuit, and longer.
    start = tessavar.System.layout("merritt4", side=1.0, turns=10,
                                   winding=(0.01, 0.012, 0.001), mu0="codata2018")
    start_file, optimum_file = tmp_path / "start.json", tmp_path / "optimum.json"
    start.to_file(start_file)
    printed = json.loads(calc("optimise", "--system", str(start_file), "--json", "--evaluations",
                              "25", "--tolerance", "1E-3", "--output", str(optimum_file)).stdout)
    optimum = start.optimise(tolerance="1E-3", evaluations=25)
    assert isinstance(optimum.system, tessavar.System)
    assert_agrees(optimum.report, printed)
    assert optimum.system.text == optimum_file.read_text(encoding="utf-8")
    assert optimum.report.mu0 == "codata2018" and optimum.system.mu0 == "codata2018"
    # The optimum's own region is the one reported.
    assert optimum.system.uniform_region(1e-3).ball_radius == optimum.report.optimum.ball_radius
    assert [c.name for c in optimum.system.coils] == [c.name for c in start.coils]


def test_a_system_report_copies_as_itself():
    import pickle
    study = CAGE.tolerance(dz=1e-3, samples=2)
    optimum = tessavar.System.layout("helmholtz", side=1.0).optimise(evaluations=5)
    for record in (study, optimum):
        again = pickle.loads(pickle.dumps(record))
        assert again == record
        with pytest.raises(dataclasses.FrozenInstanceError):
            again.report = None


BAD_CALLS = {
    "a bound below 0": (lambda: CAGE.tolerance(dz=-1, samples=2), ValueError, "dz"),
    "an unknown coil's bounds": (lambda: CAGE.tolerance(coils={"Z9": {"dz": 1e-3}}, samples=2),
                                 ValueError, "tolerance() got an unknown coil 'Z9'"),
    "an unknown quantity": (lambda: CAGE.tolerance(coils={"Z1": {"dq": 1e-3}}, samples=2),
                            ValueError, "the bounds of Z1: got an unknown quantity 'dq'"),
    "coils a list": (lambda: CAGE.tolerance(coils=["Z1"], samples=2), TypeError,
                     "coils must be a dict {coil: {quantity: bound}}, not list"),
    "a target with no bound": (lambda: CAGE.tolerance(samples=2, target_ball=0.01), ValueError,
                               "target_ball scales the bounds, and none is given"),
    "samples a float": (lambda: CAGE.tolerance(samples=2.0), TypeError,
                        "samples must be an int, not float 2.0"),
    "no current": (lambda: CAGE.with_currents({"Z": 0, "X": 0}).tolerance(dz=1e-3, samples=2),
                   tessavar.RefusedSystem, "no field at the centre"),
    "optimise flat": (lambda: CAGE.optimise(objective="flat"), ValueError,
                      "objective 'flat' is the three coils' axial flatness"),
    "optimise an unknown objective": (lambda: CAGE.optimise(objective="sphere"), ValueError,
                                      "sphere"),
    "optimise a placed system": (lambda: CAGE.placed({"Z1": (0, 0, 0.001)}).optimise(),
                                 ValueError, "call it on the system before placed()"),
    "optimise no evaluations": (lambda: CAGE.optimise(evaluations=0), ValueError,
                                "evaluations"),
}


@pytest.mark.parametrize("call, error, words", BAD_CALLS.values(), ids=BAD_CALLS.keys())
def test_bad_study_arguments_are_refused_naming_them(call, error, words):
    with pytest.raises(error) as raised:
        call()
    assert type(raised.value) is error and words in str(raised.value), str(raised.value)


PLACED_CAGE = CAGE.placed({"X1": (0, 0.002, 0, 0, 0, 1)})


@pytest.mark.parametrize("subcommand", ["inductance", "forces", "budget"])
def test_the_coupling_of_a_system_is_tessavar_calcs(calc, cage_file, subcommand):
    printed = json.loads(calc(subcommand, "--system", cage_file, "--json", "--place",
                              "X1=0,0.002,0,0,0,1").stdout)
    assert_agrees(getattr(PLACED_CAGE, subcommand)(), printed)


def test_the_inductance_matrix_is_symmetric_and_its_circuits_sum_their_blocks():
    report = PLACED_CAGE.inductance()
    matrix = report.matrix
    assert report.coils == [c.name for c in CAGE.coils] and not matrix.flags.writeable
    assert numpy.allclose(matrix, matrix.T, rtol=1e-12, atol=0)
    assert numpy.all(numpy.linalg.eigvalsh(matrix) > 0)
    z = [k for k, c in enumerate(CAGE.coils) if c.circuit == "Z"]
    x = [k for k, c in enumerate(CAGE.coils) if c.circuit == "X"]
    assert report.circuits["Z"].self == pytest.approx(matrix[numpy.ix_(z, z)].sum(), rel=1e-14)
    assert report.circuits["Z"].mutual["X"] == pytest.approx(matrix[numpy.ix_(z, x)].sum(),
                                                             rel=1e-9, abs=1e-18)
    assert report.mu0 == "codata2018"


def test_the_forces_between_the_coils_add_to_nothing():
    forces = PLACED_CAGE.forces()
    total = sum(f.force for f in forces.coils.values())
    largest = max(numpy.abs(f.force).max() for f in forces.coils.values())
    assert numpy.abs(total).max() < 1e-9 * largest
    assert {name: f.current for name, f in forces.coils.items()} == \
        {c.name: 0.5 for c in CAGE.coils}


def test_the_budget_is_the_wire_of_its_coils():
    budget = CAGE.budget()
    for name, circuit in budget.circuits.items():
        coils = [c for c in CAGE.coils if c.circuit == name]
        length = sum(abs(c.turns) * 2 * (c.side[0] + c.side[1]) for c in coils)
        section = numpy.pi * 0.001 ** 2 / 4
        assert circuit.wire_length == pytest.approx(length, rel=1e-14)
        assert circuit.resistance == pytest.approx(1.72e-8 * length / section, rel=1e-6)
        assert circuit.mass == pytest.approx(8890 * length * section, rel=1e-6)
        assert circuit.voltage == pytest.approx(0.5 * circuit.resistance, rel=1e-14)
        assert circuit.power == pytest.approx(0.25 * circuit.resistance, rel=1e-14)
        assert circuit.inductance == CAGE.inductance().circuits[name].self
        assert circuit.time_constant == pytest.approx(circuit.inductance / circuit.resistance)


THIN = tessavar.System.layout("helmholtz", side=1.0)
REFUSED_COUPLING = {
    "an inductance of thin turns": (THIN.inductance, "the coil 'Z1' has no winding"),
    "a budget of thin turns": (THIN.budget, "the coil 'Z1' has no winding"),
    "forces of coils that meet": (CAGE.placed({"Z2": (0, 0, 0.2562)}).forces, "meet"),
}


@pytest.mark.parametrize("call, words", REFUSED_COUPLING.values(), ids=REFUSED_COUPLING.keys())
def test_a_coupling_the_system_cannot_give_is_refused(call, words):
    with pytest.raises(tessavar.RefusedSystem, match=words):
        call()
