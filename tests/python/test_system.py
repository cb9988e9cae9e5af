# SPDX-FileCopyrightText: 2026 The Tessavar System developers
#
# SPDX-License-Identifier: MIT

"""tessavar.System as a value: built from the system file's dicts or read from the file, written
back bit for bit, immutable, pickled as its file text; its views, its placements and currents,
its uniform region; every bad system and every bad argument refused with a message that names
it."""
import copy
import json
import pickle

import numpy
import pytest

import tessavar

CIRCUITS = {"Z": {"current": 1.5}, "X": {"current": -0.25}}
WINDING = {"thickness": 0.01, "height": 0.012, "wire": 0.001, "resistivity": 1.72e-8,
           "density": 8890}
COILS = [
    {"name": "Z1", "circuit": "Z", "side": [1.0, 0.9], "turns": 26, "centre": [0, 0, -0.27],
     "axis": "z", "winding": WINDING},
    {"name": "Z2", "circuit": "Z", "side": [1.0, 0.9], "turns": 26, "centre": [0, 0, 0.27],
     "axis": "z", "winding": WINDING},
    {"name": "X1", "circuit": "X", "side": [1.1, 1.05], "turns": -12.5,
     "centre": [-0.3, 0, 0], "rotation": [0, 90, 0]},
]
SYSTEM = tessavar.System(circuits=CIRCUITS, coils=COILS)
POINTS = numpy.array([[0.01, -0.02, 0.03], [0.1, 0.05, -0.2], [0.3, 0.2, 0.1]])


def test_the_views_are_the_described_system():
    assert dict(SYSTEM.circuits) == {"Z": 1.5, "X": -0.25}
    assert list(SYSTEM.circuits) == ["Z", "X"]  # the file's order
    z1, z2, x1 = SYSTEM.coils
    assert z1 == tessavar.SystemCoil("Z1", "Z", (1.0, 0.9), 26.0, (0.0, 0.0, -0.27), "z", None,
                                     tessavar.CoilWinding(**WINDING))
    assert (x1.axis, x1.rotation, x1.winding, x1.turns) == (None, (0.0, 90.0, 0.0), None, -12.5)
    assert SYSTEM.mu0 == "window" and SYSTEM.placement == {}
    with pytest.raises(TypeError):
        SYSTEM.circuits["Z"] = 2  # a read-only view
    with pytest.raises(AttributeError):
        z1.turns = 3


def test_the_file_round_trips_bit_for_bit(tmp_path):
    path = tmp_path / "cage.json"
    SYSTEM.to_file(path)
    again = tessavar.System.from_file(path)
    assert again == SYSTEM and hash(again) == hash(SYSTEM) and again.text == SYSTEM.text
    assert numpy.array_equal(again.field(POINTS, dtype=numpy.longdouble),
                             SYSTEM.field(POINTS, dtype=numpy.longdouble))
    # The file's dicts as a user writes them give the same system as System() of them.
    written = tmp_path / "written.json"
    written.write_text(json.dumps({"circuits": CIRCUITS, "coils": COILS}), encoding="utf-8")
    assert tessavar.System.from_file(str(written)) == SYSTEM


def test_numbers_are_read_in_80_bits():
    # A float is its shortest text, read in 80 bits; a longdouble comes in all its digits.
    third = numpy.longdouble(1) / numpy.longdouble(3)
    coil = {**COILS[0], "centre": [0, 0, 0.3]}
    exact = tessavar.System(circuits=CIRCUITS, coils=[{**coil, "turns": third}])
    rounded = tessavar.System(circuits=CIRCUITS, coils=[{**coil, "turns": float(third)}])
    ratio = (exact.field([[0, 0, 0]], dtype=numpy.longdouble)[0, 2]
             / rounded.field([[0, 0, 0]], dtype=numpy.longdouble)[0, 2])
    assert ratio != 1
    # The float is read as its text "0.3333333333333333", not as the float64 value.
    shortest = numpy.longdouble(repr(float(third)))
    assert abs(ratio - third / shortest) < 4 * numpy.finfo(third).eps
    assert json.loads(exact.text)["coils"][0]["centre"][2] == 0.3


def test_mu0_names_the_constant_and_scales_the_field():
    codata = tessavar.System(circuits=CIRCUITS, coils=COILS, mu0="codata2018")
    assert codata.mu0 == "codata2018" and codata != SYSTEM
    ratio = codata.field(POINTS) / SYSTEM.field(POINTS)
    assert numpy.allclose(ratio, 1.25663706212e-6 / (4 * numpy.pi * 1e-7), rtol=1e-15, atol=0)
    assert codata.uniform_region(1e-2).mu0 == "codata2018"
    assert "mu0 codata2018" in repr(codata) and "codata2018" in codata._repr_html_()


def _copies(value):
    for protocol in range(pickle.HIGHEST_PROTOCOL + 1):
        yield f"pickle protocol {protocol}", pickle.loads(pickle.dumps(value, protocol))
    yield "copy.copy", copy.copy(value)
    yield "copy.deepcopy", copy.deepcopy(value)


@pytest.mark.parametrize("system", [SYSTEM, SYSTEM.placed({"X1": (0.001, 0, 0, 0, 0, 2)}),
                                    tessavar.Design().merritt().system()],
                         ids=["described", "placed", "a design's"])
def test_a_system_copies_as_itself_and_is_immutable(system):
    expected = system.field(POINTS)
    for how, again in _copies(system):
        assert type(again) is tessavar.System, how
        assert again == system and hash(again) == hash(system), how
        assert (again.text, again.placement, repr(again)) == \
            (system.text, system.placement, repr(system)), how
        assert numpy.array_equal(again.field(POINTS), expected), how
    assert b"Z1" in pickle.dumps(SYSTEM) or b"LOW" in pickle.dumps(system)  # as its file text
    with pytest.raises(AttributeError, match="immutable"):
        system.mu0 = "codata2018"
    with pytest.raises(AttributeError, match="immutable"):
        system.anything = 1


def test_a_region_copies_with_its_arrays_read_only():
    region = SYSTEM.uniform_region(1e-3, target_field=(1e-5, 0, 2e-5))
    for how, again in _copies(region):
        assert again == region, how
        assert not again.gradient.flags.writeable and not again.drive.target.flags.writeable
    with pytest.raises(AttributeError):
        region.mu0 = "x"


def test_with_currents_changes_those_circuits_only():
    driven = SYSTEM.with_currents({"X": 2, "Z": "0.5"})
    assert dict(driven.circuits) == {"Z": 0.5, "X": 2.0} and dict(SYSTEM.circuits)["Z"] == 1.5
    assert driven.coils == SYSTEM.coils
    coupling = SYSTEM.coupling(POINTS)
    assert numpy.allclose(driven.field(POINTS), 0.5 * coupling[0] + 2 * coupling[1],
                          rtol=1e-14, atol=0)
    placed = SYSTEM.placed({"Z1": (0, 0, 0.01)})
    assert placed.with_currents({"X": 1}).placement == placed.placement


def test_placed_moves_the_coils_named_and_no_other():
    shifted = SYSTEM.placed({"Z2": (0, 0, 0.05)})
    assert shifted.placement == {"Z2": (0.0, 0.0, 0.05, 0.0, 0.0, 0.0)}
    moved = [{**c, "centre": [0, 0, 0.32]} if c["name"] == "Z2" else c for c in COILS]
    assert numpy.allclose(shifted.field(POINTS),
                          tessavar.System(circuits=CIRCUITS, coils=moved).field(POINTS),
                          rtol=1e-15, atol=1e-22)
    assert not numpy.allclose(shifted.field(POINTS), SYSTEM.field(POINTS), rtol=1e-6)
    # By zeros: the described field bit for bit; by nothing: the system as described.
    zeros = SYSTEM.placed({"X1": (0, 0, 0, 0, 0, 0)})
    assert numpy.array_equal(zeros.field(POINTS, dtype=numpy.longdouble),
                             SYSTEM.field(POINTS, dtype=numpy.longdouble))
    assert SYSTEM.placed({}) == SYSTEM
    # The same placement given in another order or as texts is the same system.
    both = SYSTEM.placed({"X1": (0, 0.01, 0), "Z1": (0, 0, 0.02, 1, 0, 0)})
    assert both == SYSTEM.placed({"Z1": ("0", "0", "0.02", "1", "0", "0"), "X1": (0, 0.01, 0)})
    assert list(both.placement) == ["Z1", "X1"]


def test_the_uniform_region_reaches_the_target_field():
    region = SYSTEM.uniform_region(1e-3, target_field=(2e-6, 1e-6, 3e-5))
    assert isinstance(region, tessavar.SystemUniformRegion)
    assert region.drive.exact is False  # no circuit gives a field along y: least squares
    # Z along z, X along x: the two components that can be reached are.
    assert numpy.allclose(region.drive.reached, (2e-6, 0, 3e-5), rtol=1e-12, atol=1e-18)
    driven = SYSTEM.with_currents(region.currents)
    exact = SYSTEM.uniform_region(1e-3, target_field=(2e-6, 0, 3e-5))
    assert exact.drive.exact is True and exact.currents == pytest.approx(region.currents)
    assert numpy.allclose(driven.field([[0, 0, 0]])[0], region.drive.reached, rtol=1e-12,
                          atol=1e-18)
    plain = driven.uniform_region(1e-3)
    assert plain.drive is None and plain.ball_radius == pytest.approx(region.ball_radius,
                                                                      rel=1e-9)
    deviation = driven.deviation(POINTS[:1] * 0 + [region.ball_radius * 0.999, 0, 0])
    assert deviation[0] <= 1e-3
    assert "target field" in repr(region) and "current Z" in region._repr_html_()


def test_design_system_region_is_the_designs():
    design = tessavar.Design().merritt()
    expected, got = design.uniform_region(1e-4), design.system().uniform_region(1e-4)
    for name in ("ball_radius", "cube_half_side", "axis", "accuracy", "model"):
        assert getattr(got, name) == getattr(expected, name), name
    assert got.currents == {"I": float(design.calculate().values["eSource2"])}


def test_repr_and_html_show_every_coil():
    text = repr(SYSTEM)
    assert text.startswith("<System of 3 coils Z1, Z2, X1 on 2 circuits") and "mu0 window" in text
    assert "placed Z1=(0, 0, 0.01" in repr(SYSTEM.placed({"Z1": (0, 0, 0.01)}))
    page = SYSTEM._repr_html_()
    assert all(f"<td>{name}</td>" in page for name in ("Z1", "Z2", "X1"))
    assert "rotation 0, 90, 0" in page and "thin turn" in page


def test_deviation_without_field_at_the_centre_is_refused():
    off = SYSTEM.with_currents({"Z": 0, "X": 0})
    with pytest.raises(tessavar.RefusedSystem, match="no field at the centre"):
        off.deviation(POINTS)
    with pytest.raises(tessavar.RefusedSystem, match="no field at the centre"):
        off.uniform_region(1e-3)
    assert numpy.array_equal(off.field(POINTS), numpy.zeros((3, 3)))


ON_A_FILAMENT = {
    "field": lambda s: s.field([[0.1, 0, 0], [0.5, 0.45, -0.27]]),
    "gradient": lambda s: s.gradient([[-0.5, 0.1, -0.27]]),
    "coupling": lambda s: s.coupling([[0.2, -0.45, -0.27]]),
    "deviation": lambda s: s.deviation([[0.5, 0, -0.27]]),
}


@pytest.mark.parametrize("call", ON_A_FILAMENT.values(), ids=ON_A_FILAMENT.keys())
def test_a_point_on_a_filament_is_refused_naming_the_coil(call):
    with pytest.raises(tessavar.RefusedSystem, match="a filament of coil 'Z1' passes through"):
        call(SYSTEM)
    # Placed away, the same point has a field.
    assert numpy.isfinite(call(SYSTEM.placed({"Z1": (0, 0, 0.01)}))).all()


def test_a_filament_through_the_centre_leaves_no_deviation():
    through = [{**COILS[2], "centre": [0, 0.525, 0]}]  # X1's side along z at y = 0
    system = tessavar.System(circuits=CIRCUITS, coils=through)
    with pytest.raises(tessavar.RefusedSystem, match="singular at the centre"):
        system.deviation(POINTS)
    with pytest.raises(tessavar.RefusedSystem, match="singular at the centre"):
        system.uniform_region()


def test_a_winding_model_needs_every_coils_winding():
    with pytest.raises(ValueError, match="^the coil 'X1' has no winding"):
        SYSTEM.field(POINTS, model="winding")


class Opaque:
    def __repr__(self):
        return "<an opaque object>"


# Arguments of the wrong type or value, as (call, error, words of the message).
BAD_ARGUMENTS = {
    "circuits a list": (lambda: tessavar.System(circuits=[], coils=COILS), TypeError,
                        "circuits must be a dict"),
    "coils a dict": (lambda: tessavar.System(circuits=CIRCUITS, coils=COILS[0]), TypeError,
                     "coils must be a list of dicts, not dict"),
    "coils a str": (lambda: tessavar.System(circuits=CIRCUITS, coils="Z1"), TypeError,
                    "coils must be a list of dicts, not str 'Z1'"),
    "mu0 a number": (lambda: tessavar.System(circuits=CIRCUITS, coils=COILS, mu0=1e-7),
                     TypeError, "mu0 must be 'window' or 'codata2018', not float 1e-07"),
    "an object in a coil": (lambda: tessavar.System(
        circuits=CIRCUITS, coils=[{**COILS[0], "centre": [0, Opaque(), 0]}]), TypeError,
        "coils[0]['centre'][1] must be a number, a str, a list or a dict, not Opaque"),
    "a key that is no str": (lambda: tessavar.System(
        circuits={1: {"current": 1}}, coils=COILS), TypeError,
        "the keys of circuits must be str, not int 1"),
    "a path that is no path": (lambda: tessavar.System.from_file(3), TypeError,
                               "path must be a str or a path-like object, not int 3"),
    "to_file on no path": (lambda: SYSTEM.to_file(None), TypeError,
                           "path must be a str or a path-like object, not NoneType None"),
    "currents a list": (lambda: SYSTEM.with_currents([1, 2]), TypeError,
                        "currents must be a dict {circuit: I}, not list"),
    "an unknown circuit": (lambda: SYSTEM.with_currents({"Y": 1}), ValueError,
                           "with_currents() got an unknown circuit 'Y'"),
    "a circuit misspelt": (lambda: tessavar.System(
        circuits={"Zaxis": {"current": 1}}, coils=[{**COILS[0], "circuit": "Zaxis"}]
    ).with_currents({"Zaxes": 1}), ValueError,
        "with_currents() got an unknown circuit 'Zaxes' (did you mean 'Zaxis'?)"),
    "a current that is no number": (lambda: SYSTEM.with_currents({"Z": None}), TypeError,
                                    "the current of Z must be a real number, not NoneType"),
    "a current text that is none": (lambda: SYSTEM.with_currents({"Z": "1,5"}), ValueError,
                                    "the current of Z: '1,5' is not a number"),
    "a current of nan": (lambda: SYSTEM.with_currents({"Z": float("nan")}), ValueError,
                         "the current of Z: 'nan' is not a number"),
    "placement a list": (lambda: SYSTEM.placed([("Z1", (0, 0, 0))]), TypeError,
                         "placed() takes a dict"),
    "an unknown coil placed": (lambda: SYSTEM.placed({"Z3": (0, 0, 0)}), ValueError,
                               "placed() got an unknown coil 'Z3'"),
    "a coil misspelt": (lambda: tessavar.Design().system().placed({"CENTRE": (0, 0, 0)}),
                        ValueError, "placed() got an unknown coil 'CENTRE' (did you mean "
                                    "'CENTER'?)"),
    "a coil placed far from any name": (lambda: SYSTEM.placed({"LOW": (0, 0, 0)}), ValueError,
                                        "placed() got an unknown coil 'LOW'"),
    "a placement of 4 numbers": (lambda: SYSTEM.placed({"Z1": (0, 0, 0, 1)}), ValueError,
                                 "the placement of Z1"),
    "a placement that is a number": (lambda: SYSTEM.placed({"Z1": 0.1}), TypeError,
                                     "the placement of Z1 must be a tuple"),
    "a placement out of reach": (lambda: SYSTEM.placed({"Z1": (2e6, 0, 0)}), ValueError,
                                 "the placement of Z1"),
    "a target of two": (lambda: SYSTEM.uniform_region(target_field=(0, 1e-5)), ValueError,
                        "target_field must be (Bx, By, Bz) in T: three numbers, not 2"),
    "a target of a str": (lambda: SYSTEM.uniform_region(target_field="0,0,1"), TypeError,
                          "target_field must be (Bx, By, Bz) in T, not str"),
    "a target of nan": (lambda: SYSTEM.uniform_region(target_field=(0, 0, float("nan"))),
                        ValueError, "target_field: 'nan' is not a number"),
    "a tolerance of 0": (lambda: SYSTEM.uniform_region(0), ValueError, "tolerance"),
    "threads a float": (lambda: SYSTEM.field(POINTS, threads=1.5), TypeError,
                        "threads must be an int, not float 1.5"),
    "threads 0": (lambda: SYSTEM.coupling(POINTS, threads=0), ValueError,
                  "threads must be at least 1, not 0"),
    "a dtype that is none": (lambda: SYSTEM.gradient(POINTS, dtype="quad"), TypeError,
                             "dtype must be numpy.float64 or numpy.longdouble"),
    "an unknown model": (lambda: SYSTEM.deviation(POINTS, model="fine"), ValueError,
                         "model 'fine'"),
    "points of a str": (lambda: SYSTEM.field("0, 0, 0"), TypeError,
                        "points must be an array-like of real numbers of shape (..., 3)"),
    "points of two coordinates": (lambda: SYSTEM.field([[0, 0]]), ValueError,
                                  "points must have the shape (..., 3)"),
    "points with an inf": (lambda: SYSTEM.coupling([[0, 0, numpy.inf]]), ValueError,
                           "points must be finite: point 0 (counted in C order) has z = inf"),
}


@pytest.mark.parametrize("call, error, words", BAD_ARGUMENTS.values(), ids=BAD_ARGUMENTS.keys())
def test_bad_arguments_are_refused_naming_them(call, error, words):
    with pytest.raises(error) as raised:
        call()
    assert type(raised.value) is error, raised.value
    assert words in str(raised.value), str(raised.value)


def _coil(**changes):
    coil = {**COILS[0], **changes}
    return [coil] + COILS[1:]


def _without(key):
    return [{k: v for k, v in COILS[0].items() if k != key}] + COILS[1:]


# Systems the file's rules refuse, as (circuits, coils, the names the message must give).
BAD_SYSTEMS = {
    "no side": (CIRCUITS, _without("side"), ["Z1", "side"]),
    "a side of 0 m": (CIRCUITS, _coil(side=[1.0, 0]), ["Z1", "side"]),
    "a side of three": (CIRCUITS, _coil(side=[1, 1, 1]), ["Z1", "side"]),
    "turns as a text": (CIRCUITS, _coil(turns="26"), ["Z1", "turns"]),
    "an axis w": (CIRCUITS, _coil(axis="w"), ["Z1", "axis"]),
    "an axis and a rotation": (CIRCUITS, _coil(rotation=[0, 0, 0]), ["Z1", "rotation"]),
    "an unknown key": (CIRCUITS, _coil(colour="red"), ["Z1", "colour"]),
    "an unknown circuit": (CIRCUITS, _coil(circuit="Q"), ["Z1", "circuit"]),
    "a name twice": (CIRCUITS, _coil(name="Z2"), ["Z2"]),
    "a winding without wire": (CIRCUITS, _coil(winding={k: v for k, v in WINDING.items()
                                                        if k != "wire"}), ["Z1", "wire"]),
    "a winding thickness below 0": (CIRCUITS, _coil(winding={**WINDING, "thickness": -0.01}),
                                    ["Z1", "thickness"]),
    "a current as a text": ({**CIRCUITS, "X": {"current": "1"}}, COILS, ["X", "current"]),
    "a circuit that is a number": ({**CIRCUITS, "X": 1.5}, COILS, ["X"]),
    "no coils": (CIRCUITS, [], ["coils"]),
}


@pytest.mark.parametrize("circuits, coils, names", BAD_SYSTEMS.values(), ids=BAD_SYSTEMS.keys())
def test_a_bad_system_is_refused_naming_the_coil_and_the_key(circuits, coils, names, tmp_path):
    with pytest.raises(tessavar.SystemFileError) as raised:
        tessavar.System(circuits=circuits, coils=coils)
    message = str(raised.value)
    assert message.startswith("System()") and "\n" not in message, message
    assert all(f"'{name}'" in message for name in names), message
    # The file gives the same refusal, naming the file instead.
    path = tmp_path / "bad.json"
    path.write_text(json.dumps({"circuits": circuits, "coils": coils}), encoding="utf-8")
    with pytest.raises(tessavar.SystemFileError) as raised:
        tessavar.System.from_file(path)
    assert str(raised.value) == message.replace("System()", f"the system file '{path}'", 1)


@pytest.mark.parametrize("coils, where", [
    (_coil(turns=float("nan")), "coils[0]['turns'] is nan"),
    (_coil(centre=[0, numpy.inf, 0]), "coils[0]['centre'][1] is inf"),
    (_coil(side=numpy.array([1, -numpy.inf], dtype=numpy.longdouble)),
     "coils[0]['side'][1] is -inf")], ids=["nan", "inf", "a longdouble -inf"])
def test_a_number_no_file_holds_is_refused_naming_where(coils, where):
    with pytest.raises(tessavar.SystemFileError) as raised:
        tessavar.System(circuits=CIRCUITS, coils=coils)
    assert str(raised.value) == f"System(): {where}, not a finite number"


def test_more_coils_than_a_file_holds_are_refused():
    coils = [{**COILS[2], "name": f"X{k}"} for k in range(1001)]
    with pytest.raises(tessavar.SystemFileError) as raised:
        tessavar.System(circuits=CIRCUITS, coils=coils)
    assert str(raised.value) == "System() has more than 1000 coils"


def test_an_unknown_constant_is_refused_naming_mu0():
    with pytest.raises(tessavar.SystemFileError, match="mu0"):
        tessavar.System(circuits=CIRCUITS, coils=COILS, mu0="vacuum")


@pytest.mark.parametrize("content, words", [(None, "bad.json"), ("{", "bad.json"),
                                            ("[1, 2]", "bad.json"),
                                            (" " * (1 << 22) + "{}", "bad.json")],
                         ids=["missing", "not JSON", "no object", "too large"])
def test_a_file_that_is_no_system_is_refused_naming_it(content, words, tmp_path):
    path = tmp_path / "bad.json"
    if content is not None:
        path.write_text(content, encoding="utf-8")
    with pytest.raises(tessavar.SystemFileError, match=words):
        tessavar.System.from_file(path)
    assert issubclass(tessavar.SystemFileError, tessavar.Error)


def _field_at_origin(system):
    return system.field([0.0, 0.0, 0.0], dtype=numpy.longdouble)


def _bad_system(turns):
    return tessavar.System(circuits=CIRCUITS, coils=_coil(turns=turns))


def test_a_spawned_pool_computes_over_systems_and_gives_a_failure_back():
    import multiprocessing
    systems = [SYSTEM, SYSTEM.placed({"Z1": (0, 0, 0.01)}), SYSTEM.with_currents({"X": 3})]
    with multiprocessing.get_context("spawn").Pool(2) as pool:
        got = pool.map(_field_at_origin, systems)
        with pytest.raises(tessavar.SystemFileError, match="'turns'"):
            pool.map(_bad_system, ["26"])
    for system, field in zip(systems, got):
        assert numpy.array_equal(field, _field_at_origin(system))


# Published figures of the square layouts, to their rounding: the centres in sides and the
# ampere-turns of the outer coils against the inner ones.
PUBLISHED = {"helmholtz": ([0.27225], [1]),
             "merritt3": ([0, 0.4106], [1, 1.9501]),
             "merritt4": ([0.1281, 0.5055], [1, 2.361])}


@pytest.mark.parametrize("name", PUBLISHED)
def test_a_layout_has_the_published_places_and_ratios(name):
    places, ratios = PUBLISHED[name]
    system = tessavar.System.layout(name, side=2.0, turns=10, current=0.5)
    coils = system.coils
    half = len(coils) // 2
    upper = coils[half:] if len(coils) % 2 == 0 else coils[half:]
    assert [c.centre[2] / 2 for c in upper] == pytest.approx(places, abs=1e-4)
    assert [c.turns / 10 for c in upper] == pytest.approx(ratios, abs=1e-3)
    assert all(c.side == (2.0, 2.0) and c.axis == "z" and c.winding is None for c in coils)
    assert dict(system.circuits) == {"Z": 0.5}


def test_the_layouts_balls_are_the_segment_sums():
    # The 0.1 % balls of equal square thin loops of side d, by an independent segment sum and a
    # surface search: 0.0945 d for the Helmholtz pair, 0.182 d for three coils.
    for name, ball in (("helmholtz", 0.0945), ("merritt3", 0.182)):
        region = tessavar.System.layout(name, side=1.5).uniform_region(1e-3)
        assert region.ball_radius / 1.5 == pytest.approx(ball, abs=1e-3), name


def test_a_cage_has_one_circuit_per_axis_each_along_its_own():
    cage = tessavar.System.layout("merritt4", side=(1.0, 1.03, "1.06"), axis=("z", "x", "y"),
                                  turns=11, winding=(0.01, 0.012, 0.001), mu0="codata2018")
    assert list(cage.circuits) == ["Z", "X", "Y"] and cage.mu0 == "codata2018"
    assert [c.name for c in cage.coils][:5] == ["Z1", "Z2", "Z3", "Z4", "X1"]
    assert cage.coils[4].side == (1.03, 1.03) and cage.coils[4].winding.height == 0.012
    coupling = cage.coupling([0.0, 0.0, 0.0])
    for circuit, direction in zip(range(3), (2, 0, 1)):
        b = coupling[circuit]
        assert abs(b[direction]) > 1e6 * numpy.delete(numpy.abs(b), direction).max()


def test_a_layout_is_the_programs(calc):
    arguments = ("merritt4", "--side", "1,1.03,1.06", "--axis", "z,x,y", "--turns", "11",
                 "--current", "0.7", "--winding", "0.01,0.012,0.001")
    system = tessavar.System.layout("merritt4", side=(1, 1.03, 1.06), axis=("z", "x", "y"),
                                    turns=11, current=0.7, winding=(0.01, 0.012, 0.001))
    assert calc("layout", *arguments).stdout == system.text


BAD_LAYOUTS = {
    "an unknown name": (dict(name="merrit4", side=1), ValueError,
                        "no layout is called 'merrit4' (did you mean 'merritt4'?)"),
    "a name that is no str": (dict(name=4, side=1), TypeError, "name must be a str (helmholtz"),
    "a side below 0": (dict(name="helmholtz", side=-1), ValueError, "must be a length above 0"),
    "a side of None": (dict(name="helmholtz", side=None), TypeError,
                       "side must be a real number, not NoneType None"),
    "sides and axes unpaired": (dict(name="helmholtz", side=(1, 1)), ValueError,
                                "2 sides but 1 axis"),
    "an axis twice": (dict(name="helmholtz", side=(1, 1), axis=("z", "z")), ValueError, "z"),
    "an axis w": (dict(name="helmholtz", side=1, axis="w"), ValueError, "'w'"),
    "an axis of a number": (dict(name="helmholtz", side=1, axis=3), TypeError,
                            "axis must be 'x', 'y' or 'z', or a sequence of them, not int 3"),
    "turns of a text": (dict(name="helmholtz", side=1, turns="ten"), ValueError,
                        "turns: 'ten' is not a number"),
    "a winding of two": (dict(name="helmholtz", side=1, winding=(0.01, 0.01)), ValueError,
                         "winding must be (thickness, height, wire) in m: three numbers, not 2"),
    "a wire too thick": (dict(name="helmholtz", side=1, winding=(0.01, 0.01, 0.1)), ValueError,
                         "coil 'Z1': 'winding' cannot hold"),
    "an unknown constant": (dict(name="helmholtz", side=1, mu0="vacuum"), ValueError,
                            "mu0 must be 'window' or 'codata2018', not 'vacuum'"),
}


@pytest.mark.parametrize("arguments, error, words", BAD_LAYOUTS.values(), ids=BAD_LAYOUTS.keys())
def test_a_bad_layout_is_refused_naming_what(arguments, error, words):
    with pytest.raises(error) as raised:
        tessavar.System.layout(**arguments)
    assert type(raised.value) is error and words in str(raised.value), str(raised.value)


def test_the_deviation_map_is_the_deviation_on_its_grid():
    values, extent = SYSTEM.deviation_map("yz", at=0.05, resolution=31)
    h0, h1, v0, v1 = extent
    rows, columns = values.shape
    assert max(rows, columns) == 31 and h0 < -0.5 and h1 > 0.5  # every coil in view
    h = h0 + numpy.arange(columns) * (h1 - h0) / (columns - 1)
    v = v1 - numpy.arange(rows) * (v1 - v0) / (rows - 1)  # row 0 at the top
    grid = numpy.stack([numpy.full((rows, columns), 0.05), *numpy.meshgrid(h, v)], axis=-1)
    finite = numpy.isfinite(values)
    expected = SYSTEM.deviation(grid[finite])
    assert numpy.allclose(values[finite], expected, rtol=1e-12, atol=0)
    given, extent = SYSTEM.deviation_map("xy", extent=(-0.2, 0.2, -0.1, 0.1), resolution=5)
    assert extent == (-0.2, 0.2, -0.1, 0.1) and given.shape == (3, 5)
    with pytest.raises(ValueError, match="plane"):
        SYSTEM.deviation_map("xx")
    with pytest.raises(tessavar.RefusedSystem, match="no field at the centre"):
        SYSTEM.with_currents({"Z": 0, "X": 0}).deviation_map()
