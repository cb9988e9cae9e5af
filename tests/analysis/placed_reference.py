#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The Tessavar System developers
#
# SPDX-License-Identifier: MIT

"""The mutual inductance of a fixed loop and a tilted, shifted one by Neumann's double integral
mu0/4pi sum (t_i . t_j) int int ds ds' / r over every pair of sides, both integrals taken by
mpmath's quadrature at 30 digits (no closed form on either side). Writes placed_reference.h:
  /usr/bin/python3 placed_reference.py > placed_reference.h
"""
import mpmath as mp

mp.mp.dps = 30

# name, fixed loop a x b at the origin, the other a x b at height z turned (degrees about X,
# then Y, then Z, about its own centre) and shifted.
CASES = [
    ("coaxial_tilted", 1, 1, 1, 1, "0.5", 0, 0, 0, "0.5", 0, 0),
    ("unequal_tilted_shifted", "0.7", "0.45", "0.6", "0.8", "0.3", "0.02", "-0.03", "0.01", "3",
     "-2", "10"),
    ("strongly_tilted", "0.5", "0.5", "0.4", "0.3", "-0.4", "0.1", 0, 0, "40", "25", 0),
]


def rotation(rx, ry, rz):
    k = mp.pi / 180
    cx, sx = mp.cos(rx * k), mp.sin(rx * k)
    cy, sy = mp.cos(ry * k), mp.sin(ry * k)
    cz, sz = mp.cos(rz * k), mp.sin(rz * k)
    X = mp.matrix([[1, 0, 0], [0, cx, -sx], [0, sx, cx]])
    Y = mp.matrix([[cy, 0, sy], [0, 1, 0], [-sy, 0, cy]])
    Z = mp.matrix([[cz, -sz, 0], [sz, cz, 0], [0, 0, 1]])
    return Z * Y * X


def corners(a, b, centre, R):
    local = [(-a / 2, -b / 2), (a / 2, -b / 2), (a / 2, b / 2), (-a / 2, b / 2)]
    out = []
    for x, y in local:
        v = R * mp.matrix([x, y, 0])
        out.append([centre[i] + v[i] for i in range(3)])
    return out


def mutual(c1, c2):
    total = mp.mpf(0)
    for i in range(4):
        p0, p1 = c1[i], c1[(i + 1) % 4]
        dp = [p1[k] - p0[k] for k in range(3)]
        for j in range(4):
            q0, q1 = c2[j], c2[(j + 1) % 4]
            dq = [q1[k] - q0[k] for k in range(3)]
            dot = sum(dp[k] * dq[k] for k in range(3))
            if abs(dot) < mp.mpf(10) ** -25:
                continue

            def f(s, t):
                r = [p0[k] + s * dp[k] - q0[k] - t * dq[k] for k in range(3)]
                return 1 / mp.sqrt(r[0] ** 2 + r[1] ** 2 + r[2] ** 2)
            total += dot * mp.quad(f, [0, 1], [0, 1])
    return mp.mpf("1e-7") * total


print("// SPDX-" "FileCopyrightText: 2026 The Tessavar System developers")
print("//")
print("// SPDX-" "License-Identifier: MIT")
print()
print("// Written by placed_reference.py (mpmath Neumann double integrals); do not edit.")
print("#pragma once")
print()
print("namespace tessavar::analysis {")
print()
print("struct TiltedMutual {")
print("  const char* name;")
print("  long double a1, b1, a2, b2, z2, dx, dy, dz, rx, ry, rz;")
print("  long double henry;")
print("};")
print()
print("inline constexpr TiltedMutual kTiltedMutuals[] = {")
for case in CASES:
    name, *numbers = case
    a1, b1, a2, b2, z2, dx, dy, dz, rx, ry, rz = [mp.mpf(v) for v in numbers]
    fixed = corners(a1, b1, [0, 0, 0], rotation(0, 0, 0))
    tilted = corners(a2, b2, [dx, dy, z2 + dz], rotation(rx, ry, rz))
    m = mutual(fixed, tilted)
    texts = ", ".join(f"{v}L" for v in numbers)
    print(f'    {{"{name}", {texts}, {mp.nstr(m, 25)}L}},')
print("};")
print()
print("}  // namespace tessavar::analysis")
