# SPDX-FileCopyrightText: 2026 The Tessavar System developers
#
# SPDX-License-Identifier: MIT

"""Design.calculate against the texts mpmath gives (tests/calc/reference_values.py, committed in
tests/commands/unequal_result_texts.h) and against tessavar-calc calculate."""
import re

import numpy
import pytest

import tessavar
from conftest import header_text

RESULT_NAMES = ["eb1LOW", "eb1CENTER", "eb1HIGH", "eNLOW", "eNCENTER", "eNHIGH", "eR", "eSource2",
                "ejLOW", "ejCENTER", "ejHIGH", "eP", "eB0", "eK0", "eBSystemX", "eBSystemY",
                "eBSystemZ", "eBmod", "eFi0", "em"]
COIL_FIELDS = ["ea1", "ea2", "eb2", "eH", "eD", "eLambda", "eRoe", "eRo", "ez"]


def reference_cases():
    """(name, Design keyword arguments, the 20 expected texts) of every committed case."""
    text = header_text("commands/unequal_result_texts.h")
    body = text[text.index("kResultTextsCases[] = {"):]
    cases = []
    for chunk in re.split(r"\n    \{\"", body)[1:]:
        strings = re.findall(r'"((?:[^"\\]|\\.)*)"', '"' + chunk)
        kind = re.search(r"sk(Voltage|Current)", chunk).group(1).lower()
        name, coils, source, point, texts = (strings[0], strings[1:28], strings[28],
                                             strings[29:32], strings[32:52])
        args = {"source": kind, "eSource1": source, "ex": point[0], "ey": point[1],
                "ez": point[2]}
        for c, coil in enumerate(("LOW", "CENTER", "HIGH")):
            for f, field in enumerate(COIL_FIELDS):
                args[field + coil] = coils[9 * c + f]
        cases.append(pytest.param(args, texts, id=name))
    return cases


@pytest.mark.parametrize("args, texts", reference_cases())
def test_texts_match_the_mpmath_references(args, texts):
    result = tessavar.Design(**args).calculate()
    assert list(result.texts) == RESULT_NAMES
    assert list(result.texts.values()) == texts


def cli_arguments(design, merritt=False):
    args = [f"{name}={text}" for name, text in design.texts.items()]
    return (["--current"] if design.source == "current" else []) + \
        (["--merritt"] if merritt else []) + args


DESIGNS = {
    "defaults": tessavar.Design(),
    "unequal coils, current source": tessavar.Design(
        source="current", ea1LOW="0.30", ea2LOW="0.36", eb2LOW="0.45", ezLOW="-0.21",
        ea1HIGH="0.40", ea2HIGH="0.47", eb2HIGH="0.38", ezHIGH="0.26", eSource1="2.5",
        ex="0.07", ey="-0.05", ez="0.1"),
    "field point off the axis, negative": tessavar.Design(ex="-0.3", ey="0.21", ez="-0.4",
                                                          eSource1="-12"),
}


@pytest.mark.parametrize("design", DESIGNS.values(), ids=DESIGNS.keys())
@pytest.mark.parametrize("merritt", [False, True], ids=["as given", "Merritt"])
def test_texts_and_values_match_tessavar_calc(calc, design, merritt):
    lines = calc("calculate", *cli_arguments(design, merritt)).stdout.splitlines()
    expected = dict(line.split("\t") for line in lines)
    result = (design.merritt() if merritt else design).calculate()
    assert result.texts == expected
    # The values are the numbers behind the texts: a voltage source's eSource2 is its current.
    for name, value in result.values.items():
        assert isinstance(value, numpy.longdouble)
        if expected[name] != "0":
            assert abs(value / numpy.longdouble(expected[name]) - 1) < 1e-3, name
    values = result.values
    current = values["eSource2"] if design.source == "voltage" else numpy.longdouble(
        design.texts["eSource1"])
    assert values["eK0"] * current == pytest.approx(values["eB0"], rel=1e-15)


def test_merritt_returns_a_new_design_with_the_layouts_texts(calc):
    design = tessavar.Design(ea1CENTER="0.8")
    out = calc("calculate", "--merritt", "--print-texts", "ea1CENTER=0.8").stdout
    written = [line.split("\t") for line in out.splitlines()[:-20]]
    merritt = design.merritt()
    assert merritt != design and design.texts["ea1CENTER"] == "0.8"
    for name, text in written:
        if name in merritt.texts and not name.startswith("eb1"):
            assert merritt.texts[name] == text, name


REFUSALS = {
    "a rule": ({"ea1LOW": "0"}, tessavar.RefusedDesign),
    "a text that does not convert": ({"eHCENTER": "0,03"}, tessavar.ConversionError),
    "an empty text": ({"eSource1": ""}, tessavar.ConversionError),
}


@pytest.mark.parametrize("texts, error", REFUSALS.values(), ids=REFUSALS.keys())
def test_a_refused_design_raises_with_the_windows_message(calc, texts, error):
    design = tessavar.Design(**texts)
    cli = calc("calculate", *cli_arguments(design), check=False)
    assert cli.returncode == 1
    with pytest.raises(error) as raised:
        design.calculate()
    assert issubclass(error, ValueError)
    assert str(raised.value) == cli.stderr.strip()
    # Every computation of a refused design refuses the same way.
    with pytest.raises(error, match=re.escape(cli.stderr.strip())):
        design.field([0, 0, 0])


def test_merritt_of_a_text_that_does_not_convert_raises_the_windows_message(calc):
    cli = calc("calculate", "--merritt", "eHCENTER=3cm", check=False)
    assert cli.returncode == 1
    with pytest.raises(tessavar.ConversionError) as raised:
        tessavar.Design(eHCENTER="3cm").merritt()
    assert str(raised.value) == cli.stderr.strip()
