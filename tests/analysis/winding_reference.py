#!/usr/bin/env python3

# SPDX-FileCopyrightText: 2026 The Tessavar System developers
#
# SPDX-License-Identifier: MIT

"""Reference fields of a thick winding near the coil, written to winding_reference.h.

Run with Debian's python3-mpmath: `/usr/bin/python3 tests/analysis/winding_reference.py`.
One coil, not square, shifted along Z: its ampere-turns N I spread evenly over the rectangular
ring between the hole a1 x b1 and the outline a2 x b2, over the height H. The field is the
double integral over the depth u and the height h of the cross-section of the field of the
rectangular filament loop (am + 2u) x (bm + 2u) in the plane zCoil + h, taken by mpmath's
tanh-sinh quadrature at 25 digits. The filament loop's field is the Biot-Savart law of its four
straight sides in vector form, B = mu0 I / (4 pi) (e x r1) / |e x r1|^2 (e.r1/|r1| - e.r2/|r2|),
written here on its own. mu0 / (4 pi) = 1E-7.
"""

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


def main():
    a1, a2, b2, H, zc = (mpf(COIL[k]) for k in ("a1", "a2", "b2", "H", "z"))
    NI = mpf(COIL["N"]) * mpf(COIL["I"])
    t = (a2 - a1) / 2
    am = (a1 + a2) / 2
    bm = b2 - t
    rows = []
    for name, p in POINTS:
        point = [mpf(v) for v in p]
        components = []
        for axis in range(3):
            def integrand(u, h):
                return loop_field(am + 2 * u, bm + 2 * u, zc + h, point)[axis]
            integral = quad(integrand, [-t / 2, t / 2], [-H / 2, H / 2])
            components.append(MU0_OVER_4PI * NI * integral / (t * H))
        print(name, [nstr(c, 20) for c in components])
        values = ", ".join(f"{nstr(c, 20, min_fixed=0, max_fixed=0)}L" for c in components)
        rows.append(f'    {{"{name}", {p[0]}L, {p[1]}L, {p[2]}L, {{{values}}}}},')
    header = pathlib.Path(__file__).with_name("winding_reference.h")
    coil = ", ".join(f"{COIL[k]}L" for k in ("a1", "a2", "b2", "H", "z", "N", "I"))
    header.write_text(
        "// SPDX-FileCopyrightText: 2026 The Tessavar System developers\n//\n"
        "// SPDX-License-Identifier: MIT\n\n"
        "// Written by tests/analysis/winding_reference.py: the field of one thick winding by\n"
        "// numerical quadrature over its cross-section (mpmath, 25 digits). Do not edit; run the\n"
        "// script again.\n\n"
        "#pragma once\n\n#include <array>\n\n#include \"calc/field.h\"\n\n"
        "namespace tessavar::testing {\n\n"
        "// a1, a2, b2, H, zCoil, N, I of the one coil.\n"
        "struct ThickCoil {\n  long double a1, a2, b2, H, z, N, I;\n};\n"
        f"inline constexpr ThickCoil kThickCoil = {{{coil}}};\n\n"
        "struct WindingFieldCase {\n  const char* name;\n  long double x, y, z;\n"
        "  Induction b;\n};\n\n"
        f"inline const std::array<WindingFieldCase, {len(rows)}> kWindingFieldCases = {{{{\n"
        + "\n".join(rows) + "\n}};\n\n}  // namespace tessavar::testing\n")

    # The header is a tracked C++ file: it is kept as clang-format writes it.
    if shutil.which("clang-format"):
        subprocess.run(["clang-format", "-i", str(header)], check=True)


if __name__ == "__main__":
    main()
