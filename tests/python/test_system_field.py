# SPDX-FileCopyrightText: 2026 The Tessavar System developers
#
# SPDX-License-Identifier: MIT

"""The field of systems of coils against a Biot-Savart sum over the turned segments written
here in numpy, and a design against its system, bit for bit."""
import math

import numpy
import pytest

import tessavar

# mu0 / 4 pi of each constant: the window's decimal 4 pi cancels exactly; CODATA 2018's over the
# true 4 pi.
MU0_OVER_4PI = {"window": 1e-7, "codata2018": 1.25663706212e-6 / (4 * math.pi)}

# Each axis's pose: the columns are where the coil's own X, Y, Z go (cyclic, right-handed).
AXES = {"z": numpy.eye(3),
        "x": numpy.array([[0, 0, 1], [1, 0, 0], [0, 1, 0]], float),
        "y": numpy.array([[0, 1, 0], [0, 0, 1], [1, 0, 0]], float)}


def rotation(rx, ry, rz):
    """Rz Ry Rx of angles in degrees: about the fixed X first, then Y, then Z, each
    right-handed."""
    def about(axis, degrees):
        c, s = math.cos(math.radians(degrees)), math.sin(math.radians(degrees))
        i, j = (axis + 1) % 3, (axis + 2) % 3  # the plane turned: y-z, z-x, x-y
        m = numpy.eye(3)
        m[i, i], m[i, j], m[j, i], m[j, j] = c, -s, s, c
        return m
    return about(2, rz) @ about(1, ry) @ about(0, rx)


def pose_of(coil, placement=None):
    """(rotation, centre) of a coil's frame in the system's, with its placement: turned about
    its own centre after its pose, then shifted."""
    turn = AXES[coil["axis"]] if "axis" in coil else rotation(*coil["rotation"])
    centre = numpy.array(coil["centre"], float)
    if placement is not None:
        dx, dy, dz, *angles = placement
        turn = rotation(*(angles or (0, 0, 0))) @ turn
        centre = centre + (dx, dy, dz)
    return turn, centre


def loop_field(points, a, b, height, turn, centre, ampere_turns, scale):
    """B of a rectangle a x b at `height` on its own axis, counterclockwise from its own +Z,
    by the closed form of each straight segment:
    B = mu0 I / 4 pi (r1 x r2) (|r1| + |r2|) / (|r1| |r2| (|r1| |r2| + r1 . r2))."""
    own = numpy.array([[a / 2, -b / 2, height], [a / 2, b / 2, height],
                       [-a / 2, b / 2, height], [-a / 2, -b / 2, height]])
    corners = own @ turn.T + centre
    field = numpy.zeros_like(points)
    for k in range(4):
        r1 = corners[k] - points
        r2 = corners[(k + 1) % 4] - points
        n1 = numpy.linalg.norm(r1, axis=-1)
        n2 = numpy.linalg.norm(r2, axis=-1)
        factor = (n1 + n2) / (n1 * n2 * (n1 * n2 + numpy.sum(r1 * r2, axis=-1)))
        field += numpy.cross(r1, r2) * factor[..., None]
    return scale * ampere_turns * field


def thin_field(coils, circuits, points, mu0="window", placement=None):
    """Each coil's mean turn: (the sum, the sum of the magnitudes of the coils' fields)."""
    total, magnitudes = numpy.zeros_like(points), numpy.zeros(points.shape[:-1])
    for coil in coils:
        turn, centre = pose_of(coil, (placement or {}).get(coil["name"]))
        b = loop_field(points, *coil["side"], 0.0, turn, centre,
                       coil["turns"] * circuits[coil["circuit"]]["current"], MU0_OVER_4PI[mu0])
        total += b
        magnitudes += numpy.linalg.norm(b, axis=-1)
    return total, magnitudes


def winding_field(coils, circuits, points, nodes=12, mu0="window"):
    """Each coil's ampere-turns spread evenly over its winding's cross-section, the ring of
    `thickness` across every side around the mean turn over `height`: a Gauss-Legendre
    quadrature of the loops across the thickness and along the height."""
    x, w = numpy.polynomial.legendre.leggauss(nodes)
    total = numpy.zeros_like(points)
    for coil in coils:
        turn, centre = pose_of(coil)
        a, b = coil["side"]
        t, h = coil["winding"]["thickness"], coil["winding"]["height"]
        ampere_turns = coil["turns"] * circuits[coil["circuit"]]["current"]
        for xu, wu in zip(x, w):
            for xv, wv in zip(x, w):
                total += loop_field(points, a + xu * t, b + xu * t, xv * h / 2, turn, centre,
                                    ampere_turns * wu * wv / 4, MU0_OVER_4PI[mu0])
    return total


def distance_to_sides(coils, points, placement=None):
    """The least distance of each point from any side of any coil's mean turn, m."""
    least = numpy.full(points.shape[:-1], numpy.inf)
    for coil in coils:
        turn, centre = pose_of(coil, (placement or {}).get(coil["name"]))
        a, b = coil["side"]
        own = numpy.array([[a / 2, -b / 2, 0], [a / 2, b / 2, 0], [-a / 2, b / 2, 0],
                           [-a / 2, -b / 2, 0]])
        corners = own @ turn.T + centre
        for k in range(4):
            p, q = corners[k], corners[(k + 1) % 4]
            s = numpy.clip(numpy.sum((points - p) * (q - p), axis=-1) / numpy.dot(q - p, q - p),
                           0, 1)
            least = numpy.minimum(least, numpy.linalg.norm(points - (p + s[..., None] * (q - p)),
                                                           axis=-1))
    return least


def random_system(rng, count, windings):
    """`count` coils on one to three circuits: unequal sides, turns of both signs and not
    whole, centres anywhere within a metre, each posed by an axis or by random angles."""
    names = ["A", "B", "C"][:rng.integers(1, 4)]
    circuits = {name: {"current": float(rng.uniform(-3, 3))} for name in names}
    coils = []
    for k in range(count):
        coil = {"name": f"coil{k}", "circuit": str(rng.choice(names)),
                "side": [float(rng.uniform(0.2, 1.5)), float(rng.uniform(0.2, 1.5))],
                "turns": float(rng.uniform(1, 40) * rng.choice([-1, 1])),
                "centre": rng.uniform(-1, 1, 3).tolist()}
        if rng.random() < 0.5:
            coil["axis"] = str(rng.choice(["x", "y", "z"]))
        else:
            coil["rotation"] = rng.uniform(-180, 180, 3).tolist()
        if windings:
            coil["winding"] = {"thickness": float(rng.uniform(0.005, 0.05)),
                               "height": float(rng.uniform(0.005, 0.05)),
                               "wire": 0.001, "resistivity": 1.72e-8, "density": 8890}
        coils.append(coil)
    return circuits, coils


def points_off_the_sides(rng, coils, count, clearance, placement=None):
    points = rng.uniform(-2, 2, (4 * count, 3))
    return points[distance_to_sides(coils, points, placement) > clearance][:count]


@pytest.mark.parametrize("seed", range(12))
def test_random_systems_are_the_sum_of_their_turned_segments(seed):
    rng = numpy.random.default_rng(seed)
    circuits, coils = random_system(rng, seed + 1, windings=bool(seed % 2))
    mu0 = "codata2018" if seed % 3 == 0 else "window"
    placement = None
    system = tessavar.System(circuits=circuits, coils=coils, mu0=mu0)
    if seed % 4 == 1:
        placement = {coils[0]["name"]: tuple(rng.uniform(-0.1, 0.1, 3)) +
                     tuple(rng.uniform(-30, 30, 3))}
        system = system.placed(placement)
    points = points_off_the_sides(rng, coils, 200, 0.01, placement)
    expected, scale = thin_field(coils, circuits, points, mu0, placement)
    got = system.field(points)
    assert got.shape == points.shape
    error = numpy.linalg.norm(got - expected, axis=-1) / scale
    assert error.max() < 1e-12, (error.max(), points[error.argmax()])


@pytest.mark.parametrize("seed", range(4))
def test_the_winding_model_far_off_is_the_quadrature_over_the_cross_section(seed):
    rng = numpy.random.default_rng(100 + seed)
    circuits, coils = random_system(rng, 2 + 3 * seed, windings=True)
    system = tessavar.System(circuits=circuits, coils=coils)
    points = points_off_the_sides(rng, coils, 50, 0.3)
    expected = winding_field(coils, circuits, points)
    thin, scale = thin_field(coils, circuits, points)
    got = system.field(points, model="winding=8x8")
    error = numpy.linalg.norm(got - expected, axis=-1) / scale
    assert error.max() < 1e-9, error.max()
    # The winding differs from the mean turn by far more than that: the test sees the winding.
    assert (numpy.linalg.norm(thin - expected, axis=-1) / scale).max() > 1e-6


# Designs whose systems must give their fields bit for bit, placed ones among them.
MERRITT = tessavar.Design().merritt()
DESIGNS = {
    "the default": tessavar.Design(),
    "Merritt": MERRITT,
    "unequal, current source": tessavar.Design(ea1LOW="0.45", eb2HIGH="1.1", ezHIGH="0.47",
                                               eSource1="2", source="current"),
    "placed": MERRITT.placed(HIGH=(0, 0, 0.001), LOW=(0.002, 0, 0, 0.5, -1, 0)),
}


@pytest.mark.parametrize("design", DESIGNS.values(), ids=DESIGNS.keys())
@pytest.mark.parametrize("model", ["thin-turn", "winding=3x4"])
def test_a_design_and_its_system_give_the_same_field_bit_for_bit(design, model):
    rng = numpy.random.default_rng(7)
    points = numpy.concatenate([rng.uniform(-0.8, 0.8, (300, 3)), [[0, 0, 0], [0.1, 0, 0.2]]])
    system = design.system()
    for function in ("field", "gradient"):
        expected = getattr(design, function)(points, model=model, dtype=numpy.longdouble)
        got = getattr(system, function)(points, model=model, dtype=numpy.longdouble)
        assert got.dtype == numpy.longdouble
        assert numpy.array_equal(got, expected), function


def test_a_designs_system_has_its_coils_turns_and_current():
    design = DESIGNS["unequal, current source"]
    values = design.calculate().values
    texts = design.texts
    system = design.system()
    assert dict(system.circuits) == {"I": 2.0} and system.mu0 == "window"
    assert [c.name for c in system.coils] == ["LOW", "CENTER", "HIGH"]
    for coil in system.coils:
        assert coil.circuit == "I" and coil.axis == "z"
        assert coil.turns == float(values["eN" + coil.name])
        assert coil.centre == (0.0, 0.0, float(texts["ez" + coil.name]))
        a1, a2 = float(texts["ea1" + coil.name]), float(texts["ea2" + coil.name])
        assert coil.side[0] == pytest.approx((a1 + a2) / 2, rel=1e-15)
        assert coil.winding.thickness == pytest.approx((a2 - a1) / 2, rel=1e-15)
        assert coil.winding.height == float(texts["eH" + coil.name])
    assert DESIGNS["placed"].system().placement == DESIGNS["placed"].placement


@pytest.mark.parametrize("model", ["thin-turn", "winding=2x3"])
def test_the_coupling_contracted_with_the_currents_is_the_field(model):
    rng = numpy.random.default_rng(3)
    circuits, coils = random_system(rng, 7, windings=True)
    circuits = {"P": {"current": 1.25}, "Q": {"current": -0.5}, "R": {"current": 2.0}}
    for k, coil in enumerate(coils):
        coil["circuit"] = "PQR"[k % 3]
    system = tessavar.System(circuits=circuits, coils=coils)
    points = points_off_the_sides(rng, coils, 20, 0.01).reshape(4, 5, 3)
    coupling = system.coupling(points, model=model)
    assert coupling.shape == (3, 4, 5, 3)
    currents = list(system.circuits.values())
    field = system.field(points, model=model)
    assert numpy.allclose(numpy.tensordot(currents, coupling, 1), field, rtol=1e-13,
                          atol=1e-13 * numpy.abs(field).max())
    # Each circuit's own: the system with only that circuit at 1 A.
    for c, name in enumerate(system.circuits):
        alone = system.with_currents({n: (1 if n == name else 0) for n in system.circuits})
        assert numpy.array_equal(coupling[c], alone.field(points, model=model))
    one = tessavar.System(circuits={"Z": {"current": 3}}, coils=coils[:1] and
                          [{**coils[0], "circuit": "Z"}])
    assert one.coupling(points).shape == (1, 4, 5, 3)
