#!/usr/bin/env python3

# SPDX-FileCopyrightText: 2026 The Tessavar System developers
#
# SPDX-License-Identifier: MIT

"""Reference mutual inductances of rectangular filament loops, written to mutual_reference.h.

Run with Debian's python3-mpmath: `/usr/bin/python3 tests/analysis/inductance_reference.py`.
Neumann's formula M = mu0 / (4 pi) * (loop integral)(loop integral) dl . dl' / |r - r'| taken
numerically: each loop is its four straight sides, and every one of the 16 pairs of sides is a
double integral by mpmath's tanh-sinh quadrature at 30 digits, weighted by the dot product of
the two directions (so perpendicular sides drop out by themselves). No closed form is used.
mu0 / (4 pi) = 1.25663704E-6 / 12.5663704 = 1E-7, the system's constants.
"""

import json
import pathlib
import shutil
import subprocess

from mpmath import mp, mpf, quad, sqrt, nstr

mp.dps = 30
MU0_OVER_4PI = mpf("1.25663704E-6") / mpf("12.5663704")

# name, loop p (a, b, x, y, z), loop q (a, b, x, y, z): sides a along X, b along Y, centre.
CASES = [
    ("squares 1 m, 0.5 m apart", ("1", "1", "0", "0", "0"), ("1", "1", "0", "0", "0.5")),
    ("squares 1 m, 0.05 m apart", ("1", "1", "0", "0", "0"), ("1", "1", "0", "0", "0.05")),
    ("squares 1 m, 1 m apart", ("1", "1", "0", "0", "-1"), ("1", "1", "0", "0", "0")),
    ("squares 1 m, 2 m apart", ("1", "1", "0", "0", "0"), ("1", "1", "0", "0", "2")),
    ("squares 1 m and 0.4 m, 0.3 m apart", ("1", "1", "0", "0", "0.1"),
     ("0.4", "0.4", "0", "0", "0.4")),
    ("rectangles 0.8 x 0.5 and 1.2 x 0.3, 0.25 m apart", ("0.8", "0.5", "0", "0", "0"),
     ("1.2", "0.3", "0", "0", "0.25")),
    ("rectangle 0.8 x 0.5 below, mirrored", ("1.2", "0.3", "0", "0", "0.25"),
     ("0.8", "0.5", "0", "0", "0")),
    ("shifted rectangles 0.7 x 0.45, 0.3 m apart", ("0.7", "0.45", "0", "0", "-0.1"),
     ("0.6", "0.5", "0.12", "-0.07", "0.2")),
    ("nested in one plane, 1 x 0.8 in 1.5 x 1.3", ("1", "0.8", "0", "0", "0"),
     ("1.5", "1.3", "0", "0", "0")),
    ("side by side in one plane", ("0.5", "0.5", "0", "0", "0"), ("0.5", "0.3", "0.9", "0.1", "0")),
]


def sides(a, b, x, y, z):
    """The four sides, counterclockwise seen from +Z: (start, direction, length)."""
    ah, bh = a / 2, b / 2
    corners = [(x - ah, y - bh), (x + ah, y - bh), (x + ah, y + bh), (x - ah, y + bh)]
    out = []
    for i in range(4):
        (x0, y0), (x1, y1) = corners[i], corners[(i + 1) % 4]
        length = sqrt((x1 - x0) ** 2 + (y1 - y0) ** 2)
        out.append(((x0, y0, z), ((x1 - x0) / length, (y1 - y0) / length, mpf(0)), length))
    return out


def neumann(p, q):
    total = mpf(0)
    for s0, e, l in sides(*p):
        for t0, f, m in sides(*q):
            dot = sum(u * v for u, v in zip(e, f))
            if dot == 0:
                continue

            def integrand(s, t):
                r = [s0[i] + s * e[i] - t0[i] - t * f[i] for i in range(3)]
                return 1 / sqrt(r[0] ** 2 + r[1] ** 2 + r[2] ** 2)

            total += dot * quad(integrand, [0, l], [0, m])
    return MU0_OVER_4PI * total


def main():
    rows = []
    henry = {}
    for name, p, q in CASES:
        pv = tuple(mpf(v) for v in p)
        qv = tuple(mpf(v) for v in q)
        value = neumann(pv, qv)
        print(f"{name}: {nstr(value * 10**9, 15)} nH")
        henry[name] = float(value)
        loops = ", ".join("{" + ", ".join(v + "L" for v in loop) + "}" for loop in (p, q))
        rows.append(f'    {{"{name}", {loops}, '
                    f'{nstr(value, 20, min_fixed=0, max_fixed=0)}L}},')
    header = pathlib.Path(__file__).with_name("mutual_reference.h")
    header.write_text(
        "// SPDX-" "FileCopyrightText: 2026 The Tessavar System developers\n//\n"
        "// SPDX-" "License-Identifier: MIT\n\n"
        "// Written by tests/analysis/inductance_reference.py: Neumann's integral by numerical\n"
        "// quadrature (mpmath, 30 digits). Do not edit; run the script again.\n\n"
        "#pragma once\n\n#include <array>\n\n#include \"analysis/coupling/inductance.h\"\n\n"
        "namespace tessavar::testing {\n\n"
        "// A one-turn loop on the axes by its sides a, b and its centre x, y, z (m).\n"
        "struct LoopAt {\n  long double a, b, x, y, z;\n"
        "  operator analysis::RectangleLoop() const { return {.a = a, .b = b, .centre = {x, y, z}}; }\n"
        "};\n\n"
        "struct MutualCase {\n  const char* name;\n  LoopAt p, q;\n"
        "  long double henry;\n};\n\n"
        f"inline const std::array<MutualCase, {len(rows)}> kMutualCases = {{{{\n"
        + "\n".join(rows) +
        "\n}};\n\n}  // namespace tessavar::testing\n")

    # The header is a tracked C++ file: it is kept as clang-format writes it.
    if shutil.which("clang-format"):
        subprocess.run(["clang-format", "-i", str(header)], check=True)
    # The same values for the program's tests, which read no C++.
    program = pathlib.Path(__file__).parent.parent / "cli" / "mutual_reference.json"
    program.write_text(json.dumps({"mutual_henry": henry}, indent=1) + "\n")


if __name__ == "__main__":
    main()
