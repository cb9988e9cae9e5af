#!/usr/bin/env python3

# SPDX-FileCopyrightText: 2026 The Tessavar System developers
#
# SPDX-License-Identifier: MIT

"""tessavar-calc's coils as built, run as a user runs them:
coils_as_built_cli_test.py <tessavar-calc>.

--place, field --gradient, forces and tolerance checked against each other's independent
figures: the axial force against the derivative of `inductance --place`'s mutual inductances,
a tolerance one-at-a-time entry against `uniformity --place` of the same displaced design, a
full turn against the unplaced table, and bad input against its message and exit status 2.
Exits 1 on any failure.
"""

import json
import subprocess
import sys

program = sys.argv[1]
failures = []


def check(condition, what):
    if not condition:
        failures.append(what)


def run(*args):
    return subprocess.run([program, *args], capture_output=True, text=True, timeout=120)


def near(a, b, tolerance):
    return abs(a - b) <= tolerance


# A full turn about each axis and no shift is the unplaced table, digit for digit; with a
# gradient the first nine columns stay the same.
line = ["field", "--merritt", "--from", "0.02,-0.03,0.01", "--to", "0.3,0.2,0.4", "--steps", "7"]
plain = run(*line).stdout.splitlines()
turned = run(*line, "--place", "LOW=0,0,0,360,0,-360", "--place", "HIGH=0,0,0,0,720,0")
check(turned.returncode == 0 and turned.stdout.splitlines() == plain, "a full turn changes the table")
gradient = run(*line, "--gradient").stdout.splitlines()
check(gradient[0] == plain[0] + ",dBx/dx,dBx/dy,dBx/dz,dBy/dx,dBy/dy,dBy/dz,dBz/dx,dBz/dy,dBz/dz",
      "the gradient header: " + gradient[0])
for row, base in zip(gradient[1:], plain[1:]):
    values = [float(v) for v in row.split(",")]
    check(",".join(row.split(",")[:9]) == base, "the gradient changes the field columns")
    g = values[9:]
    scale = max(abs(v) for v in g)
    check(near(g[0] + g[4] + g[8], 0, 1e-15 * scale), "the gradient is not traceless")
    check(near(g[1], g[3], 1e-15 * scale) and near(g[2], g[6], 1e-15 * scale)
          and near(g[5], g[7], 1e-15 * scale), "the gradient is not symmetric")

# The axial force on HIGH against I^2 d(M_HIGH,LOW + M_HIGH,CENTER)/dz from the inductance
# matrix of HIGH moved by -h and +h (the matrix holds N_k N_l M_kl; I^2 = 2 E / L).
forces = json.loads(run("forces", "--merritt", "--json").stdout)
check(forces["model"] == "thin-turn", "forces model")
fz = forces["coils"]["HIGH"]["force"][2]
check(near(fz, -2.05e-5, 0.01e-5), f"HIGH's axial force {fz} is not about -2.05E-5 N")
total = [sum(forces["coils"][k]["force"][c] for k in ("LOW", "CENTER", "HIGH")) for c in range(3)]
check(all(abs(t) < 1e-12 * abs(fz) for t in total), f"the forces do not cancel: {total}")
h = 1e-4
matrices = []
for dz in (-h, h):
    out = json.loads(run("inductance", "--merritt", "--json", "--place", f"HIGH=0,0,{dz}").stdout)
    matrices.append(out)
current2 = 2 * matrices[0]["energy"] / matrices[0]["series"]
dM = sum((matrices[1]["matrix"][2][l] - matrices[0]["matrix"][2][l]) / (2 * h) for l in (0, 1))
# The energy moves with the placement too; the current is the design's, taken from the
# unplaced matrix.
base = json.loads(run("inductance", "--merritt", "--json").stdout)
current2 = 2 * base["energy"] / base["series"]
check(near(fz, current2 * dM, 1e-6 * abs(fz)), f"axial force {fz} vs I^2 dM/dz {current2 * dM}")

# The table shows as 0 a component below the stated accuracy (the rounding left of one that
# vanishes by symmetry), and every other one as --json has it; --json keeps the computed numbers.
# The nominal Merritt layout's only forces are the axial ones of the outer coils; placed coils
# have lateral forces and torques far above the accuracy.
FORCE_TABLES = [
    ("nominal thin turns", [], {("LOW", "Fz"), ("HIGH", "Fz")}),
    ("nominal winding", ["--model", "winding=3x2"], {("LOW", "Fz"), ("HIGH", "Fz")}),
    ("HIGH shifted and tilted", ["--place", "HIGH=0.01,0,0,0.5,0,0"], None),
]
COLUMNS = ["Fx", "Fy", "Fz", "Tx", "Ty", "Tz"]
for name, extra, nonzero in FORCE_TABLES:
    table = run("forces", "--merritt", *extra).stdout.splitlines()
    numbers = json.loads(run("forces", "--merritt", "--json", *extra).stdout)
    rows = {line.split()[0]: line.split()[1:] for line in table[2:5]}
    largest = max(abs(v) for k in ("LOW", "CENTER", "HIGH") for v in numbers["coils"][k]["force"])
    for k in ("LOW", "CENTER", "HIGH"):
        values = numbers["coils"][k]["force"] + numbers["coils"][k]["torque"]
        for column, text, value in zip(COLUMNS, rows[k], values):
            shown = (k, column) in nonzero if nonzero else abs(value) > 1e-9 * largest
            if shown:
                check(text != "0" and near(float(text), value, 1e-7 * abs(value)),
                      f"forces {name}: {k} {column} shows {text}, not {value:.7e}")
            else:
                check(text == "0", f"forces {name}: {k} {column} shows {text}, not 0")

# A tolerance one-at-a-time entry is `uniformity --place` of that displaced design.
study = json.loads(run("tolerance", "--merritt", "--tol", "dz=0.002", "--tol", "rx=0.3",
                       "--samples", "4", "--json").stdout)
for entry in study["sensitivity"]:
    if entry["coil"] != "HIGH":
        continue
    for side, sign in (("minus", -1), ("plus", 1)):
        bound = sign * entry["bound"]
        place = f"HIGH=0,0,{bound}" if entry["quantity"] == "dz" else f"HIGH=0,0,0,{bound},0,0"
        region = json.loads(run("uniformity", "--merritt", "--json", "--tolerance", "1E-3",
                                "--place", place).stdout)["tolerances"][0]
        got = entry[side]
        check(near(got["ball_radius"], region["ball_radius"], 5e-7),
              f"{place}: ball {got['ball_radius']} vs uniformity {region['ball_radius']}")
        check(near(got["cube_half_side"], region["cube_half_side"], 5e-7),
              f"{place}: cube {got['cube_half_side']} vs uniformity {region['cube_half_side']}")
for name, p in study["percentiles"].items():
    check(p["5"] <= p["50"] <= p["95"], f"percentiles of {name} out of order: {p}")
check(set(study) >= {"nominal", "sensitivity", "samples", "seed", "percentiles"}, "tolerance keys")

# Zero bounds: every sample is the nominal design.
zero = json.loads(run("tolerance", "--merritt", "--samples", "3", "--json").stdout)
for name, p in zero["percentiles"].items():
    check(p["5"] == p["50"] == p["95"] == zero["nominal"][name], f"zero bounds move {name}")

# Bad input: one line naming the fault, exit status 2.
BAD = [
    (["field", "--steps", "1", "--from", "0,0,0", "--to", "0,0,0", "--place", "MID=0,0,0"],
     "no coil is called 'MID'"),
    (["uniformity", "--place", "LOW=0,0,0", "--place", "LOW=0,0,1"], "placed twice"),
    (["map", "--plane", "xz", "--output", "x.png", "--place", "HIGH=0,nan,0"], "not a number"),
    (["forces", "--place", "HIGH=0,0,0,1"], "not 4 numbers"),
    (["inductance", "--place", "CENTER=1,2"], "not 2 numbers"),
    (["tolerance", "--tol", "tilt=1"], "no quantity is called 'tilt'"),
    (["tolerance", "--tol", "dx=1", "--tol", "dx=2"], "given twice"),
    (["tolerance", "--tol", "rx=-0.1"], "0 or more"),
    (["tolerance", "--confidence", "1.5"], "between 0 and 1"),
]
for args, message in BAD:
    r = run(*args)
    lines = r.stderr.strip().splitlines()
    check(r.returncode == 2 and r.stdout == "" and len(lines) == 1 and message in lines[0],
          f"{args}: exit {r.returncode}, {r.stderr!r}")

for f in failures:
    print("FAIL:", f)
sys.exit(1 if failures else 0)
