# SPDX-FileCopyrightText: 2026 The Tessavar System developers
#
# SPDX-License-Identifier: MIT

"""The package's reports against tessavar-calc's --json, field by field: each report is built
once in the engine and both front ends give it, so every field the program prints is a field of
the package's record with the same value, on unequal coils and a placement."""
import dataclasses
import json

import numpy
import pytest

import tessavar
from test_field_arrays import UNEQUAL

# Unequal placements of all three coils, both signs, a turn beyond 135 degrees.
PLACEMENT = {"LOW": (0.003, -0.002, 0.001, 1.2, -0.8, 2.5),
             "CENTER": (-0.001, 0.002, -0.002, -0.5, 0.7, -150.0),
             "HIGH": (0.002, 0.004, -0.003, 0.9, 1.1, 200.0)}
PLACED = UNEQUAL.placed(**PLACEMENT)
ASSIGNMENTS = [f"{name}={text}" for name, text in UNEQUAL.texts.items()
               if text != tessavar.Design().texts[name]]
PLACE = [f"--place={coil}=" + ",".join(map(str, values)) for coil, values in PLACEMENT.items()]


def assert_agrees(result, printed, where="report"):
    """Every key the program prints is a field (or a key) of the package's result with the same
    value; a record's field the program leaves out is None (an optional part it has not)."""
    if dataclasses.is_dataclass(result):
        names = [f.name for f in dataclasses.fields(result)]
        assert isinstance(printed, dict), where
        assert set(printed) <= set(names), f"{where}: {set(printed) - set(names)} not in result"
        for name in names:
            if name in printed:
                assert_agrees(getattr(result, name), printed[name], f"{where}.{name}")
            else:
                assert getattr(result, name) is None, f"{where}.{name} is not printed"
    elif isinstance(result, dict):
        assert isinstance(printed, dict) and list(result) == list(printed), where
        for key, value in result.items():
            assert_agrees(value, printed[key], f"{where}[{key!r}]")
    elif isinstance(result, (list, tuple)):
        assert isinstance(printed, list) and len(result) == len(printed), where
        for i, (value, want) in enumerate(zip(result, printed)):
            assert_agrees(value, want, f"{where}[{i}]")
    elif isinstance(result, numpy.ndarray):
        assert result.dtype == numpy.float64 and not result.flags.writeable, where
        assert result.tolist() == printed, where
    else:
        assert type(result) is type(printed) and result == printed, \
            f"{where}: {result!r} != {printed!r}"


def printed(calc, *args, check=True):
    return json.loads(calc(*args, "--json", check=check).stdout)


def test_the_forces_are_the_programs(calc):
    forces = PLACED.forces(model="winding=2x3")
    assert isinstance(forces, tessavar.Forces)
    assert_agrees(forces, printed(calc, "forces", *ASSIGNMENTS, *PLACE, "--model", "winding=2x3"))


def test_the_inductances_are_the_programs(calc):
    inductance = PLACED.inductance()
    assert inductance.energy is not None and inductance.model
    assert_agrees(inductance, printed(calc, "inductance", *ASSIGNMENTS, *PLACE))


@pytest.mark.parametrize("model", ["thin-turn", "winding=2x1"])
def test_the_uniform_region_is_the_programs(calc, model):
    region = PLACED.uniform_region(2e-3, model=model)
    report = printed(calc, "uniformity", *ASSIGNMENTS, *PLACE, "--tolerance", "2E-3",
                     "--model", model)
    (entry,) = report.pop("tolerances")
    assert_agrees(region, {**entry, **report})
    # The placement shows in the gradient: off-diagonal terms the coaxial coils have not.
    assert abs(region.gradient[0, 2]) > 1e-6 * numpy.abs(region.gradient).max()


def test_the_tolerance_study_with_a_budget_is_the_programs(calc):
    study = PLACED.tolerance(dx=0.001, rz=0.2, b2=0.001, turns=2, samples=8, seed=11,
                             target_ball=0.04, confidence=0.75, threads=2)
    assert isinstance(study.budget, tessavar.ToleranceBudget)
    assert_agrees(study, printed(calc, "tolerance", *ASSIGNMENTS, *PLACE, "--tol", "dx=0.001",
                                 "--tol", "rz=0.2", "--tol", "b2=0.001", "--tol", "turns=2",
                                 "--samples", "8", "--seed", "11", "--target-ball", "0.04",
                                 "--confidence", "0.75"))
    assert study.budget is not None and len(study.sensitivity) == 12
    assert study.budget.at_search_limit is False


def test_a_budget_at_the_search_limit_says_so_as_the_program_does(calc):
    # A bound of 1 nm cannot cost a ball of 1 mm anything: every factor up to the search's
    # limit keeps it, and the record tells the limit from a factor found.
    study = tessavar.Design().tolerance(dz=1e-9, samples=8, target_ball=0.001)
    assert study.budget.at_search_limit is True and study.budget.factor == 1024
    assert_agrees(study, printed(calc, "tolerance", "--tol", "dz=1e-9",
                                 "--samples", "8", "--target-ball", "0.001"))


@pytest.mark.parametrize("options, keywords, outcome", [
    (["--objective", "flat", "--asymmetric"], dict(objective="flat", asymmetric=True),
     "not_converged"),
    (["--objective", "cube", "--evaluations", "25", "--tolerance", "2E-3", "--a2-range",
      "0.3:0.6"], dict(objective="cube", evaluations=25, tolerance=2e-3, a2_range=(0.3, 0.6)),
     "improved"),
], ids=["flat, each outer coil its own", "cube within bounds"])
def test_the_optimisation_is_the_programs(calc, options, keywords, outcome):
    optimum = UNEQUAL.optimise(**keywords)
    # The program exits 1 for an outcome other than an improvement, its report printed still.
    cli = printed(calc, "optimise", *ASSIGNMENTS, *options, check=outcome == "improved")
    assert optimum.report.outcome == outcome
    assert_agrees(optimum.report, cli)
    assert (optimum.report.flat is None) == (keywords["objective"] != "flat")
    assert optimum.design.texts == cli["texts"] and optimum.report.variables


def test_a_report_is_a_frozen_record_that_pickles():
    import pickle
    study = UNEQUAL.tolerance(dz=0.001, samples=2)
    with pytest.raises(dataclasses.FrozenInstanceError):
        study.model = "other"
    for result in (study, UNEQUAL.forces(), UNEQUAL.inductance(), UNEQUAL.uniform_region()):
        assert pickle.loads(pickle.dumps(result)) == result
        assert result["model"] == result.model  # readable by key, as the dict it replaces
        with pytest.raises(KeyError, match="no_such_field"):
            result["no_such_field"]
        with pytest.raises(TypeError, match="not iterable"):
            list(result)


@pytest.mark.parametrize("bounds, lowest, highest", [
    # The default windings are 1.01 - 0.99 = 0.02 m thick: an a2 bound of 1E-4 m scales at most
    # to below 200 times; a coil of 229.2 turns keeps some up to a turns bound that rounds to
    # 229, below 229.5.
    (dict(a2=1e-4), 199.0, 200.0),
    (dict(turns=1), 228.5, 229.5),
], ids=["a2", "turns"])
def test_a_budget_never_scales_a_bound_beyond_the_coils(bounds, lowest, highest):
    budget = tessavar.Design().tolerance(samples=8, target_ball=0.001, **bounds).budget
    assert lowest < budget.factor < highest and not budget.at_search_limit
