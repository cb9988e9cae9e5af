#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The Tessavar System developers
#
# SPDX-License-Identifier: MIT

"""The axial Taylor series of Bz at the centre, c[k] / c[0] = (d^k Bz / dz^k)(0) / (k! Bz(0)),
k = 1 to 4, of sets of rectangular loops: Bz on the axis summed over the four straight sides of
each loop by Biot-Savart's segment formula (not the loop's symmetric closed form), expanded by
mpmath's numerical Taylor series at 40 digits. The ratios carry no mu0 and no current. Writes
axial_series_reference.h, laid out by clang-format:
  /usr/bin/python3 axial_series_reference.py | clang-format --assume-filename=x.h \
      > axial_series_reference.h
"""
import mpmath as mp

mp.mp.dps = 40

# name, loops (a, b, z, turns): a mirror pair of unequal sides about a centre loop at z = 0,
# whose odd coefficients vanish, and unequal loops off the mirror, whose coefficients all differ
# from zero.
CASES = [
    ("mirror_pair", [("1.1", "0.7", "-0.45", "1.9"), ("0.9", "0.8", "0", "1"),
                     ("1.1", "0.7", "0.45", "1.9")]),
    ("unequal_off_mirror", [("0.9", "1.3", "-0.41", "120"), ("1.0", "0.7", "0.05", "60"),
                            ("1.2", "1.1", "0.47", "230")]),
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


def axial_bz(loops, z):
    total = mp.mpf(0)
    for a, b, zl, turns in loops:
        a, b, zl, turns = mp.mpf(a), mp.mpf(b), mp.mpf(zl), mp.mpf(turns)
        c = [(-a / 2, -b / 2), (a / 2, -b / 2), (a / 2, b / 2), (-a / 2, b / 2)]
        for i in range(4):
            p0 = (c[i][0], c[i][1], zl)
            p1 = (c[(i + 1) % 4][0], c[(i + 1) % 4][1], zl)
            total += turns * segment_bz(p0, p1, (0, 0, z))
    return total


def main():
    print("// SPDX-" "FileCopyrightText: 2026 The Tessavar System developers")
    print("//")
    print("// SPDX-" "License-Identifier: MIT")
    print()
    print("// Written by axial_series_reference.py (mpmath Taylor series of the straight sides'")
    print("// Biot-Savart field on the axis); do not edit.")
    print("#pragma once")
    print()
    print("#include <array>")
    print()
    print('#include "analysis/field/rectangle_loop.h"')
    print()
    print("namespace tessavar::analysis {")
    print()
    print("struct AxialSeriesReference {")
    print("  const char* name;")
    print("  std::array<RectangleLoop, 3> loops;")
    print("  std::array<long double, 4> ratios;  // c[k] / c[0], k = 1 to 4")
    print("};")
    print()
    print("inline constexpr AxialSeriesReference kAxialSeries[] = {")
    for name, loops in CASES:
        coefficients = mp.taylor(lambda z: axial_bz(loops, z), 0, 4)
        ratios = [coefficients[k] / coefficients[0] for k in range(1, 5)]
        text = ", ".join("{.a = %sL, .b = %sL, .turns = %sL, .centre = {0, 0, %sL}}"
                         % (a, b, turns, z) for a, b, z, turns in loops)
        print('    {"%s",' % name)
        print("     {{%s}}," % text)
        print("     {%s}}," % ", ".join(mp.nstr(r, 25, min_fixed=-1, max_fixed=1) + "L"
                                       for r in ratios))
    print("};")
    print()
    print("}  // namespace tessavar::analysis")


main()
