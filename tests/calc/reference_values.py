#!/usr/bin/env python3

# SPDX-FileCopyrightText: 2026 The Tessavar System developers
#
# SPDX-License-Identifier: MIT

"""Reference values for the unequal-coil tests, computed independently of the C++ code.

Run with Debian's python3-mpmath: `python3 tests/calc/reference_values.py`. Every input is taken
as the exact decimal the test writes; the system's constants are the decimals pi = 3.1415926,
pi^2 = 9.86960406437476, mu0 = 1.25663704E-6 and 4 pi = 12.5663704, so mu0 / (4 pi) = 1E-7.

The winding quantities follow from the geometry of the winding (cross-section of one side,
fraction Lambda of conductor, mean-turn perimeter); the field is the Biot-Savart integral
dl x r / |r|^3 along the four sides of each coil's mean turn, integrated numerically by mpmath's
tanh-sinh quadrature at 40 digits, not the closed form the program uses.
"""

from mpmath import mp, mpf, sqrt, atan, quad, nstr

mp.dps = 40

PI = mpf("3.1415926")
MU0_OVER_4PI = mpf("1.25663704E-6") / mpf("12.5663704")

# Per coil: a1, a2, b2, H, D, Lambda, Roe, Ro, zCoil; LOW, CENTER, HIGH.
SETS = {
    "laboratory coils, voltage source": dict(
        coils=[
            ("0.30", "0.36", "0.45", "0.04", "0.0012", "0.62", "2.69E-8", "2300", "-0.21"),
            ("0.25", "0.29", "0.33", "0.05", "0.0008", "0.55", "1.67E-8", "8700", "0.015"),
            ("0.40", "0.47", "0.38", "0.03", "0.0015", "0.71", "9.71E-8", "8300", "0.26"),
        ],
        source="voltage", value="12.5",
        points=[("0.07", "-0.05", "0.1"), ("-0.3", "0.21", "-0.4")]),
    "small coils, reversed current source": dict(
        coils=[
            ("0.012", "0.020", "0.031", "0.006", "0.00025", "0.45", "1.72E-8", "8900", "-0.018"),
            ("0.015", "0.027", "0.022", "0.009", "0.0004", "0.58", "2.82E-8", "2700", "0.002"),
            ("0.009", "0.019", "0.017", "0.004", "0.0003", "0.67", "1.0E-7", "7900", "0.021"),
        ],
        source="current", value="-3.2",
        points=[("0.004", "0.003", "0.011"), ("-0.006", "-0.009", "-0.025")]),
    "large coils, reversed voltage": dict(
        coils=[
            ("1.2", "1.5", "2.1", "0.2", "0.004", "0.5", "1.67E-8", "8700", "-0.9"),
            ("1.0", "1.16", "1.3", "0.12", "0.0025", "0.6", "2.69E-8", "2300", "0.1"),
            ("0.8", "1.04", "0.95", "0.15", "0.003", "0.7", "9.71E-8", "8300", "1.3"),
        ],
        source="voltage", value="-48",
        points=[("0.35", "0.5", "0.6"), ("-0.2", "-0.75", "-1.4")]),
    # The window's default texts; its B0 is what the installed-library consumer prints.
    "the window's defaults": dict(
        coils=[
            ("0.99", "1.01", "1.01", "0.03", "0.001", "0.6", "1.67E-8", "8700", "-1"),
            ("0.99", "1.01", "1.01", "0.03", "0.001", "0.6", "1.67E-8", "8700", "0"),
            ("0.99", "1.01", "1.01", "0.03", "0.001", "0.6", "1.67E-8", "8700", "1"),
        ],
        source="voltage", value="1",
        points=[]),
}


def winding(coil):
    a1, a2, b2, H, D, lam, roe, ro, z = (mpf(v) for v in coil)
    t = (a2 - a1) / 2                   # winding thickness on every side
    b1 = b2 - 2 * t
    am, bm = a1 + t, b1 + t             # the mean turn runs through the middle of the winding
    wire = PI * D**2 / 4                # cross-section of one wire
    N = lam * H * t / wire              # conductor share of one side's cross-section
    perimeter = 2 * (am + bm)
    R = roe * N * perimeter / wire      # N mean turns of wire in series
    m = ro * N * perimeter * wire       # the same wire's mass
    return dict(b1=b1, am=am, bm=bm, N=N, R=R, m=m, S=H * t, z=z)


def side_field(p0, p1, NI, point):
    """Biot-Savart field of a straight side from p0 to p1 (current in that direction)."""
    x, y, z = point
    dx, dy = p1[0] - p0[0], p1[1] - p0[1]

    def component(i):
        def f(t):
            rx = x - (p0[0] + t * dx)
            ry = y - (p0[1] + t * dy)
            rz = z
            r3 = (rx * rx + ry * ry + rz * rz) ** mpf(1.5)
            cross = (dy * rz, -dx * rz, dx * ry - dy * rx)  # dl x r with dl = (dx, dy, 0) dt
            return cross[i] / r3
        return quad(f, [0, mpf(1) / 2, 1])

    return [MU0_OVER_4PI * NI * component(i) for i in range(3)]


def loop_field(am, bm, NI, point):
    ah, bh = am / 2, bm / 2
    corners = [(-ah, -bh), (ah, -bh), (ah, bh), (-ah, bh), (-ah, -bh)]  # counterclockwise from +Z
    total = [mpf(0)] * 3
    for s in range(4):
        b = side_field(corners[s], corners[s + 1], NI, point)
        total = [u + v for u, v in zip(total, b)]
    return total


def angle(b):
    bx, by, bz = b
    bxy = sqrt(bx**2 + by**2)
    if bz == 0:
        return mpf(90) if bxy > 0 else mpf(360)
    a = atan(bxy / bz) * 180 / PI
    return a if bz > 0 else a + 180


def show(name, value):
    print(f"  {name} = {nstr(value, 25, min_fixed=0, max_fixed=0)}")


for title, coil_set in SETS.items():
    print(title)
    coils = [winding(c) for c in coil_set["coils"]]
    R = sum(c["R"] for c in coils)
    if coil_set["source"] == "voltage":
        U = mpf(coil_set["value"])
        I = U / R
    else:
        I = mpf(coil_set["value"])
        U = I * R
    for name, c in zip(("LOW", "CENTER", "HIGH"), coils):
        print(f" {name}")
        for key in ("b1", "am", "bm", "N"):
            show(key, c[key])
        # ampere-turns over the cross-section of one side of the winding
        show("j", c["N"] * I / c["S"])
    show("R", R)
    show("I", I)
    show("U", U)
    show("P", I * I * R)
    show("m", sum(c["m"] for c in coils))

    def system_field(point):
        x, y, z = (mpf(v) for v in point)
        total = [mpf(0)] * 3
        for c in coils:
            b = loop_field(c["am"], c["bm"], c["N"] * I, (x, y, z - c["z"]))
            total = [u + v for u, v in zip(total, b)]
        return total

    B0 = system_field(("0", "0", "0"))[2]
    show("B0", B0)
    show("K0", B0 / I)
    for point in coil_set["points"]:
        b = system_field(point)
        print(f" at ({', '.join(point)})")
        for key, value in zip(("Bx", "By", "Bz"), b):
            show(key, value)
        show("modulus", sqrt(b[0]**2 + b[1]**2 + b[2]**2))
        show("angle", angle(b))
