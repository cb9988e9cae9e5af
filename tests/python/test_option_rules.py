# SPDX-FileCopyrightText: 2026 The Tessavar System developers
#
# SPDX-License-Identifier: MIT

"""The options' values of tests/cli/option_rules.json given to the package: a value the table
takes computes (or is refused for the design, never for the value), a value it refuses raises
ValueError (TypeError for a value of another type) with the table's message after the argument's
name. tessavar-calc's test reads the same table, so the program and the package take and refuse
alike."""
import json

import numpy
import pytest

import tessavar
from conftest import TESTS

TABLE = json.loads((TESTS / "cli" / "option_rules.json").read_text(encoding="utf-8"))
CASES = [case for case in TABLE["cases"] if case["python"] is not None]
DESIGN = tessavar.Design()


def call(case):
    template = TABLE["options"][case["option"]]["python"]
    return eval(template.format(case["python"]), {"DESIGN": DESIGN, "numpy": numpy})


@pytest.mark.parametrize("case", CASES, ids=[f"{c['option']}={c['python']}" for c in CASES])
def test_the_package_takes_and_refuses_an_option_as_tessavar_calc_does(case):
    refused = case["refused"]
    if isinstance(refused, dict):
        refused = refused["python"]
    if refused is None:
        try:
            call(case)
        except tessavar.RefusedDesign:
            pass  # the design, not the value: an optimum that is no better
        return
    with pytest.raises((ValueError, TypeError)) as raised:
        call(case)
    assert not isinstance(raised.value, tessavar.RefusedDesign)
    assert str(raised.value).endswith(refused), str(raised.value)


def test_a_longdouble_input_stays_80_bits():
    # The HIGH coil's place a third of a picometre above 1 m: float64 keeps 16 of its 20 digits.
    z = numpy.longdouble(1) + numpy.longdouble(1) / 3 * numpy.longdouble("1e-12")
    assert numpy.longdouble(float(z)) != z
    design = tessavar.Design(ezHIGH=z)
    assert numpy.longdouble(design.texts["ezHIGH"]) == z
    # The core reads the text in 80 bits: the field moves with the digits float64 drops.
    point = [0.1, 0.05, 0.2]
    exact = design.field(point, dtype=numpy.longdouble)
    rounded = tessavar.Design(ezHIGH=float(z)).field(point, dtype=numpy.longdouble)
    assert (exact != rounded).any()


def test_a_map_reads_its_plane_offset_and_extent_as_tessavar_calc_reads_its_options():
    with pytest.raises(ValueError, match="^at: '0,1' is not a number$"):
        DESIGN.deviation_map(at="0,1", resolution=16)
    with pytest.raises(ValueError, match="^extent: 'inf' is not a number$"):
        DESIGN.deviation_map(extent=(-0.1, float("inf"), -0.1, 0.1), resolution=16)
