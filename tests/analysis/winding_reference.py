#!/usr/bin/env python3

# SPDX-FileCopyrightText: 2026 The Tessavar System developers
#
# SPDX-License-Identifier: MIT

"""Reference fields of a thick winding near the coil, written to winding_reference.h.

Run with Debian's python3-mpmath: `/usr/bin/python3 tests/analysis/winding_reference.py`.
One coil, not square, shifted along Z, at points near it; and the centre field of two whole
designs (below). Each winding's ampere-turns N I are spread evenly over the rectangular ring
between the hole a1 x b1 and the outline a2 x b2, over the height H. The field is the
double integral over the depth u and the height h of the cross-section of the field of the
rectangular filament loop (am + 2u) x (bm + 2u) in the plane zCoil + h, taken by mpmath's
tanh-sinh quadrature at 25 digits. The filament loop's field is the Biot-Savart law of its four
straight sides in vector form, B = mu0 I / (4 pi) (e x r1) / |e x r1|^2 (e.r1/|r1| - e.r2/|r2|),
written here on its own. mu0 / (4 pi) = 1E-7.
"""

import json
import pathlib
import shutil
import subprocess

from mpmath import mp, mpf, quad, sqrt, nstr

mp.dps = 25
MU0_OVER_4PI = mpf("1.25663704E-6") / mpf("12.5663704")

COIL = dict(a1="0.30", a2="0.36", b2="0.45", H="0.04", z="0.015", N="200", I="1.5")
POINTS = [
    ("2 cm outside the outer face", ("0.20", "0.05", "0.015")),
    ("3 cm inside the hole", ("0.12", "-0.1", "0.02")),
    ("2.5 cm above the winding", ("0.165", "0", "0.06")),
    ("beside an outer corner, below", ("0.19", "0.23", "-0.02")),
    ("the centre of the hole's plane", ("0", "0", "0")),
]

# Whole designs fed with U = 1 V: the window's default and its Merritt layout (outer coils
# 1.029 m square at +-0.4106 m, the central coil 1.01 m square). Per coil a1, a2, b2, H, zCoil;
# every coil D = 1 mm, Lambda = 0.6, Roe = 1.67E-8. N and I follow from the winding formulas:
# N = 2 H (a2 - a1) Lambda / (pi D^2), R_k = Roe 16 Lambda H (a1 + b2) (a2 - a1) / (pi^2 D^4).
DESIGNS = [
    ("default", [("0.99", "1.01", "1.01", "0.03", "-1"), ("0.99", "1.01", "1.01", "0.03", "0"),
                 ("0.99", "1.01", "1.01", "0.03", "1")]),
    ("Merritt", [("0.99", "1.029", "1.029", "0.03", "-0.4106"),
                 ("0.99", "1.01", "1.01", "0.03", "0"),
                 ("0.99", "1.029", "1.029", "0.03", "0.4106")]),
]
PI = mpf("3.1415926")
PI2 = mpf("9.86960406437476")


def cross(a, b):
    return (a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0])


def dot(a, b):
    return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]


def segment_field(start, end, point):
    e = [v - u for u, v in zip(start, end)]
    length = sqrt(dot(e, e))
    e = [v / length for v in e]
    r1 = [p - s for p, s in zip(point, start)]
    r2 = [p - s for p, s in zip(point, end)]
    n = cross(e, r1)
    factor = (dot(e, r1) / sqrt(dot(r1, r1)) - dot(e, r2) / sqrt(dot(r2, r2))) / dot(n, n)
    return [factor * v for v in n]


def loop_field(a, b, zc, point):
    ah, bh = a / 2, b / 2
    corners = [(-ah, -bh, zc), (ah, -bh, zc), (ah, bh, zc), (-ah, bh, zc)]
    total = [mpf(0)] * 3
    for i in range(4):
        f = segment_field(corners[i], corners[(i + 1) % 4], point)
        total = [t + v for t, v in zip(total, f)]
    return total


def winding_field(a1, a2, b2, H, zc, NI, point, axis):
    """The field component of one winding, its ampere-turns spread over its cross-section."""
    t = (a2 - a1) / 2
    am = (a1 + a2) / 2
    bm = b2 - t

    def integrand(u, h):
        return loop_field(am + 2 * u, bm + 2 * u, zc + h, point)[axis]
    return MU0_OVER_4PI * NI * quad(integrand, [-t / 2, t / 2], [-H / 2, H / 2]) / (t * H)


def design_centre_field(coils):
    D, lam, roe = mpf("0.001"), mpf("0.6"), mpf("1.67E-8")
    values = [[mpf(v) for v in c] for c in coils]
    R = sum(roe * 16 * lam * H * (a1 + b2) * (a2 - a1) / (PI2 * D**4)
            for a1, a2, b2, H, _ in values)
    I = 1 / R
    total = mpf(0)
    for a1, a2, b2, H, zc in values:
        N = 2 * H * (a2 - a1) * lam / (PI * D * D)
        total += winding_field(a1, a2, b2, H, zc, N * I, [mpf(0)] * 3, 2)
    return total


def main():
    a1, a2, b2, H, zc = (mpf(COIL[k]) for k in ("a1", "a2", "b2", "H", "z"))
    NI = mpf(COIL["N"]) * mpf(COIL["I"])
    rows = []
    for name, p in POINTS:
        point = [mpf(v) for v in p]
        components = [winding_field(a1, a2, b2, H, zc, NI, point, axis) for axis in range(3)]
        print(name, [nstr(c, 20) for c in components])
        values = ", ".join(f"{nstr(c, 20, min_fixed=0, max_fixed=0)}L" for c in components)
        rows.append(f'    {{"{name}", {p[0]}L, {p[1]}L, {p[2]}L, {{{values}}}}},')
    centres = []
    centre_fields = {}
    for name, coils in DESIGNS:
        B0 = design_centre_field(coils)
        centre_fields[name] = float(B0)
        print(name, "B0", nstr(B0, 20))
        centres.append(f"inline constexpr long double k{name.capitalize()}WindingB0 = "
                       f"{nstr(B0, 20, min_fixed=0, max_fixed=0)}L;")
    header = pathlib.Path(__file__).with_name("winding_reference.h")
    coil = ", ".join(f"{COIL[k]}L" for k in ("a1", "a2", "b2", "H", "z", "N", "I"))
    header.write_text(
        "// SPDX-" "FileCopyrightText: 2026 The Tessavar System developers\n//\n"
        "// SPDX-" "License-Identifier: MIT\n\n"
        "// Written by tests/analysis/winding_reference.py: the field of one thick winding by\n"
        "// numerical quadrature over its cross-section (mpmath, 25 digits). Do not edit; run the\n"
        "// script again.\n\n"
        "#pragma once\n\n#include <array>\n\n#include \"calc/field.h\"\n\n"
        "namespace tessavar::testing {\n\n"
        "// a1, a2, b2, H, zCoil, N, I of the one coil.\n"
        "struct ThickCoil {\n  long double a1, a2, b2, H, z, N, I;\n};\n"
        f"inline constexpr ThickCoil kThickCoil = {{{coil}}};\n\n"
        "struct WindingFieldCase {\n  const char* name;\n  long double x, y, z;\n"
        "  Vector3 b;\n};\n\n"
        f"inline const std::array<WindingFieldCase, {len(rows)}> kWindingFieldCases = {{{{\n"
        + "\n".join(rows) + "\n}};\n\n"
        "// B0 of the whole windings of the window's default design and of its Merritt layout at\n"
        "// U = 1 V.\n" + "\n".join(centres) + "\n\n}  // namespace tessavar::testing\n")

    # The header is a tracked C++ file: it is kept as clang-format writes it.
    if shutil.which("clang-format"):
        subprocess.run(["clang-format", "-i", str(header)], check=True)
    # The same values for the program's tests, which read no C++.
    program = pathlib.Path(__file__).parent.parent / "cli" / "winding_reference.json"
    program.write_text(json.dumps({"winding_B0": centre_fields}, indent=1) + "\n")


if __name__ == "__main__":
    main()
