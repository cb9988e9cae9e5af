# SPDX-FileCopyrightText: 2026 The Tessavar System developers
#
# SPDX-License-Identifier: MIT

"""One family of exceptions: tessavar.Error, a ValueError, over RefusedDesign, ConversionError,
DesignFileError, SystemFileError, RefusedSystem and CampaignError, defined in Python; the same refusal raises the same class from every call,
whichever layer finds it."""
import importlib
import pickle

import pytest

import tessavar

FAMILY = (tessavar.RefusedDesign, tessavar.ConversionError, tessavar.DesignFileError,
          tessavar.SystemFileError, tessavar.RefusedSystem, tessavar.CampaignError)


@pytest.mark.parametrize("error", FAMILY, ids=lambda e: e.__name__)
def test_each_error_is_a_tessavar_error_defined_in_python(error):
    assert issubclass(error, tessavar.Error) and issubclass(tessavar.Error, ValueError)
    assert error.__module__ == "tessavar" and tessavar.Error.__module__ == "tessavar"
    # Python's classes, the core's errors raised as them: the core keeps no classes of its own.
    assert getattr(importlib.import_module("tessavar._errors"), error.__name__) is error
    assert not hasattr(tessavar._core, error.__name__)
    assert error.__doc__
    assert [e for e in FAMILY if issubclass(e, error)] == [error]  # no two the same
    raised = error("the message")
    for protocol in range(pickle.HIGHEST_PROTOCOL + 1):
        again = pickle.loads(pickle.dumps(raised, protocol))
        assert type(again) is error and again.args == ("the message",)


NO_CURRENT = tessavar.Design(eSource1="0")
# Every call that needs a deviation from the field at the centre, of a design without one.
NEEDS_A_CENTRE_FIELD = {
    "deviation": lambda d: d.deviation([0.1, 0, 0]),
    "uniform_region": lambda d: d.uniform_region(),
    "uniform_region in a winding": lambda d: d.uniform_region(model="winding=2x2"),
    "deviation_map": lambda d: d.deviation_map(resolution=5),
    "tolerance": lambda d: d.tolerance(dz=1e-3, samples=2),
    "optimise the ball": lambda d: d.optimise(),
    "optimise the cube": lambda d: d.optimise(objective="cube", model="winding=2x2"),
    "optimise flat": lambda d: d.optimise(objective="flat"),
}


@pytest.mark.parametrize("call", NEEDS_A_CENTRE_FIELD.values(), ids=NEEDS_A_CENTRE_FIELD.keys())
def test_no_field_at_the_centre_is_one_refusal_everywhere(call):
    with pytest.raises(tessavar.RefusedDesign) as raised:
        call(NO_CURRENT)
    assert type(raised.value) is tessavar.RefusedDesign
    assert str(raised.value) == ("there is no field at the centre (no current), so no deviation "
                                 "from it")


# The window's refusals and a text that does not convert, from every call that computes.
REFUSED = {
    "a rule of the model": (tessavar.Design(ea1LOW="2"), tessavar.RefusedDesign),
    "a text that does not convert": (tessavar.Design(eHCENTER="3cm"), tessavar.ConversionError),
}
CALLS = {
    "calculate": lambda d: d.calculate(),
    "field": lambda d: d.field([0, 0, 0]),
    "uniform_region": lambda d: d.uniform_region(),
    "inductance": lambda d: d.inductance(),
    "forces": lambda d: d.forces(),
    "tolerance": lambda d: d.tolerance(dz=1e-3, samples=2),
    "optimise": lambda d: d.optimise(),
    "placed field": lambda d: d.placed(HIGH=(0, 0, 1e-3)).field([0, 0, 0]),
}


@pytest.mark.parametrize("call", CALLS.values(), ids=CALLS.keys())
@pytest.mark.parametrize("design, error", REFUSED.values(), ids=REFUSED.keys())
def test_a_refused_design_raises_one_class_from_every_call(design, error, call):
    with pytest.raises(tessavar.Error) as expected:
        design.calculate()
    with pytest.raises(error) as raised:
        call(design)
    assert type(raised.value) is error and str(raised.value) == str(expected.value)


def test_design_file_errors_are_design_file_errors(tmp_path):
    cases = {"missing.json": None, "unknown.json": '{"ea1low": "0.5"}',
             "not json.json": '{"ea1LOW": ', "a number.json": '{"ea1LOW": 5}'}
    for name, content in cases.items():
        path = tmp_path / name
        if content is not None:
            path.write_text(content, encoding="utf-8")
        with pytest.raises(tessavar.DesignFileError) as raised:
            tessavar.Design.from_file(path)
        assert type(raised.value) is tessavar.DesignFileError, name
