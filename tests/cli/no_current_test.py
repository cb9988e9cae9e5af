#!/usr/bin/env python3

# SPDX-FileCopyrightText: 2026 The Tessavar System developers
#
# SPDX-License-Identifier: MIT

"""A design without current (eSource1=0) in every subcommand: no_current_test.py <tessavar-calc>.

Each command that measures the deviation from the centre field refuses it with exit 1 and the
same one line, prints nothing on stdout (never a NaN) and leaves no file; `inductance` needs no
current and prints the same matrix as with one, the same L/R and an energy of 0 J; `calculate`
in any model prints the window's texts, B0 and K0 "0".
"""
import json
import os
import subprocess
import sys
import tempfile

calc = sys.argv[1]
MESSAGE = "there is no field at the centre (no current), so no deviation from it\n"
failures = []


def run(*args):
    return subprocess.run([calc, *args], capture_output=True, text=True, timeout=60)


with tempfile.TemporaryDirectory() as folder:
    out = os.path.join(folder, "out")
    refusing = {
        "field_stdout": ["field", "--from", "0,0,0", "--to", "0,0,0.1", "--steps", "3"],
        "field_file": ["field", "--grid", "0:0.1:2,0:0:1,0:0.1:2", "--output", out + ".csv"],
        "field_winding": ["field", "--from", "0,0,0", "--to", "0,0,0.1", "--steps", "3",
                          "--model", "winding=2x2"],
        "uniformity": ["uniformity"],
        "uniformity_json": ["uniformity", "--json"],
        "map": ["map", "--plane", "xz", "--output", out + ".png"],
        "optimise_ball": ["optimise", "--merritt", "--design-out", out + ".json"],
        "optimise_flat": ["optimise", "--objective", "flat"],
        "current_source": ["uniformity", "--current"],
    }
    for name, args in refusing.items():
        r = run(*args, "eSource1=0")
        if (r.returncode, r.stdout, r.stderr) != (1, "", MESSAGE) or os.listdir(folder):
            failures.append(f"{name}: exit {r.returncode}, stdout {r.stdout[:80]!r}, "
                            f"stderr {r.stderr!r}, files {os.listdir(folder)}")

with_current = run("inductance", "--json")
without = run("inductance", "--json", "eSource1=0")
table = run("inductance", "eSource1=0")
if with_current.returncode != 0 or without.returncode != 0 or without.stderr:
    failures.append(f"inductance: exit {without.returncode}, stderr {without.stderr!r}")
else:
    a, b = json.loads(with_current.stdout), json.loads(without.stdout)
    if a["matrix"] != b["matrix"] or a["series"] != b["series"]:
        failures.append(f"inductance: the matrix depends on the current: {a} against {b}")
    if a["time_constant"] != b["time_constant"]:
        failures.append("inductance: L/R depends on the current")
    if not a["energy"] > 0 or b["energy"] != 0:
        failures.append(f"inductance: energy {a['energy']} with current, {b['energy']} without")
if table.returncode != 0 or not table.stdout.endswith("energy L I^2 / 2   0 J\n"):
    failures.append(f"inductance table: exit {table.returncode}, stdout {table.stdout!r}")

for model in ([], ["--model", "winding=2x2"]):
    r = run("calculate", *model, "eSource1=0")
    rows = dict(line.split("\t", 1) for line in r.stdout.splitlines())
    if (r.returncode != 0 or r.stderr or "nan" in r.stdout.lower() or rows.get("eB0") != "0"
            or rows.get("eK0") != "0"):
        failures.append(f"calculate {model}: exit {r.returncode}, {r.stdout!r} {r.stderr!r}")

for f in failures:
    print("FAIL", f)
print(f"no current: {len(refusing) + 4} cases, {len(failures)} failures")
sys.exit(1 if failures else 0)
