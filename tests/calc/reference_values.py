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

With `--result-texts` it writes instead the C++ header tests/commands/unequal_result_texts.h:
for each set at each of its points, on its axis and, for the first, with no current, the texts
the result fields show, formatted here from the 40-digit values (four significant digits, halves
rounded up, the window's rules for "0").
"""

import sys

from mpmath import mp, mpf, sqrt, atan, quad, nstr, floor, log10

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

# The window's own defaults, for the result texts only: three equal square copper coils.
DEFAULT_COIL = ("0.99", "1.01", "1.01", "0.03", "0.001", "0.6", "1.67E-8", "8700")
DEFAULT_SET = dict(
    coils=[DEFAULT_COIL + ("-1",), DEFAULT_COIL + ("0",), DEFAULT_COIL + ("1",)],
    source="voltage", value="1", points=[])

# The C++ names of the sets (tests/calc/unequal_coil_sets.h).
NAMES = {
    "laboratory coils, voltage source": "LaboratoryCoilsVoltageSource",
    "small coils, reversed current source": "SmallCoilsReversedCurrentSource",
    "large coils, reversed voltage": "LargeCoilsReversedVoltage",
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


def solve(coil_set, source_value=None):
    """Everything the calculation shows, as 40-digit values, and the field at any point."""
    coils = [winding(c) for c in coil_set["coils"]]
    R = sum(c["R"] for c in coils)
    value = mpf(coil_set["value"] if source_value is None else source_value)
    if coil_set["source"] == "voltage":
        U, I = value, value / R
    else:
        I, U = value, value * R

    def system_field(point):
        x, y, z = (mpf(v) for v in point)
        total = [mpf(0)] * 3
        for c in coils:
            b = loop_field(c["am"], c["bm"], c["N"] * I, (x, y, z - c["z"]))
            total = [u + v for u, v in zip(total, b)]
        return total

    B0 = system_field(("0", "0", "0"))[2]
    return dict(coils=coils, R=R, U=U, I=I, P=I * I * R, m=sum(c["m"] for c in coils), B0=B0,
                K0=B0 / I if I != 0 else mpf(0), field=system_field)


def print_values():
    for title, coil_set in SETS.items():
        print(title)
        v = solve(coil_set)
        for name, c in zip(("LOW", "CENTER", "HIGH"), v["coils"]):
            print(f" {name}")
            for key in ("b1", "am", "bm", "N"):
                show(key, c[key])
            # ampere-turns over the cross-section of one side of the winding
            show("j", c["N"] * v["I"] / c["S"])
        for key in ("R", "I", "U", "P", "m", "B0", "K0"):
            show(key, v[key])
        for point in coil_set["points"]:
            b = v["field"](point)
            print(f" at ({', '.join(point)})")
            for key, value in zip(("Bx", "By", "Bz"), b):
                show(key, value)
            show("modulus", sqrt(b[0]**2 + b[1]**2 + b[2]**2))
            show("angle", angle(b))


def general(value, precision=4, exponent_digits=4):
    """The result fields' number format: `precision` significant digits, halves rounded up,
    trailing zeros dropped; scientific when the decimal exponent E (10^(E-1) <= |value| < 10^E)
    is above `precision` or below -3, the exponent without "+" and padded to its digits."""
    if value == 0:
        return "0"
    sign = "-" if value < 0 else ""
    magnitude = abs(value)
    lead = int(floor(log10(magnitude)))
    while mpf(10) ** lead > magnitude:
        lead -= 1
    while mpf(10) ** (lead + 1) <= magnitude:
        lead += 1
    scaled = magnitude / mpf(10) ** (lead - precision + 1)
    fraction = scaled - floor(scaled)
    # The program rounds its 80-bit value; a value this close to a half could round either way.
    if abs(fraction - mpf("0.5")) < mpf("1E-12"):
        raise ValueError(f"{value} lies too close to a rounding boundary")
    digits = int(floor(scaled + mpf("0.5")))
    if digits == 10**precision:
        digits //= 10
        lead += 1
    text = str(digits).rstrip("0")
    E = lead + 1
    if E > precision or E < -3:
        mantissa = text[0] + ("." + text[1:] if len(text) > 1 else "")
        exponent = ("-" if lead < 0 else "") + str(abs(lead)).zfill(exponent_digits)
        return f"{sign}{mantissa}E{exponent}"
    if E <= 0:
        return f"{sign}0.{'0' * -E}{text}"
    if len(text) <= E:
        return sign + text + "0" * (E - len(text))
    return f"{sign}{text[:E]}.{text[E:]}"


def component_text(component, modulus):
    # A component at most 1E-6 of the modulus, or of no field at all, shows "0".
    if modulus == 0 or abs(component) / modulus <= mpf("1E-6"):
        return "0"
    return general(component)


def angle_text(value):
    return "0" if abs(value) <= mpf("1E-4") else general(value)


def result_texts(v, point):
    texts = [general(c["b1"]) for c in v["coils"]]
    texts += [general(c["N"]) for c in v["coils"]]
    texts += [general(v["R"]), general(v["I"] if v["source"] == "voltage" else v["U"])]
    # shown in A/mm^2
    texts += [general(c["N"] * v["I"] / c["S"] / mpf(10)**6) for c in v["coils"]]
    texts += [general(v["P"]), general(v["B0"]), general(v["K0"])]
    b = v["field"](point)
    modulus = sqrt(b[0]**2 + b[1]**2 + b[2]**2)
    texts += [component_text(c, modulus) for c in b]
    texts += [general(modulus), angle_text(angle(b)), general(v["m"])]
    return texts


def cxx_strings(texts):
    return "{" + ", ".join(f'"{t}"' for t in texts) + "}"


def print_result_texts():
    rows = []
    ordinals = ("First", "Second")
    for title, coil_set in list(SETS.items()) + [("default", DEFAULT_SET)]:
        name = NAMES.get(title, "DefaultCoils")
        axis = ("0", "0", coil_set["coils"][1][8])  # on the axis, in the central coil's plane
        cases = [(f"{name}At{ordinals[i]}Point", p, None)
                 for i, p in enumerate(coil_set["points"])]
        cases.append((f"{name}OnTheAxis" if coil_set["points"] else f"{name}AtTheCentre",
                      axis if coil_set["points"] else ("0", "0", "0"), None))
        if title == next(iter(SETS)):
            cases.append((f"{name}NoCurrent", coil_set["points"][0], "0"))
        for case, point, source in cases:
            v = solve(coil_set, source)
            v["source"] = coil_set["source"]
            rows.append((case, coil_set, source or coil_set["value"], point,
                         result_texts(v, point)))
    # The defaults fed by a current source of 2 A.
    current = dict(DEFAULT_SET, source="current", value="2")
    v = solve(current)
    v["source"] = "current"
    rows.append(("DefaultCoilsCurrentSource", current, "2", ("0", "0", "0"),
                 result_texts(v, ("0", "0", "0"))))
    print("""// SPDX-FileCopyrightText: 2026 The Tessavar System developers
//
// SPDX-License-Identifier: MIT

// Written by `/usr/bin/python3 tests/calc/reference_values.py --result-texts` and laid out by
// clang-format; change the script, not this file. The inputs as the user types them, and the
// texts the result fields show, formatted by the script from its 40-digit values.
#pragma once

#include <array>

#include "calc/calculation.h"
#include "calc/coil_system.h"

namespace tessavar::testing {

struct ResultTextsCase {
  const char* name;
  // a1, a2, b2, H, D, Lambda, Roe, Ro, z of LOW, CENTER, HIGH.
  std::array<std::array<const char*, 9>, 3> coils;
  SourceKind kind;
  const char* source;              // U for a voltage source, I for a current source
  std::array<const char*, 3> point;  // x, y, z
  std::array<const char*, kResultRowCount> texts;
};

inline constexpr ResultTextsCase kResultTextsCases[] = {""")
    for case, coil_set, source, point, texts in rows:
        kind = "skVoltage" if coil_set["source"] == "voltage" else "skCurrent"
        coils = ", ".join(cxx_strings(c) for c in coil_set["coils"])
        print(f'    {{"{case}",\n     {{{{{coils}}}}},\n     {kind},\n     "{source}",\n'
              f'     {cxx_strings(point)},\n     {cxx_strings(texts)}}},')
    print("""};

}  // namespace tessavar::testing""")


if __name__ == "__main__":
    if sys.argv[1:] == ["--result-texts"]:
        print_result_texts()
    else:
        print_values()
