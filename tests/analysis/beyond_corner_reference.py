#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The Tessavar System developers
#
# SPDX-License-Identifier: MIT

"""The field and its gradient of one rectangular loop at points on and near the lines of its
sides beyond the corners, by Biot-Savart's integral dB = F dl x R / |R|^3 (R from the wire to the
point, F = mu0 N I / 4 pi) over each of the four sides and its derivative
d/dP_j (dl x R)_i / |R|^3 = (dl x e_j)_i / |R|^3 - 3 (dl x R)_i R_j / |R|^5, each component taken
by mpmath's quadrature at 40 digits (no closed form). Every coordinate is a dyadic fraction, so
the 80-bit inputs are these values exactly. Writes beyond_corner_reference.h:
  /usr/bin/python3 beyond_corner_reference.py |
    clang-format --assume-filename=beyond_corner_reference.h > beyond_corner_reference.h
"""
import multiprocessing

import mpmath as mp

mp.mp.dps = 40

# The loop: sides a along X and b along Y (a != b), N turns; mu0 / 4 pi as the program's
# constants give it, 1.25663704E-6 / 12.5663704 = 1E-7 exactly.
A, B, TURNS = mp.mpf("0.75"), mp.mpf("0.5"), 3
MU0_4PI = mp.mpf("1e-7")
AH, BH = A / 2, B / 2
CORNERS = [(-AH, -BH), (AH, -BH), (AH, BH), (-AH, BH)]  # counterclockwise seen from +Z
# How far beyond the corner along the line, and the offsets from the line: 0 (on it) and
# 2^-10, 2^-20, 2^-30, 2^-40 (about 1E-3, 1E-6, 1E-9, 1E-12), across it in the plane and in Z,
# each way.
BEYOND = mp.mpf(1) / 8
OFFSETS = [mp.mpf(2) ** -k for k in (10, 20, 30, 40)]


def points():
    """(x, y, z, I) on and near the line of each side, beyond each of its two ends."""
    out = []
    for side in range(4):
        p0, p1 = CORNERS[side], CORNERS[(side + 1) % 4]
        along = 0 if p0[1] == p1[1] else 1
        across = 1 - along
        for end, other in ((p0, p1), (p1, p0)):
            outward = 1 if end[along] > other[along] else -1
            base = [end[0], end[1], mp.mpf(0)]
            base[along] += outward * BEYOND
            # The sign of the current alternates with the side, so both signs are seen.
            current = mp.mpf("1.5") if side % 2 == 0 else mp.mpf("-2.25")
            out.append((tuple(base), current))
            for d in OFFSETS:
                for axis in (across, 2):
                    for sign in (1, -1):
                        p = list(base)
                        p[axis] += sign * d
                        out.append((tuple(p), current))
    return out


def cross(u, v):
    return [u[1] * v[2] - u[2] * v[1], u[2] * v[0] - u[0] * v[2], u[0] * v[1] - u[1] * v[0]]


def field_and_gradient(case):
    p, current = case
    F = MU0_4PI * TURNS * current
    field = [mp.mpf(0)] * 3
    gradient = [[mp.mpf(0)] * 3 for _ in range(3)]
    for side in range(4):
        q0 = [CORNERS[side][0], CORNERS[side][1], mp.mpf(0)]
        q1 = [CORNERS[(side + 1) % 4][0], CORNERS[(side + 1) % 4][1], mp.mpf(0)]
        dl = [q1[k] - q0[k] for k in range(3)]

        def r_of(t):
            return [p[k] - (q0[k] + t * dl[k]) for k in range(3)]

        for i in range(3):
            def db(t, i=i):
                r = r_of(t)
                return cross(dl, r)[i] / mp.norm(r) ** 3
            field[i] += F * mp.quad(db, [0, 1])
            for j in range(3):
                e = [mp.mpf(0)] * 3
                e[j] = mp.mpf(1)
                dle = cross(dl, e)[i]

                def dg(t, i=i, j=j, dle=dle):
                    r = r_of(t)
                    n = mp.norm(r)
                    return dle / n ** 3 - 3 * cross(dl, r)[i] * r[j] / n ** 5
                gradient[i][j] += F * mp.quad(dg, [0, 1])
    return field, gradient


def literal(v):
    return mp.nstr(v, 34, min_fixed=-40, max_fixed=40) + "L"


def main():
    cases = points()
    with multiprocessing.Pool(6) as pool:
        results = pool.map(field_and_gradient, cases)
    print("""// SPDX-FileCopyrightText: 2026 The Tessavar System developers
//
// SPDX-License-Identifier: MIT

// Written by beyond_corner_reference.py (mpmath Biot-Savart quadrature of the four sides); do not
// edit.
#pragma once

namespace tessavar::analysis {

// One loop a x b of `turns` turns, centred on the origin in z = 0, at points on and near the
// lines of its sides beyond the corners: the field (T) and the gradient dB_i / dx_j (T/m).
struct BeyondCornerPoint {
  long double x, y, z, I;
  long double b[3];
  long double gradient[3][3];
};

inline constexpr long double kBeyondCornerA = 0.75L, kBeyondCornerB = 0.5L;
inline constexpr long double kBeyondCornerTurns = 3;

inline constexpr BeyondCornerPoint kBeyondCornerPoints[] = {""")
    for (p, current), (field, gradient) in zip(cases, results):
        # Dyadic coordinates print exactly with enough digits.
        coords = ", ".join(mp.nstr(c, 45, min_fixed=-50, max_fixed=50) + "L" for c in p)
        print(f"    {{{coords}, {literal(current)},")
        print("     {" + ", ".join(literal(v) for v in field) + "},")
        rows = ", ".join("{" + ", ".join(literal(v) for v in row) + "}" for row in gradient)
        print("     {" + rows + "}},")
    print("""};

}  // namespace tessavar::analysis""")


if __name__ == "__main__":
    main()
