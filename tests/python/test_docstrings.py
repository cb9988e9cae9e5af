# SPDX-FileCopyrightText: 2026 The Tessavar System developers
#
# SPDX-License-Identifier: MIT

"""The docstrings of the package's public calls follow numpydoc (parsed by numpydoc itself): a
summary, every parameter of the signature documented and none that is not, a Returns and a
Raises section naming exceptions that exist, and each record's attributes."""

import builtins
import dataclasses
import inspect
import warnings

import pytest
from numpydoc.docscrape import NumpyDocString

import tessavar

# The package's exception family; the Raises sections name them without the package prefix.
FAMILY = {"Error", "RefusedDesign", "ConversionError", "DesignFileError", "SystemFileError",
          "RefusedSystem", "CampaignError"}
METHODS = ["from_file", "with_texts", "merritt", "placed", "calculate", "field", "gradient",
           "deviation", "coupling", "uniform_region", "inductance", "deviation_map", "loops",
           "forces", "tolerance", "optimise", "system"]
PROPERTIES = ["texts", "source", "placement"]
SYSTEM_METHODS = ["from_file", "layout", "to_file", "with_currents", "placed", "field", "gradient",
                  "deviation", "coupling", "uniform_region", "tolerance", "optimise",
                  "inductance", "forces", "budget", "deviation_map", "fit", "plan"]
SYSTEM_PROPERTIES = ["text", "mu0", "circuits", "coils", "placement"]
# Every class the package exports but the design, the system and the exceptions: the records it
# returns.
RECORDS = [value for name, value in vars(tessavar).items()
           if name in tessavar.__all__ and isinstance(value, type)
           and value not in (tessavar.Design, tessavar.System)
           and not issubclass(value, BaseException)]


def parsed(obj):
    with warnings.catch_warnings():
        warnings.simplefilter("error")  # numpydoc warns of unknown or malformed sections
        return NumpyDocString(inspect.getdoc(obj))


def documented_names(section):
    """The parameter names of a section; "model, dtype, threads" documents three."""
    return [name.strip().lstrip("*") for entry in section for name in entry.name.split(",")]


def check_parameters(doc, signature):
    named = [p.name for p in signature.parameters.values()
             if p.name not in ("self", "cls") and p.kind is not p.VAR_POSITIONAL]
    required = [p.name for p in signature.parameters.values()
                if p.name in named and p.kind is not p.VAR_KEYWORD]
    documented = documented_names(doc["Parameters"])
    assert sorted(set(required) - set(documented)) == [], "parameters not documented"
    assert sorted(set(documented) - set(named)) == [], "documented parameters not taken"
    assert all(entry.desc for entry in doc["Parameters"]), "a parameter without description"


def check_raises(doc):
    assert doc["Raises"], "no Raises section"
    # numpydoc reads a Raises entry as a type without a name: "RefusedDesign, ConversionError".
    for name in (n.strip() for entry in doc["Raises"] for n in entry.type.split(",")):
        builtin = isinstance(getattr(builtins, name, None), type) and \
            issubclass(getattr(builtins, name), BaseException)
        assert builtin or name in FAMILY, f"Raises names no exception: {name}"


@pytest.mark.parametrize("cls, name", [(tessavar.Design, name) for name in METHODS]
                         + [(tessavar.System, name) for name in SYSTEM_METHODS],
                         ids=lambda v: v if isinstance(v, str) else v.__name__)
def test_method_docstring(cls, name):
    method = getattr(cls, name)
    doc = parsed(method)
    assert doc["Summary"], "no summary"
    check_parameters(doc, inspect.signature(method))
    assert doc["Returns"] or name == "to_file", "no Returns section"
    check_raises(doc)


@pytest.mark.parametrize("cls", [tessavar.Design, tessavar.System], ids=lambda c: c.__name__)
def test_class_docstring(cls):
    doc = parsed(cls)
    assert doc["Summary"]
    check_parameters(doc, inspect.signature(cls.__init__))
    check_raises(doc)


@pytest.mark.parametrize("cls, name", [(tessavar.Design, name) for name in PROPERTIES]
                         + [(tessavar.System, name) for name in SYSTEM_PROPERTIES],
                         ids=lambda v: v if isinstance(v, str) else v.__name__)
def test_property_docstring(cls, name):
    assert parsed(getattr(cls, name))["Summary"]


@pytest.mark.parametrize("record", RECORDS, ids=lambda r: r.__name__)
def test_record_attributes(record):
    doc = parsed(record)
    assert doc["Summary"]
    attributes = documented_names(doc["Attributes"])
    # A report is a dataclass, whose fields are its attributes; Result keeps them in slots.
    fields = ([f.name for f in dataclasses.fields(record)] if dataclasses.is_dataclass(record)
              else record.__slots__)
    assert sorted(attributes) == sorted(fields)
    assert all(entry.desc for entry in doc["Attributes"])


def test_every_record_is_checked():
    # The records the calls return and those nested in them, so that the list cannot come out
    # empty or miss a nested record.
    nested = {"Result", "UniformRegion", "Inductance", "Forces", "CoilForce", "ToleranceStudy",
              "NominalFigures", "BuiltFigures", "SensitivityEntry", "ToleranceBudget", "Optimum",
              "OptimiseReport", "OptimisedQuantity", "FlatResiduals", "DesignFigures",
              "SystemUniformRegion", "TargetDrive", "SystemCoil", "CoilWinding",
              "SystemToleranceStudy", "SystemFigures", "SystemVariable", "SystemOptimiseReport",
              "SystemOptimum", "SystemInductance", "CircuitInductance", "SystemForces",
              "SystemCoilForce", "SystemBudget", "CircuitBudget", "FitResult", "FittedParameter",
              "ParameterCorrelation", "FitRegion", "RegionExtent", "FitDrive", "PlanResult"}
    assert {record.__name__ for record in RECORDS} == nested


def test_every_public_method_is_checked():
    public = {name for name, value in vars(tessavar.Design).items()
              if not name.startswith("_")}
    assert public == set(METHODS) | set(PROPERTIES)
    public = {name for name, value in vars(tessavar.System).items()
              if not name.startswith("_")}
    assert public == set(SYSTEM_METHODS) | set(SYSTEM_PROPERTIES)
