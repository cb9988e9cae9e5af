#!/usr/bin/env python3

# SPDX-FileCopyrightText: 2026 The Tessavar System developers
#
# SPDX-License-Identifier: MIT

"""tessavar-calc inductance and --model, run as a user runs them:
model_cli_test.py <tessavar-calc> <this folder>.

The expected figures come from the committed references of this folder (Neumann's integral and
the quadrature over the windings, both by mpmath, written by tests/analysis/*_reference.py), from the winding formulas worked by hand and
from Rosa's closed form for a rectangular coil, never from the program. Exits 1 on any failure.
"""

import json
import math
import pathlib
import subprocess
import sys
import tempfile

program, here = sys.argv[1], pathlib.Path(sys.argv[2])
failures = []


def check(condition, what):
    if not condition:
        failures.append(what)


def run(*args):
    return subprocess.run([program, *args], capture_output=True, text=True, timeout=60)


MUTUAL = json.loads((here / "mutual_reference.json").read_text())["mutual_henry"]
WINDING_B0 = json.loads((here / "winding_reference.json").read_text())["winding_B0"]


# The default design by hand: N = 2 H (a2 - a1) Lambda / (pi D^2), R = 3 R_k with
# R_k = Roe 16 Lambda H (a1 + b2) (a2 - a1) / (pi^2 D^4), I = 1 V / R.
N = 2 * 0.03 * 0.02 * 0.6 / (3.1415926 * 1e-6)
R = 3 * 1.67e-8 * 16 * 0.6 * 0.03 * (0.99 + 1.01) * 0.02 / (9.86960406437476 * 1e-12)
I = 1 / R


def rosa_rectangular_section(A, B, b, c):
    # Rosa 1908 / Grover 1946: a rectangle A x B of rectangular section b x c, one turn.
    d = math.hypot(A, B)
    return 4e-7 * ((A + B) * math.log(2 * A * B / (b + c)) - A * math.log(A + d)
                   - B * math.log(B + d) - (A + B) / 2 + 2 * d + 0.447 * (b + c))


def near(actual, expected, relative):
    return abs(actual - expected) <= relative * abs(expected)


# The matrix, its sum, L/R and the energy of the default design.
r = run("inductance", "--json")
check(r.returncode == 0, f"inductance --json: exit {r.returncode}, {r.stderr}")
out = json.loads(r.stdout)
check(list(out) == ["matrix", "series", "time_constant", "energy", "model"], f"keys {list(out)}")
m = out["matrix"]
one = N * N * MUTUAL["squares 1 m, 1 m apart"]
two = N * N * MUTUAL["squares 1 m, 2 m apart"]
for (i, j), expected in {(0, 1): one, (1, 2): one, (0, 2): two}.items():
    check(near(m[i][j], expected, 1e-12) and m[j][i] == m[i][j], f"M[{i}][{j}] = {m[i][j]}")
self = N * N * rosa_rectangular_section(1, 1, 0.01, 0.03)
for k in range(3):
    check(near(m[k][k], self, 1e-3), f"L[{k}] = {m[k][k]}, Rosa {self}")
series = sum(sum(row) for row in m)
check(near(out["series"], series, 1e-14), f"series {out['series']}")
check(near(out["time_constant"], series / R, 1e-12), f"time constant {out['time_constant']}")
check(near(out["energy"], series * I * I / 2, 1e-12), f"energy {out['energy']}")

r = run("inductance")
check(r.returncode == 0 and "series inductance" in r.stdout and "energy" in r.stdout,
      f"inductance: {r.returncode} {r.stdout}")

# No current: the inductances, L/R and an energy of 0 J, exit 0.
for args in (["eSource1=0"], ["--current", "eSource1=0"]):
    r = run("inductance", *args, "--json")
    check(r.returncode == 0 and not r.stderr, f"{args}: {r.returncode} {r.stderr}")
    out = json.loads(r.stdout)
    check(out["energy"] == 0 and near(out["series"], series, 1e-14), f"{args}: {out}")
    r = run("inductance", *args)
    check(r.returncode == 0 and "series inductance" in r.stdout
          and "energy L I^2 / 2   0 J" in r.stdout, f"{args} text: {r.stdout}")

# A refused design: the rule's words, exit 1, nothing on stdout.
r = run("inductance", "ea1LOW=0")
check(r.returncode == 1 and r.stderr.strip() == "Введите a1[LOW] > 0" and not r.stdout,
      f"refused: {r.returncode} {r.stderr!r}")

# The winding model: named in the output, B0 as the quadrature over the windings gives it.
b0 = WINDING_B0["Merritt"]
r = run("calculate", "--merritt", "--model", "winding", "--json")
check(r.returncode == 0, f"calculate --model winding: {r.stderr}")
out = json.loads(r.stdout)
check(out.get("model") == "winding=6x6", f"model {out.get('model')}")
check(out["results"]["eB0"] == f"{b0:.3E}".replace("E-0", "E-000"), f"eB0 {out['results']['eB0']}")
r = run("calculate", "--merritt")
check("model" not in r.stdout, "the default calculate names no model")
# Near the central winding the field rows differ between the models; the winding rows do not.
near_coil = ("--merritt", "ex=0.45", "ez=0.02")
thin = dict(line.split("\t") for line in run("calculate", *near_coil).stdout.splitlines())
whole = dict(line.split("\t") for line in
             run("calculate", *near_coil, "--model", "winding").stdout.splitlines())
for name, text in thin.items():
    field_row = name in ("eBSystemX", "eBSystemZ", "eBmod", "eFi0")
    check((whole[name] != text) == field_row, f"{name}: {text} and {whole[name]}")
r = run("calculate", "--model", "thin-turn")
check(r.stdout.startswith("model\tthin-turn\n"), f"thin-turn named: {r.stdout[:40]!r}")
r = run("uniformity", "--merritt", "--model", "winding=2x1", "--json")
check(r.returncode == 0 and json.loads(r.stdout).get("model") == "winding=2x1",
      f"uniformity: {r.stdout}")
r = run("field", "--from", "0,0,0", "--to", "0,0,0", "--steps", "1", "--merritt", "--model",
        "winding")
row = r.stdout.splitlines()[1].split(",")
check(near(float(row[5]), b0, 1e-12) and "winding=6x6" in r.stderr, f"field: {r.stdout} {r.stderr}")

# Grids of no nodes, of absurd size or malformed: a usage error before anything is written.
with tempfile.TemporaryDirectory() as folder:
    output = pathlib.Path(folder) / "table.csv"
    picture = pathlib.Path(folder) / "map.png"
    for model in ("winding=0x6", "winding=6x0", "winding=65x6", "winding=6x100000",
                  "winding=6x", "winding=x6", "winding=6x6x6", "winding=-1x6", "winding=6", "thick"):
        for command in (["calculate"], ["uniformity"],
                        ["field", "--grid", "0:1:3,0:0:1,0:0:1", "--output", str(output)],
                        ["map", "--plane", "xz", "--output", str(picture)]):
            r = run(*command, "--model", model)
            check(r.returncode == 2 and f"'{model}'" in r.stderr and "--help" in r.stderr
                  and not r.stdout, f"{command[0]} --model {model}: {r.returncode} {r.stderr!r}")
    check(not output.exists() and not picture.exists(), "a file was left behind")

for failure in failures:
    print("FAIL:", failure)
print(f"{len(failures)} failures")
sys.exit(1 if failures else 0)
