# SPDX-FileCopyrightText: 2026 The Tessavar System developers
#
# SPDX-License-Identifier: MIT

"""The uniform region, the inductances, the deviation map, the optimisation and the package's
presentation: against the committed references and tessavar-calc."""
import json
import math
import os
import re

import numpy
import pytest

import tessavar
from conftest import assert_ctrl_c_interrupts, header_text
from test_field_arrays import reference_design
from test_reports import assert_agrees


def test_uniform_region_matches_the_brute_force_reference(field_reference):
    design = reference_design(field_reference)
    for want in field_reference["regions"]:
        region = design.uniform_region(want["tolerance"])
        allowed = region.accuracy + 1e-8
        assert region.accuracy <= 1e-5 * field_reference["length_scale"]
        assert region.model == "thin-turn" and region.tolerance == want["tolerance"]
        assert abs(region.ball_radius - want["ball_radius"]) <= allowed
        assert abs(region.cube_half_side - want["cube_half_side"]) <= allowed
        assert region.axis.keys() == want["axis"].keys()
        for axis, value in want["axis"].items():
            assert abs(region.axis[axis] - value) <= allowed, axis


def test_uniform_region_of_the_winding_model_is_tessavar_calcs(calc):
    design = tessavar.Design().merritt()
    cli = json.loads(calc("uniformity", "--merritt", "--json", "--tolerance", "1E-3",
                          "--model", "winding=2x1").stdout)["tolerances"][0]
    region = design.uniform_region(1e-3, model="winding=2x1")
    assert region.model == "winding=2x1"
    assert (region.ball_radius, region.cube_half_side, region.axis) == \
        (cli["ball_radius"], cli["cube_half_side"], cli["axis"])


def mutual_reference(name):
    """A loop pair's mutual inductance in H, from tests/analysis/mutual_reference.h (mpmath)."""
    match = re.search(r'"' + re.escape(name) + r'",\s*\{[^}]*\},\s*\{[^}]*\},\s*([-0-9.e]+)L',
                      header_text("analysis/mutual_reference.h"))
    return float(match.group(1))


def test_inductance_of_the_default_design_matches_neumanns_integral():
    # The default design by hand: N = 2 H (a2 - a1) Lambda / (pi D^2), R = 3 R_k with
    # R_k = Roe 16 Lambda H (a1 + b2) (a2 - a1) / (pi^2 D^4), I = 1 V / R.
    n = 2 * 0.03 * 0.02 * 0.6 / (3.1415926 * 1e-6)
    r = 3 * 1.67e-8 * 16 * 0.6 * 0.03 * (0.99 + 1.01) * 0.02 / (9.86960406437476 * 1e-12)
    i = 1 / r
    figures = tessavar.Design().inductance()
    m = figures.matrix
    assert m.shape == (3, 3) and not m.flags.writeable
    one = n * n * mutual_reference("squares 1 m, 1 m apart")
    two = n * n * mutual_reference("squares 1 m, 2 m apart")
    for (row, column), expected in {(0, 1): one, (1, 2): one, (0, 2): two}.items():
        assert m[row, column] == pytest.approx(expected, rel=1e-12)
        assert m[column, row] == m[row, column]
    assert figures.series == pytest.approx(m.sum(), rel=1e-14)
    assert figures.time_constant == pytest.approx(m.sum() / r, rel=1e-12)
    assert figures.energy == pytest.approx(m.sum() * i * i / 2, rel=1e-12)
    none = tessavar.Design(eSource1="0").inductance().energy
    assert none == 0 and type(none) is float


@pytest.mark.parametrize("source", ["3", "0"], ids=["a current", "no current"])
def test_inductance_is_tessavar_calcs(calc, source):
    design = tessavar.Design(ea1HIGH="0.5", ezHIGH="1.4", eSource1=source)
    cli = json.loads(calc("inductance", "--json", *[f"{k}={v}" for k, v in
                                                    design.texts.items()]).stdout)
    figures = design.inductance()
    assert figures.matrix.tolist() == cli["matrix"]
    assert (figures.series, figures.time_constant, figures.energy) == \
        (cli["series"], cli["time_constant"], cli["energy"])


@pytest.mark.parametrize("plane, axes", [("xz", (0, 2, 1)), ("yz", (1, 2, 0)), ("xy", (0, 1, 2))])
def test_deviation_map_is_an_image_of_the_deviation(plane, axes):
    design = tessavar.Design(ezHIGH="1.2")
    extent = (-0.3, 0.42, -0.2, 0.36)  # clear of the windings
    values, bounds = design.deviation_map(plane=plane, at=0.05, extent=extent, resolution=9)
    assert bounds == extent
    rows, columns = values.shape
    assert columns == 9 and rows == 7  # the longer side 9 samples, the shorter in proportion
    h = numpy.linspace(extent[0], extent[1], columns)
    v = numpy.linspace(extent[3], extent[2], rows)  # row 0 at the top, as imshow draws it
    points = numpy.zeros((rows, columns, 3))
    points[..., axes[0]] = h[None, :]
    points[..., axes[1]] = v[:, None]
    points[..., axes[2]] = 0.05
    assert numpy.allclose(values, design.deviation(points), rtol=1e-12, atol=1e-15)


def test_optimise_reports_what_tessavar_calc_reports(calc):
    design = tessavar.Design().merritt()
    cli = json.loads(calc("optimise", "--merritt", "--json", "--objective", "flat",
                          "--vary", "HIGH", "--vary", "LOW", "--shift-range", "0.3:0.6").stdout)
    optimum = design.optimise(objective="flat", vary=["HIGH", "LOW"], shift_range=(0.3, 0.6))
    assert_agrees(optimum.report, cli)
    assert optimum.design.texts == cli["texts"]
    assert optimum.report.outcome == "improved"
    assert optimum.design.source == "voltage"


@pytest.mark.parametrize("placed", [False, True], ids=["nominal", "placed"])
def test_a_designs_table_names_each_row_once_and_shows_every_text(placed):
    design = tessavar.Design(ezLOW="-0.43", ezCENTER="0.01", ezHIGH="0.42", ex="0.11",
                             ey="0.12", ez="0.13", eSource1="7")
    if placed:
        design = design.placed(HIGH=(0, 0, 0.001))
    table = design._repr_html_()
    rows = re.findall(r"<tr><th style='text-align:left'>([^<]*)</th>(.*?)</tr>", table)
    names = [name for name, _ in rows]
    assert len(names) == len(set(names)), names
    cells = dict(rows)
    assert re.findall(r"<td>([^<]*)</td>", cells["ez"]) == ["-0.43", "0.01", "0.42"]
    point = [cells[n] for n in names if "ex" in n and "ez" in n]
    assert len(point) == 1 and "0.11, 0.12, 0.13" in point[0], names
    assert "7" in cells["eSource1"]
    shown = "".join(cell for _, cell in rows)
    assert all(text in shown for text in design.texts.values())


def test_version_docstrings_and_presentation():
    assert tessavar.__version__ == os.environ.get("TESSAVAR_VERSION", tessavar.__version__)
    assert re.fullmatch(r"[0-9]+\.[0-9]+\.[0-9]+", tessavar.__version__)
    doc = tessavar.Design.field.__doc__
    assert "(..., 3)" in doc and "in m" in doc and "in T" in doc
    for name in tessavar.__all__:
        item = getattr(tessavar, name)
        assert not callable(item) or item.__doc__, name
    design = tessavar.Design(ea1LOW="0.5", source="current")
    assert repr(design) == "Design(ea1LOW='0.5', source='current')"
    assert eval(repr(design), {"Design": tessavar.Design}) == design
    assert "<table>" in design._repr_html_() and "0.5" in design._repr_html_()
    result = design.calculate()
    assert "eB0" in repr(result) and result.texts["eB0"] in result._repr_html_()
    region = design.uniform_region()
    assert f"ball radius     {region.ball_radius:.6g} m" in repr(region)
    assert "<table>" in region._repr_html_()
    assert math.isfinite(region.accuracy)


def test_the_type_stubs_name_every_public_call_with_its_parameters():
    import ast
    import inspect
    import pathlib
    stub = ast.parse((pathlib.Path(tessavar.__file__).parent / "__init__.pyi").read_text())
    classes = {node.name: node for node in stub.body if isinstance(node, ast.ClassDef)}
    assert set(tessavar.__all__) - {"__version__"} <= set(classes)
    assert (pathlib.Path(tessavar.__file__).parent / "py.typed").exists()
    for name, node in classes.items():
        methods = {f.name: f for f in node.body if isinstance(f, ast.FunctionDef)}
        for method, function in vars(getattr(tessavar, name)).items():
            # The results are made by the package, never by a user: their constructors are no API.
            public_init = method == "__init__" and name == "Design"
            if method.startswith("_") and not public_init:
                continue
            function = getattr(function, "__func__", function)
            if not callable(function) or isinstance(function, property):
                continue
            assert method in methods, f"{name}.{method} has no stub"
            stubbed = [a.arg for a in methods[method].args.args + methods[method].args.kwonlyargs]
            real = [p for p in inspect.signature(function).parameters
                    if inspect.signature(function).parameters[p].kind not in
                    (inspect.Parameter.VAR_KEYWORD, inspect.Parameter.VAR_POSITIONAL)]
            assert stubbed == real, f"{name}.{method}: {stubbed} != {real}"


def test_ctrl_c_interrupts_an_optimisation():
    # The whole winding makes every evaluation costly; the search must still stop at once.
    script = ("import tessavar\n"
              "d = tessavar.Design().merritt()\n"
              "print('computing', flush=True)\n"
              "d.optimise(objective='ball', model='winding=32x32')\n"
              "print('finished', flush=True)\n")
    assert_ctrl_c_interrupts(script)


def test_a_map_sample_on_a_filament_is_nan_and_the_rest_the_deviation():
    # The central coil's mean turn of the default design has half-sides 0.5 m at z = 0: the
    # middle sample of this 3 x 3 map lies on it, where field() refuses the point.
    design = tessavar.Design()
    values, _ = design.deviation_map("xz", extent=(0.0, 1.0, -0.5, 0.5), resolution=3)
    with pytest.raises(tessavar.RefusedDesign, match="singular"):
        design.deviation([0.5, 0.0, 0.0])
    assert numpy.isnan(values[1, 1]) and numpy.isnan(values).sum() == 1
    h, v = numpy.meshgrid([0.0, 0.5, 1.0], [0.5, 0.0, -0.5])
    points = numpy.stack([h, numpy.zeros_like(h), v], axis=-1)
    points[1, 1] = (0.0, 0.0, 0.0)  # the centre, whose deviation is 0
    finite = numpy.where(numpy.isnan(values), 0.0, values)
    assert numpy.allclose(finite, design.deviation(points), rtol=1e-12, atol=1e-15)
