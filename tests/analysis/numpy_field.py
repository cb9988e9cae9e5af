# SPDX-FileCopyrightText: 2026 The Tessavar System developers
#
# SPDX-License-Identifier: MIT

"""A vectorised float64 field of rectangular thin loops, written independently of the C++ code.

Each straight side from A to B carrying I gives, at P, with a = A - P and b = B - P,
B = mu0 I / (4 pi) * (a x b) * (1/|a| + 1/|b|) / (|a| |b| + a . b), the closed form of the
Biot-Savart integral along the side. mu0 / (4 pi) is exactly 1E-7 with the system's constants.
A loop is (am, bm, z, ampere_turns): a rectangle am x bm centred on the Z axis in the plane z,
its current counterclockwise seen from +Z.
"""

import numpy as np

MU0_OVER_4PI = 1e-7


def loop_sides(am, bm, z):
    ah, bh = am / 2, bm / 2
    corners = [(-ah, -bh), (ah, -bh), (ah, bh), (-ah, bh), (-ah, -bh)]
    return [((corners[i][0], corners[i][1], z), (corners[i + 1][0], corners[i + 1][1], z))
            for i in range(4)]


def field(loops, points):
    """B in T at points (an array of shape (n, 3)) of the loops; returns shape (n, 3)."""
    p = np.asarray(points, dtype=np.float64)
    total = np.zeros_like(p)
    for am, bm, z, ampere_turns in loops:
        for A, B in loop_sides(am, bm, z):
            a = np.asarray(A) - p
            b = np.asarray(B) - p
            na = np.sqrt(np.einsum("ij,ij->i", a, a))
            nb = np.sqrt(np.einsum("ij,ij->i", b, b))
            dot = np.einsum("ij,ij->i", a, b)
            factor = MU0_OVER_4PI * ampere_turns * (1 / na + 1 / nb) / (na * nb + dot)
            total += np.cross(a, b) * factor[:, None]
    return total


def deviation(loops, points, centre):
    d = field(loops, points) - centre
    return np.sqrt(np.einsum("ij,ij->i", d, d)) / np.sqrt(centre @ centre)
