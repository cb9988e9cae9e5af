#!/usr/bin/env python3

# SPDX-FileCopyrightText: 2026 The Tessavar System developers
#
# SPDX-License-Identifier: MIT

"""Geometry that leaves no figure, on the command line, as a table: coils whose windings share
volume (forces, inductance) and a point on a filament (every command that evaluates the field
there or needs B0 at a centre a filament passes through), and points on the line of a side beyond
its corner, which are not on it. Each row gives the command line, the
exit status and the whole of stderr expected, worked out by hand from the default design (mean
turns 1 x 1 m at z = -1, 0, 1, windings 0.99 to 1.01 m wide and 0.03 m high) and the Merritt
layout (outer coils at z = -+0.41056); a refusal prints nothing on stdout and leaves no file.
Rows just clear of a contact must compute, with finite figures.

Usage: contact_cli_test.py <tessavar-calc>
"""

import math
import os
import shutil
import subprocess
import sys
import tempfile

CALC = os.path.abspath(sys.argv[1])
LINE = ["--from", "0,0,0", "--to", "0,0,0.1", "--steps", "3"]
CENTRE_ON_CENTER = ["--merritt", "--place", "CENTER=0.5,0,0"]  # CENTER's side x = -0.5 -> 0
ON_CENTRE = ("the field is singular at the centre (0, 0, 0) m: a filament of CENTER passes "
             "through it\n")
# HIGH upright near the centre spans z = -+0.505 and passes through LOW's winding (pairs are
# taken LOW-CENTER, LOW-HIGH, CENTER-HIGH); LOW moved up by 0.8212 lands on HIGH.
LOW_HIGH = "the coils LOW and HIGH meet: their windings as placed share volume\n"
CENTER_HIGH = "the coils CENTER and HIGH meet: their windings as placed share volume\n"
# HIGH moved down by 0.97 stands on CENTER: its bottom 1 - 0.97 - 0.015 is CENTER's top 0.015.
STACKED = ["--place", "HIGH=0,0,-0.97"]

failures = []


def check(name, ok, detail):
    print(("ok   " if ok else "FAIL ") + name + ("" if ok else ": " + detail))
    if not ok:
        failures.append(name)


def refused(name, args, stderr, code=1):
    """The row must end with `code`, exactly `stderr`, nothing on stdout and no file left."""
    folder = tempfile.mkdtemp()
    try:
        result = subprocess.run([CALC] + [a.replace("{dir}", folder) for a in args],
                                capture_output=True, text=True, timeout=120, cwd=folder)
        problems = []
        if result.returncode != code:
            problems.append("exit %d, expected %d" % (result.returncode, code))
        if result.stderr != stderr:
            problems.append("stderr %r, expected %r" % (result.stderr, stderr))
        if result.stdout:
            problems.append("stdout %r" % result.stdout[:200])
        if os.listdir(folder):
            problems.append("files left %s" % sorted(os.listdir(folder)))
        check(name, not problems, "; ".join(problems))
    finally:
        shutil.rmtree(folder)


def numbers(text):
    out = []
    for token in text.replace(",", " ").split():
        try:
            out.append(float(token))
        except ValueError:
            pass
    return out


def computes(name, args):
    """The row must end with 0 and print only finite numbers."""
    result = subprocess.run([CALC] + args, capture_output=True, text=True, timeout=120)
    values = numbers(result.stdout)
    ok = result.returncode == 0 and values and all(math.isfinite(v) for v in values)
    check(name, ok, "exit %d, stdout %r, stderr %r"
          % (result.returncode, result.stdout[:300], result.stderr))


# Coils that meet.
for command in ("forces", "inductance"):
    refused(command + "_upright_through_low", [command, "--merritt", "--place",
                                               "HIGH=0,0,-0.4106,90,0,0"], LOW_HIGH)
    refused(command + "_low_on_high", [command, "--merritt", "--place", "LOW=0,0,0.8212"],
            LOW_HIGH)
    refused(command + "_sunk_in_1e-6", [command, "--place", "HIGH=0,0,-0.970001"], CENTER_HIGH)
    computes(command + "_stacked_face_to_face", [command] + STACKED)
    computes(command + "_1e-6_apart", [command, "--place", "HIGH=0,0,-0.969999"])
refused("forces_winding_sunk_in_1e-6", ["forces", "--model", "winding=2x2", "--place",
                                        "HIGH=0,0,-0.970001"], CENTER_HIGH)
refused("forces_winding_json", ["forces", "--json", "--model", "winding=3x3", "--merritt",
                                "--place", "LOW=0,0,0.8212"], LOW_HIGH)
computes("forces_winding_stacked_face_to_face", ["forces", "--model", "winding=2x2"] + STACKED)
computes("forces_nominal", ["forces", "--merritt"])

# A filament through the centre: every deviation needs B0 there.
for name, args in [
        ("map", ["map", "--plane", "xz", "--output", "{dir}/m.png"]),
        ("uniformity", ["uniformity"]),
        ("uniformity_winding_3x3", ["uniformity", "--model", "winding=3x3"]),
        ("field", ["field"] + LINE),
        ("field_gradient", ["field", "--gradient"] + LINE),
        ("field_npy", ["field", "--output", "{dir}/f.npy"] + LINE),
        ("tolerance", ["tolerance", "--samples", "10"])]:
    refused(name + "_centre_on_a_filament", args + CENTRE_ON_CENTER, ON_CENTRE)
# 1E-7 m off the filament the field is large but finite, and so is every figure.
computes("field_centre_1e-7_off", ["field", "--merritt", "--place", "CENTER=0.5000001,0,0"]
         + LINE)
computes("uniformity_centre_1e-7_off", ["uniformity", "--merritt", "--place",
                                        "CENTER=0.5000001,0,0"])
# Between the winding's filaments (an even grid) the field is finite too.
computes("uniformity_winding_2x2_centre_in_the_winding",
         ["uniformity", "--model", "winding=2x2"] + CENTRE_ON_CENTER)

# A table with a point on a filament: the first such point named, counted from 1 in the table's
# order (the grid's z fastest, x slowest): (0.25,0,-0.1) (0.25,0,0) (0.5,0,-0.1) (0.5,0,0).
GRID = ["--grid", "0.25:0.5:2,0:0:1,-0.1:0:2"]
ON_POINT_4 = ("the field is singular at point 4 (0.5, 0, 0) m: a filament of CENTER passes "
              "through it\n")
refused("field_grid_point_on_a_filament", ["field"] + GRID, ON_POINT_4)
refused("field_grid_point_on_a_filament_to_file", ["field", "--output", "{dir}/t.csv"] + GRID,
        ON_POINT_4)
refused("field_grid_point_on_a_filament_gradient", ["field", "--gradient"] + GRID, ON_POINT_4)
points = tempfile.NamedTemporaryFile("w", suffix=".csv", delete=False)
points.write("x,y,z\n0,0,0.1\n-0.5,0.25,0\n0.5,0.5,0\n")  # a side, then a corner of CENTER
points.close()
refused("field_points_on_a_filament", ["field", "--points", points.name],
        "the field is singular at point 2 (-0.5, 0.25, 0) m: a filament of CENTER passes "
        "through it\n")
os.unlink(points.name)
computes("field_grid_beside_the_filament", ["field", "--grid", "0.25:0.5000001:2,0:0:1,-0.1:0:2"])

# On the line of a side beyond its corner the point is off the wire: the field and gradient are
# finite there (each side's share is taken in a form without the cancelling difference of its end
# cosines), in every model and layout, and the line's value is the limit of the field beside it.
BEYOND = {
    "center_side_x_beyond_its_corner": ["--from", "0.5,0.6,0", "--to", "0.5,0.7,0"],
    "high_side_y_beyond_its_corner": ["--from", "-0.6,-0.5,1", "--to", "-0.9,-0.5,1"],
}
for name, line in BEYOND.items():
    for extra in ([], ["--gradient"], ["--model", "winding=1x1"], ["--merritt"]):
        computes("field_on_the_%s%s" % (name, "".join("_" + e.lstrip("-") for e in extra[:1])),
                 ["field"] + extra + line + ["--steps", "2"])


def bz_column(args):
    result = subprocess.run([CALC, "field"] + args, capture_output=True, text=True, timeout=120)
    rows = result.stdout.split("\n")[1:]
    return [float(r.split(",")[5]) for r in rows if r]


on = bz_column(["--from", "0.5,0.6,0", "--to", "0.5,0.6,0", "--steps", "1"])
beside = bz_column(["--from", "0.500000001,0.6,-1e-9", "--to", "0.499999999,0.6,1e-9",
                    "--steps", "2"])
check("field_on_the_line_is_the_limit_beside_it",
      len(on) == 1 and len(beside) == 2
      and all(abs(b - on[0]) <= 1e-7 * abs(on[0]) for b in beside),
      "on the line %r, 1E-9 m beside it %r" % (on, beside))

print("contact: %d failures" % len(failures))
sys.exit(1 if failures else 0)
