#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The Tessavar System developers
#
# SPDX-License-Identifier: MIT

"""The layouts of equal thin square loops of side 1 on a common axis whose lowest even axial
derivatives of Bz vanish at the centre, solved at 40 digits: Bz on the axis summed over the four
straight sides of each loop by Biot-Savart's segment formula (not the loop's closed form), its
derivatives by mpmath's numerical differentiation, the conditions by mpmath's findroot.

Each layout's coils are symmetric about the centre: pairs at +-p with ampere-turns w, and a coil
at 0 in the odd layouts. With P pairs and K conditions d^2k Bz / dz^2k (0) = 0, k = 1 to K, the
unknowns are the P positions and the ampere-turns of every coil against one (K of them in all).
The script then checks on the sum of the whole layout that every derivative of order 1 to 2K
vanishes (the odd ones by symmetry) and that the one of order 2K + 2 does not, and writes
layout_reference.h, laid out by clang-format:
  /usr/bin/python3 layout_reference.py | clang-format --assume-filename=x.h > layout_reference.h
"""
import sys

import mpmath as mp

mp.mp.dps = 40

# name, pairs, with a coil at the centre, a rough start (the pairs' positions, then the free
# ampere-turns: every pair's against the centre coil, or the outer pairs' against the inner one).
LAYOUTS = [
    ("helmholtz", 1, False, ["0.27"]),
    ("merritt3", 1, True, ["0.41", "1.95"]),
    ("merritt4", 2, False, ["0.13", "0.5", "2.36"]),
    ("merritt5", 2, True, ["0.2", "0.5", "0.4", "1.9"]),
]


def segment_bz(p0, p1, r):
    """Bz at r of a unit current from p0 to p1 (without mu0 / 4 pi)."""
    t = [p1[i] - p0[i] for i in range(3)]
    length = mp.sqrt(sum(c * c for c in t))
    t = [c / length for c in t]
    rp = [r[i] - p0[i] for i in range(3)]
    s1 = -sum(rp[i] * t[i] for i in range(3))
    s2 = s1 + length
    rho = [rp[i] + s1 * t[i] for i in range(3)]
    d2 = sum(c * c for c in rho)
    factor = (s2 / mp.sqrt(s2 * s2 + d2) - s1 / mp.sqrt(s1 * s1 + d2)) / d2
    return factor * (t[0] * rho[1] - t[1] * rho[0])


def square_bz(z):
    """Bz on the axis of a square loop of side 1 in the plane z = 0, at height z."""
    h = mp.mpf(1) / 2
    c = [(-h, -h), (h, -h), (h, h), (-h, h)]
    return sum(segment_bz((c[i][0], c[i][1], 0), (c[(i + 1) % 4][0], c[(i + 1) % 4][1], 0),
                          (0, 0, z)) for i in range(4))


def coils(pairs, centre, x):
    """(position, ampere-turns) of every coil, ordered along the axis, from the unknowns x."""
    positions = x[:pairs]
    free = x[pairs:]
    weights = list(free) if centre else [mp.mpf(1)] + list(free)
    half = [(p, w) for p, w in zip(positions, weights)]
    result = [(-p, w) for p, w in reversed(half)]
    if centre:
        result.append((mp.mpf(0), mp.mpf(1)))
    return result + half


def conditions(pairs, centre, x):
    """The even derivatives of order 2 to 2K of the layout's Bz at the centre."""
    k_count = len(x)
    layout = coils(pairs, centre, x)
    # An even derivative of a loop's field at the centre is the loop's own at its distance.
    return [sum(w * mp.diff(square_bz, abs(p), 2 * k) for p, w in layout)
            for k in range(1, k_count + 1)]


def total_bz(layout, z):
    return sum(w * square_bz(z - p) for p, w in layout)


def solve(pairs, centre, start):
    x = mp.findroot(lambda *x: conditions(pairs, centre, list(x)), [mp.mpf(s) for s in start])
    x = list(x) if isinstance(x, mp.matrix) else [x]
    return coils(pairs, centre, x), len(start)


def check_closed_form():
    """The closed form the engine derives its layouts from, against the segments' sum."""
    for z in ("0", "0.1", "0.37", "1.3"):
        z = mp.mpf(z)
        closed = 2 / ((z * z + mp.mpf(1) / 4) * mp.sqrt(z * z + mp.mpf(1) / 2))
        assert abs(square_bz(z) / closed - 1) < mp.mpf(10) ** -35, z


def number(x):
    return mp.nstr(x, 30, min_fixed=-1, max_fixed=1) + "L"


def main():
    check_closed_form()
    print("// SPDX-" "FileCopyrightText: 2026 The Tessavar System developers")
    print("//")
    print("// SPDX-" "License-Identifier: MIT")
    print()
    print("// Written by layout_reference.py (mpmath at 40 digits: the conditions on the")
    print("// derivatives of the straight sides' Biot-Savart field on the axis); do not edit.")
    print("#pragma once")
    print()
    print("#include <vector>")
    print()
    print("namespace tessavar::analysis {")
    print()
    print("struct LayoutReference {")
    print("  const char* name;")
    print("  int nulledOrder;  // every axial derivative of Bz of order 1 to this vanishes")
    print("  std::vector<long double> positions;    // in sides, ordered along the axis")
    print("  std::vector<long double> ampereTurns;  // against the coils with the fewest")
    print("  // The first that does not vanish, d^n Bz / dz^n (0) d^n / (n! Bz(0)), n = order + 2.")
    print("  long double nextCoefficient;")
    print("};")
    print()
    print("inline const LayoutReference kLayoutReferences[] = {")
    for name, pairs, centre, start in LAYOUTS:
        layout, unknowns = solve(pairs, centre, start)
        order = 2 * unknowns
        least = min(w for _, w in layout)
        layout = [(p, w / least) for p, w in layout]
        # Every derivative up to the nulled order vanishes on the whole layout's sum, odd ones
        # included; the next even one does not.
        series = mp.taylor(lambda z: total_bz(layout, z), 0, order + 2)
        for n in range(1, order + 1):
            assert abs(series[n] / series[0]) < mp.mpf(10) ** -30, (name, n, series[n])
        assert abs(series[order + 1] / series[0]) < mp.mpf(10) ** -30, (name, order + 1)
        following = series[order + 2] / series[0]
        assert abs(following) > mp.mpf(10) ** -3, (name, following)
        print(f'    {{"{name}", {order},')
        print("     {%s}," % ", ".join(number(p) for p, _ in layout))
        print("     {%s}," % ", ".join(number(w) for _, w in layout))
        print(f"     {number(following)}}},")
        print(f"{name}: nulled to order {order}, next coefficient {mp.nstr(following, 8)}",
              file=sys.stderr)
    print("};")
    print()
    print("}  // namespace tessavar::analysis")


main()
