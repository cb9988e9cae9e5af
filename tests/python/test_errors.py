# SPDX-FileCopyrightText: 2026 The Tessavar System developers
#
# SPDX-License-Identifier: MIT

"""Every refusal of the package: its type and its message, before anything is computed."""
import json
import re

import numpy
import pytest

import tessavar

DESIGN = tessavar.Design()

BAD_POINTS = {
    "a point of two coordinates": ([0.1, 0.2], "got the shape (2,)"),
    "rows of two": (numpy.zeros((4, 2)), "got the shape (4, 2)"),
    "a scalar": (0.5, "got the shape ()"),
    "a NaN": ([[0, 0, 0], [0, float("nan"), 0]], "point 1 (counted in C order) has y = nan"),
    "an infinity": (numpy.array([[[0, 0, float("inf")]]]), "point 0 (counted in C order) has "
                                                           "z = inf"),
    "a negative infinity in longdouble": (numpy.array([-numpy.inf, 0, 0], dtype=numpy.longdouble),
                                          "has x = -inf"),
}


@pytest.mark.parametrize("points, message", BAD_POINTS.values(), ids=BAD_POINTS.keys())
@pytest.mark.parametrize("function", ["field", "deviation", "coupling", "gradient"])
def test_bad_points_raise_value_error(function, points, message):
    with pytest.raises(ValueError, match=re.escape(message)) as raised:
        getattr(DESIGN, function)(points)
    assert str(raised.value).startswith("points must ")


BAD_ARGUMENTS = {
    "a model that is none": (dict(model="thick"),
                             "model 'thick' is none of thin-turn, winding, winding=NxM"),
    "a grid of no nodes": (dict(model="winding=0x6"),
                           "model 'winding=0x6': the grid needs 1 to 64 nodes each way"),
    "a grid of too many nodes": (dict(model="winding=6x65"), "the grid needs 1 to 64 nodes"),
    "a dtype of neither": (dict(dtype=numpy.float32),
                           "dtype must be numpy.float64 or numpy.longdouble, not float32"),
    "no threads": (dict(threads=0), "threads must be at least 1, not 0"),
}


@pytest.mark.parametrize("arguments, message", BAD_ARGUMENTS.values(), ids=BAD_ARGUMENTS.keys())
def test_bad_arguments_raise_value_error(arguments, message):
    with pytest.raises(ValueError, match=re.escape(message)):
        DESIGN.field(numpy.zeros((1000, 3)), **arguments)


UNKNOWN_NAMES = {
    "a case slip": ("ea1low", "Design() got an unknown input field 'ea1low'; did you mean "
                              "'ea1LOW'?"),
    "a missing digit": ("eSource", "did you mean 'eSource1'?"),
    "a result field": ("eB0", "unknown input field 'eB0'"),
    "nothing close": ("colour", "unknown input field 'colour' (the inputs are ea1LOW ... "
                                "eRoHIGH, eSource1, ex, ey, ez)"),
}


@pytest.mark.parametrize("name, message", UNKNOWN_NAMES.values(), ids=UNKNOWN_NAMES.keys())
def test_an_unknown_field_raises_type_error_naming_it(name, message):
    with pytest.raises(TypeError, match=re.escape(message)):
        tessavar.Design(**{name: "1"})
    with pytest.raises(TypeError, match=re.escape(name)):
        DESIGN.with_texts(**{name: "1"})


def test_texts_and_source_of_the_wrong_kind():
    with pytest.raises(TypeError, match="the text of ea1LOW must be a str"):
        tessavar.Design(ea1LOW=[0.5])
    with pytest.raises(TypeError, match="must be a str"):
        tessavar.Design(ea1LOW=True)
    with pytest.raises(ValueError, match="source must be 'voltage' or 'current', not 'dc'"):
        tessavar.Design(source="dc")


def test_a_design_is_immutable():
    design = tessavar.Design(ea1LOW="0.5")
    with pytest.raises(AttributeError, match="immutable"):
        design.source = "current"
    texts = design.texts
    texts["ea1LOW"] = "0.7"
    assert design.texts["ea1LOW"] == "0.5"
    changed = design.with_texts(ea1LOW=0.7, source="current")
    assert (changed.texts["ea1LOW"], changed.source) == ("0.7", "current")
    assert design.texts["ea1LOW"] == "0.5" and design.source == "voltage"
    assert changed != design and changed == tessavar.Design(ea1LOW="0.7", source="current")
    assert hash(changed) == hash(tessavar.Design(ea1LOW="0.7", source="current"))


def test_no_current_gives_no_deviation_as_tessavar_calc_says(calc):
    cli = calc("uniformity", "eSource1=0", check=False)
    assert cli.returncode == 1
    design = tessavar.Design(eSource1="0")
    for call in (lambda: design.deviation([0.1, 0, 0]), lambda: design.uniform_region(),
                 lambda: design.deviation_map()):
        with pytest.raises(tessavar.RefusedDesign) as raised:
            call()
        assert str(raised.value) == cli.stderr.strip()
    # The field itself is there: zero everywhere.
    assert not design.field([0.1, 0.2, 0.3]).any()


def test_bad_analysis_arguments():
    with pytest.raises(ValueError, match="tolerance '0' is not a fraction between 0 and 1"):
        DESIGN.uniform_region(0)
    with pytest.raises(ValueError, match="plane 'xx' is none of xz, yz, xy"):
        DESIGN.deviation_map(plane="xx")
    with pytest.raises(ValueError, match="resolution"):
        DESIGN.deviation_map(resolution=1)
    with pytest.raises(ValueError, match="extent must be"):
        DESIGN.deviation_map(extent=(0, 1))
    with pytest.raises(ValueError, match="objective 'sphere' is none of ball, cube or flat"):
        DESIGN.optimise(objective="sphere")
    with pytest.raises(ValueError, match="vary must name the outer coils"):
        DESIGN.optimise(vary=["CENTER"])
    with pytest.raises(ValueError, match="is not a fraction between 0 and 1"):
        DESIGN.optimise(tolerance=1.5)


DESIGN_FILES = {
    "a number": '{"ea1LOW": 5}',
    "not an object": '["ea1LOW"]',
    "not JSON": '{"ea1LOW": "0.5"',
    "a name twice": '{"ea1LOW": "0.5", "ea1LOW": "0.6"}',
    "nested too deep": '{"ea1LOW": ' + "[" * 70 + "]" * 70 + "}",
    "empty": "  \n",
    "an unknown field": '{"ea1low": "0.5"}',
}


@pytest.mark.parametrize("content", DESIGN_FILES.values(), ids=DESIGN_FILES.keys())
def test_a_bad_design_file_raises_tessavar_calcs_message(calc, tmp_path, content):
    path = tmp_path / "design.json"
    path.write_text(content, encoding="utf-8")
    cli = calc("calculate", "--design", str(path), check=False)
    message = re.fullmatch(r"tessavar-calc calculate: (.*); see 'tessavar-calc calculate "
                           r"--help'\n", cli.stderr).group(1)
    with pytest.raises(ValueError) as raised:
        tessavar.Design.from_file(path)
    assert str(raised.value) == message


def test_a_missing_design_file(calc, tmp_path):
    path = tmp_path / "none.json"
    cli = calc("calculate", "--design", str(path), check=False)
    with pytest.raises(ValueError) as raised:
        tessavar.Design.from_file(path)
    assert str(raised.value) in cli.stderr


def test_a_design_file_reads_as_tessavar_calc_reads_it(calc, tmp_path):
    path = tmp_path / "design.json"
    path.write_text(json.dumps({"ea1HIGH": "0.5", "ezHIGH": "1.3", "eSource1": "2"}),
                    encoding="utf-8")
    cli = calc("calculate", "--current", "--design", str(path)).stdout.splitlines()
    design = tessavar.Design.from_file(path, source="current")
    assert design == tessavar.Design(ea1HIGH="0.5", ezHIGH="1.3", eSource1="2", source="current")
    assert design.calculate().texts == dict(line.split("\t") for line in cli)


@pytest.mark.parametrize("text, shown", [
    ("0.5\x00x", r"'0.5\x00x'"),  # a NUL would end the message at "'0.5"
    ("1\x1b[2J5", r"'1\x1b[2J5'"),
    ("абв", "'абв'"),
], ids=["NUL", "escape sequence", "Cyrillic"])
def test_a_text_that_does_not_convert_is_named_whole_as_the_program_names_it(calc, tmp_path, text,
                                                                            shown):
    message = f"{shown} is not a valid floating point value."
    with pytest.raises(tessavar.ConversionError) as raised:
        tessavar.Design(ea1LOW=text).calculate()
    assert str(raised.value) == message
    design = tmp_path / "d.json"
    design.write_text(json.dumps({"ea1LOW": text}), encoding="utf-8")
    program = calc("calculate", "--design", str(design), check=False)
    assert program.returncode == 1 and program.stderr == message + "\n"
