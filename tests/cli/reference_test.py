#!/usr/bin/env python3

# SPDX-FileCopyrightText: 2026 The Tessavar System developers
#
# SPDX-License-Identifier: MIT

"""tessavar-calc field and uniformity against independent references.

reference_test.py <tessavar-calc> <reference_values.json>. The references were computed by
tests/analysis/reference_values.py: the field by mpmath quadrature of the Biot-Savart integral,
the uniform region by a numpy brute force over rays. Plain Python: no numpy at test time.
"""
import csv
import io
import json
import math
import os
import subprocess
import sys
import tempfile

calc, reference_path = sys.argv[1], sys.argv[2]
ref = json.load(open(reference_path, encoding="utf-8"))
design = (["--current"] if ref["current"] else []) + ref["assignments"]
failures = []


def check(condition, what):
    if not condition:
        failures.append(what)


# The field on a grid: every column of every row, with the header of the table.
table = subprocess.run([calc, "field", "--grid", ref["grid"]] + design, capture_output=True,
                       check=True).stdout.decode("ascii")
rows = list(csv.reader(io.StringIO(table, newline="")))
check(table.startswith("x,y,z,Bx,By,Bz,B,angle,deviation\r\n"), "the CSV header")
check(rows[0] == "x y z Bx By Bz B angle deviation".split(), "the header's columns")
body = rows[1:]
check(len(body) == len(ref["grid_rows"]), f"{len(body)} rows")
for got, want in zip(body, ref["grid_rows"]):
    values = [float(v) for v in got]
    b = math.hypot(*want[3:6])
    for k in range(3):
        check(values[k] == want[k], f"point {got[:3]} != {want[:3]}")
        check(abs(values[3 + k] - want[3 + k]) <= 1e-13 * b, f"B at {got[:3]}: {got} vs {want}")
    check(abs(values[6] - b) <= 1e-13 * b, f"|B| at {got[:3]}")
    check(abs(values[8] - want[6]) <= 1e-9 * want[6] + 1e-15, f"deviation at {got[:3]}")
    angle = math.degrees(math.atan2(math.hypot(want[3], want[4]), want[5]))
    # the program's pi is 3.1415926, so its degrees are a fraction 1.7E-8 larger
    check(abs(values[7] - angle) <= 1e-6 * max(angle, 1), f"angle at {got[:3]}")

# The same table into a file: written whole under its name, nothing else left in the folder.
with tempfile.TemporaryDirectory() as folder:
    path = os.path.join(folder, "field.csv")
    subprocess.run([calc, "field", "--grid", ref["grid"], "--output", path] + design, check=True)
    check(open(path, "rb").read().decode("ascii") == table, "the file holds the table")
    check(os.listdir(folder) == ["field.csv"], f"files in the folder: {os.listdir(folder)}")
    check(oct(os.stat(path).st_mode & 0o777) != oct(0o600), "the file is not left private")

# The uniform region, for the default tolerances, as JSON.
out = json.loads(subprocess.run([calc, "uniformity", "--json"] + design, capture_output=True,
                                text=True, check=True).stdout)
for got, want in zip(out["tolerances"], ref["regions"]):
    allowed = got["accuracy"] + 1e-8
    check(got["accuracy"] <= 1e-5 * ref["length_scale"], "the stated accuracy")
    check(got["tolerance"] == want["tolerance"], "the tolerance")
    for key in ("ball_radius", "cube_half_side"):
        check(abs(got[key] - want[key]) <= allowed,
              f"{key} at {want['tolerance']}: {got[key]} vs {want[key]}")
    for axis, value in want["axis"].items():
        check(abs(got["axis"][axis] - value) <= allowed,
              f"axis {axis} at {want['tolerance']}: {got['axis'][axis]} vs {value}")

for f in failures:
    print("FAIL", f)
print(f"references: {len(body)} field rows, {len(out['tolerances'])} regions, "
      f"{len(failures)} failures")
sys.exit(1 if failures else 0)
