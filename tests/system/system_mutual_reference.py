#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The Tessavar System developers
#
# SPDX-License-Identifier: MIT

"""The mutual inductance of two one-turn rectangular coils of a system in poses that are not
parallel (an axis x or y, or turned by angles), or parallel but turned, by Neumann's double
integral mu0/4pi sum (t_i . t_j) int int ds ds' / r over every pair of sides, both integrals
taken by mpmath's quadrature at 25 digits, each side cut in eight so that sides passing close
by each other are integrated piece by piece. Writes system_mutual_reference.h:
  /usr/bin/python3 system_mutual_reference.py > system_mutual_reference.h
"""
import mpmath as mp

mp.mp.dps = 25

# name, then for each coil: a, b, centre x, y, z, and its pose: "x", "y", "z" (the cyclic
# relabelling of the axes: "x" maps its own X, Y, Z to Y, Z, X; "y" to Z, X, Y) or angles
# (rx, ry, rz) in degrees about the fixed axes, first X, then Y, then Z.
CASES = [
    ("z_and_shifted_x", ("1", "0.8", 0, 0, 0, "z"), ("0.9", "0.7", "0.3", "-0.1", "0.2", "x")),
    ("y_and_offset_z", ("0.6", "0.5", "0.1", "0.25", 0, "y"),
     ("0.7", "0.4", "-0.05", 0, "0.3", "z")),
    ("nested_x_and_y", ("1.03", "1.03", "0.28", 0, 0, "x"), ("1.06", "1.06", 0, "0.29", "0.02", "y")),
    ("turned_and_x", ("0.8", "0.5", "0.1", "0.2", "-0.1", ("30", "-20", "15")),
     ("0.6", "0.9", "0.4", 0, "0.1", "x")),
    ("coaxial_x_pair", ("1", "0.7", "-0.27", 0, 0, "x"), ("0.9", "0.6", "0.27", "0.01", 0, "x")),
    ("both_turned", ("0.5", "0.7", 0, 0, 0, (0, "90", 0)), ("0.4", "0.45", "0.35", "0.1", "-0.05", ("10", 0, "-35"))),
]


def rotation(pose):
    if pose == "z":
        return mp.eye(3)
    if pose == "x":  # columns: own X -> Y, own Y -> Z, own Z -> X
        return mp.matrix([[0, 0, 1], [1, 0, 0], [0, 1, 0]])
    if pose == "y":  # own X -> Z, own Y -> X, own Z -> Y
        return mp.matrix([[0, 1, 0], [0, 0, 1], [1, 0, 0]])
    rx, ry, rz = [mp.mpf(v) * mp.pi / 180 for v in pose]
    X = mp.matrix([[1, 0, 0], [0, mp.cos(rx), -mp.sin(rx)], [0, mp.sin(rx), mp.cos(rx)]])
    Y = mp.matrix([[mp.cos(ry), 0, mp.sin(ry)], [0, 1, 0], [-mp.sin(ry), 0, mp.cos(ry)]])
    Z = mp.matrix([[mp.cos(rz), -mp.sin(rz), 0], [mp.sin(rz), mp.cos(rz), 0], [0, 0, 1]])
    return Z * Y * X


def corners(coil):
    a, b, x, y, z, pose = coil
    a, b = mp.mpf(a), mp.mpf(b)
    centre = [mp.mpf(x), mp.mpf(y), mp.mpf(z)]
    R = rotation(pose)
    out = []
    for u, v in [(-a / 2, -b / 2), (a / 2, -b / 2), (a / 2, b / 2), (-a / 2, b / 2)]:
        w = R * mp.matrix([u, v, 0])
        out.append([centre[i] + w[i] for i in range(3)])
    return out


PIECES = [mp.mpf(i) / 8 for i in range(9)]


def mutual(c1, c2):
    total = mp.mpf(0)
    for i in range(4):
        p0, p1 = c1[i], c1[(i + 1) % 4]
        dp = [p1[k] - p0[k] for k in range(3)]
        for j in range(4):
            q0, q1 = c2[j], c2[(j + 1) % 4]
            dq = [q1[k] - q0[k] for k in range(3)]
            dot = sum(dp[k] * dq[k] for k in range(3))
            if abs(dot) < mp.mpf(10) ** -20:
                continue

            def f(s, t):
                r = [p0[k] + s * dp[k] - q0[k] - t * dq[k] for k in range(3)]
                return 1 / mp.sqrt(r[0] ** 2 + r[1] ** 2 + r[2] ** 2)
            total += dot * mp.quad(f, PIECES, PIECES)
    return mp.mpf("1e-7") * total


def pose_text(pose):
    if isinstance(pose, str):
        return f"'{pose}', {{}}"
    return "'r', {" + ", ".join(f"{v}L" for v in pose) + "}"


def coil_text(coil):
    a, b, x, y, z, pose = coil
    return f"{{{a}L, {b}L, {{{x}L, {y}L, {z}L}}, {pose_text(pose)}}}"


print("// SPDX-" "FileCopyrightText: 2026 The Tessavar System developers")
print("//")
print("// SPDX-" "License-Identifier: MIT")
print()
print("// Written by system_mutual_reference.py (mpmath Neumann double integrals); do not edit.")
print("#pragma once")
print()
print('#include "calc/vector3.h"')
print()
print("namespace tessavar::testing {")
print()
print("// One turn a x b centred on `centre`, its pose an axis ('x', 'y', 'z') or, for 'r', the")
print("// angles in degrees.")
print("struct ReferenceTurn {")
print("  long double a, b;")
print("  Vector3 centre;")
print("  char pose;")
print("  Vector3 angles;")
print("};")
print()
print("struct SystemMutualCase {")
print("  const char* name;")
print("  ReferenceTurn p, q;")
print("  long double henry;  // mu0 / 4 pi = 1E-7")
print("};")
print()
print("inline constexpr SystemMutualCase kSystemMutualCases[] = {")
for name, p, q in CASES:
    m = mutual(corners(p), corners(q))
    print(f'    {{"{name}", {coil_text(p)},')
    print(f"     {coil_text(q)}, {mp.nstr(m, 22)}L}},")
print("};")
print()
print("}  // namespace tessavar::testing")
