#!/usr/bin/python3

# SPDX-FileCopyrightText: 2026 The Tessavar System developers
#
# SPDX-License-Identifier: MIT

"""Reference values of the field analysis, computed independently of the C++ code.

Run with Debian's numpy, scipy and mpmath: `/usr/bin/python3 tests/analysis/reference_values.py`.
It writes tests/analysis/reference_values.h (for the library's tests) and
tests/cli/reference_values.json (for the program's tests).

- Fields at points: the Biot-Savart integral dl x r / |r|^3 along every side, by mpmath's
  tanh-sinh quadrature at 30 digits (not a closed form).
- The uniform region: a brute force over rays with numpy's float64 closed form
  (numpy_field.py, checked here against the quadrature). The ball radius is the smallest, over
  all directions, first radius along the ray at which the deviation exceeds the tolerance; the
  cube half-side the same with the rays scaled to the cube's surface. 4000 directions are
  marched outwards and bisected, then the smallest few are refined by Nelder-Mead over the
  direction. No harmonicity and no surface maximum is used, unlike the program.
"""

import json
import pathlib
import sys

import numpy as np
from mpmath import mp, mpf, quad, sqrt, diff, findroot
from scipy.optimize import minimize

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))
import numpy_field  # noqa: E402

mp.dps = 30
HERE = pathlib.Path(__file__).resolve().parent
TOLERANCES = (1e-3, 1e-2)


# --- the field by quadrature -------------------------------------------------------------

def side_field(A, B, NI, P):
    def component(i):
        def f(t):
            r = [P[k] - (A[k] + t * (B[k] - A[k])) for k in range(3)]
            dl = [B[k] - A[k] for k in range(3)]
            cross = (dl[1] * r[2] - dl[2] * r[1], dl[2] * r[0] - dl[0] * r[2],
                     dl[0] * r[1] - dl[1] * r[0])
            return cross[i] / (r[0] ** 2 + r[1] ** 2 + r[2] ** 2) ** mpf(1.5)
        return quad(f, [0, mpf(1) / 2, 1])
    return [mpf("1E-7") * NI * component(i) for i in range(3)]


def quad_field(loops, point):
    P = [mpf(v) for v in point]
    total = [mpf(0)] * 3
    for am, bm, z, NI in loops:
        for A, B in numpy_field.loop_sides(mpf(am), mpf(bm), mpf(z)):
            b = side_field(A, B, mpf(NI), P)
            total = [u + v for u, v in zip(total, b)]
    return total


def quad_deviation(loops, point, centre):
    b = quad_field(loops, point)
    d = [b[k] - centre[k] for k in range(3)]
    return sqrt(sum(v * v for v in d)) / sqrt(sum(v * v for v in centre))


# --- the uniform region by brute force over rays --------------------------------------------

def fibonacci_directions(n):
    i = np.arange(n) + 0.5
    z = 1 - 2 * i / n
    r = np.sqrt(1 - z * z)
    phi = np.pi * (3 - np.sqrt(5)) * i
    return np.stack([r * np.cos(phi), r * np.sin(phi), z], axis=1)


def first_crossings(loops, centre, rays, tolerance, step, reach):
    """For each ray u (rows), the first s > 0 with deviation(s u) > tolerance."""
    n = len(rays)
    lo = np.zeros(n)
    hi = np.full(n, np.inf)
    s = step
    open_ = np.ones(n, dtype=bool)
    while open_.any() and s <= reach:
        idx = np.nonzero(open_)[0]
        d = numpy_field.deviation(loops, rays[idx] * s, centre)
        crossed = ~(d <= tolerance)
        hi[idx[crossed]] = s
        lo[idx[~crossed]] = s
        open_[idx[crossed]] = False
        s += step
    done = np.isfinite(hi)
    for _ in range(60):
        mid = (lo + hi) / 2
        idx = np.nonzero(done)[0]
        d = numpy_field.deviation(loops, rays[idx] * mid[idx, None], centre)
        crossed = ~(d <= tolerance)
        hi[idx[crossed]] = mid[idx[crossed]]
        lo[idx[~crossed]] = mid[idx[~crossed]]
    return np.where(done, (lo + hi) / 2, np.inf)


def smallest_crossing(loops, centre, tolerance, scale, cube):
    step, reach = scale / 400, 4 * scale
    if cube:
        g = np.linspace(-1, 1, 27)
        a, b = np.meshgrid(g, g)
        a, b = a.ravel(), b.ravel()
        faces = []
        for axis in range(3):
            for sign in (1, -1):
                u = np.zeros((len(a), 3))
                u[:, axis] = sign
                u[:, (axis + 1) % 3] = a
                u[:, (axis + 2) % 3] = b
                faces.append(u)
        rays = np.concatenate(faces)
    else:
        rays = fibonacci_directions(4000)
    s = first_crossings(loops, centre, rays, tolerance, step, reach)

    def ray_of(x, start):
        if cube:
            u = start.copy()
            axis = int(np.argmax(np.abs(start)))
            u[(axis + 1) % 3] = np.clip(x[0], -1, 1)
            u[(axis + 2) % 3] = np.clip(x[1], -1, 1)
            return u
        u = start + x[0] * t1(start) + x[1] * t2(start)
        return u / np.linalg.norm(u)

    def t1(d):
        a = np.array([1.0, 0, 0]) if abs(d[0]) < 0.9 else np.array([0, 1.0, 0])
        v = np.cross(d, a)
        return v / np.linalg.norm(v)

    def t2(d):
        return np.cross(d, t1(d))

    best = np.min(s)
    for k in np.argsort(s)[:8]:
        start = rays[k]
        f = lambda x: first_crossings(loops, centre, ray_of(x, start)[None, :], tolerance,
                                      step, reach)[0]
        r = minimize(f, np.zeros(2) if not cube else
                     np.array([start[(int(np.argmax(np.abs(start))) + 1) % 3],
                               start[(int(np.argmax(np.abs(start))) + 2) % 3]]),
                     method="Nelder-Mead",
                     options={"xatol": 1e-9, "fatol": 1e-12, "initial_simplex": None})
        best = min(best, r.fun)
    return best


AXES = {"+z": (0, 0, 1), "-z": (0, 0, -1), "+x": (1, 0, 0), "-x": (-1, 0, 0),
        "+y": (0, 1, 0), "-y": (0, -1, 0)}


def uniform_region(loops, tolerance, scale):
    centre = numpy_field.field(loops, np.zeros((1, 3)))[0]
    axis = {name: float(first_crossings(loops, centre, np.array([u], dtype=float), tolerance,
                                        scale / 20000, 4 * scale)[0])
            for name, u in AXES.items()}
    return {"tolerance": tolerance,
            "ball_radius": float(smallest_crossing(loops, centre, tolerance, scale, False)),
            "cube_half_side": float(smallest_crossing(loops, centre, tolerance, scale, True)),
            "axis": axis}


# --- the designs ---------------------------------------------------------------------------

# Loops as (am, bm, z, ampere-turns) in the order LOW, CENTER, HIGH, current 1 A.
MERRITT = [("1", "1", "-0.4106", "1.95"), ("1", "1", "0", "1"), ("1", "1", "0.4106", "1.95")]
ASYMMETRIC = [("1.0", "0.8", "-0.4", "1.9"), ("0.9", "0.75", "0.02", "1"),
              ("1.1", "0.85", "0.45", "2.0")]
# Two 1 x 0.6 rectangles 0.5 apart: at 1E-3 the worst point of the ball lies at about 64 degrees
# from the Z axis in the YZ plane, on no axis and no diagonal.
RECTANGLE_PAIR = [("1", "0.6", "-0.25", "1"), ("1", "1", "0", "0"), ("1", "0.6", "0.25", "1")]


def helmholtz_spacing():
    """The spacing of two coaxial unit squares at which d2Bz/dz2 vanishes at the centre."""
    def on_axis(h):  # a unit square loop, unit current, mu0/4pi = 1
        return 8 / ((4 * h * h + 1) * sqrt(h * h + mpf(1) / 2))
    return findroot(lambda d: diff(on_axis, d / 2, 2), mpf("0.54"))


def floats(loops):
    return [tuple(float(v) for v in loop) for loop in loops]


def check_numpy_against_quadrature(loops):
    for point in (("0.13", "-0.21", "0.17"), ("0.31", "0.05", "-0.28")):
        q = quad_field(loops, point)
        n = numpy_field.field(floats(loops), np.array([[float(v) for v in point]]))[0]
        assert np.allclose(n, [float(v) for v in q], rtol=1e-12, atol=0), (n, q)


def main():
    out = []
    out.append("// SPDX-FileCopyrightText: 2026 The Tessavar System developers\n//\n"
               "// SPDX-License-Identifier: MIT\n\n"
               "// Written by tests/analysis/reference_values.py (mpmath quadrature, numpy brute "
               "force);\n// do not edit.\n\n#pragma once\n\nnamespace tessavar::testing {\n")

    check_numpy_against_quadrature(MERRITT)
    check_numpy_against_quadrature(ASYMMETRIC)

    # Fields at off-axis points of the asymmetric layout.
    points = [("0.13", "-0.21", "0.17"), ("-0.27", "0.08", "-0.31"), ("0.05", "0.33", "0.6")]
    out.append("// The field of the asymmetric layout at off-axis points: x, y, z, Bx, By, Bz.")
    out.append("inline constexpr long double kAsymmetricFields[][6] = {")
    for p in points:
        b = quad_field(ASYMMETRIC, p)
        out.append("    {" + ", ".join(p) + ", " +
                   ", ".join(mp.nstr(v, 25, min_fixed=0, max_fixed=0) + "L" for v in b) + "},")
    out.append("};\n")

    # The square Helmholtz pair.
    d = helmholtz_spacing()
    pair = [("1", "1", str(-d / 2), "1"), ("1", "1", str(d / 2), "1")]
    centre = quad_field(pair, ("0", "0", "0"))
    out.append("// The square Helmholtz pair: unit squares at +-spacing / 2, d2Bz/dz2 = 0 at the "
               "centre.")
    out.append(f"inline constexpr long double kHelmholtzSpacing = {mp.nstr(d, 25)}L;")
    out.append("// Deviations at distance t along +z, +x and the diagonal (1, 1, 1): t, dz, dx, "
               "dd.")
    out.append("inline constexpr long double kHelmholtzDeviations[][4] = {")
    for t in ("0.02", "0.04", "0.08"):
        t_ = mpf(t)
        dd = t_ / sqrt(3)
        devs = [quad_deviation(pair, ("0", "0", t), centre),
                quad_deviation(pair, (t, "0", "0"), centre),
                quad_deviation(pair, (dd, dd, dd), centre)]
        out.append("    {" + t + ", " +
                   ", ".join(mp.nstr(v, 20, min_fixed=0, max_fixed=0) + "L" for v in devs) + "},")
    out.append("};\n")

    # Uniform regions.
    out.append("// Uniform regions: tolerance, ball radius, cube half-side, +z, -z, +x, -x, +y, "
               "-y (m).")
    for name, loops in (("Merritt", MERRITT), ("Asymmetric", ASYMMETRIC),
                        ("RectanglePair", RECTANGLE_PAIR)):
        scale = max(max(float(l[0]), float(l[1])) for l in loops)
        out.append(f"inline constexpr long double k{name}Regions[][9] = {{")
        for e in TOLERANCES:
            r = uniform_region(floats(loops), e, scale)
            values = [r["ball_radius"], r["cube_half_side"]] + [r["axis"][a] for a in AXES]
            out.append(f"    {{{e!r}, " + ", ".join(f"{v!r}L" for v in values) + "},")
            print(name, r, file=sys.stderr)
        out.append("};\n")
    out.append("}  // namespace tessavar::testing")
    (HERE / "reference_values.h").write_text("\n".join(out) + "\n")

    write_cli_references()


# The program's test design: unequal coils given as texts, a current source of 2.5 A.
CLI_COILS = [  # a1, a2, b2, H, D, Lambda, z
    ("0.30", "0.36", "0.45", "0.04", "0.0012", "0.62", "-0.21"),
    ("0.25", "0.29", "0.33", "0.05", "0.0008", "0.55", "0.015"),
    ("0.40", "0.47", "0.38", "0.03", "0.0015", "0.71", "0.26"),
]
CLI_CURRENT = "2.5"
PI = mpf("3.1415926")


def cli_loops():
    """The mean turns and ampere-turns the winding of these texts gives: the winding thickness
    t = (a2 - a1) / 2 on every side, am = a1 + t, bm = b2 - t, N = Lambda H t / (pi D^2 / 4)."""
    loops = []
    for a1, a2, b2, H, D, lam, z in CLI_COILS:
        a1, a2, b2, H, D, lam = (mpf(v) for v in (a1, a2, b2, H, D, lam))
        t = (a2 - a1) / 2
        N = lam * H * t / (PI * D * D / 4)
        loops.append((a1 + t, b2 - t, mpf(z), N * mpf(CLI_CURRENT)))
    return loops


def write_cli_references():
    loops = cli_loops()
    assignments = []
    for coil, name in zip(CLI_COILS, ("LOW", "CENTER", "HIGH")):
        for field, text in zip(("ea1", "ea2", "eb2", "eH", "eD", "eLambda", "ez"), coil):
            assignments.append(f"{field}{name}={text}")
    assignments.append(f"eSource1={CLI_CURRENT}")
    grid = "-0.05:0.05:3,-0.04:0.04:3,-0.1:0.1:3"
    centre = quad_field(loops, ("0", "0", "0"))
    rows = []
    for x in ("-0.05", "0", "0.05"):
        for y in ("-0.04", "0", "0.04"):
            for z in ("-0.1", "0", "0.1"):
                b = quad_field(loops, (x, y, z))
                d = [b[k] - centre[k] for k in range(3)]
                dev = sqrt(sum(v * v for v in d)) / sqrt(sum(v * v for v in centre))
                rows.append([float(x), float(y), float(z)] + [float(v) for v in b] +
                            [float(dev)])
    scale = float(max(max(l[0], l[1]) for l in loops))
    floats_ = [tuple(float(v) for v in l) for l in loops]
    regions = [uniform_region(floats_, e, scale) for e in TOLERANCES]
    print("cli", regions, file=sys.stderr)
    data = {"assignments": assignments, "current": True, "grid": grid,
            "grid_rows": rows, "length_scale": scale, "regions": regions}
    (HERE.parent / "cli" / "reference_values.json").write_text(json.dumps(data, indent=1) + "\n")


if __name__ == "__main__":
    main()
