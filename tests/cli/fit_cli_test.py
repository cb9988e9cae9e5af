#!/usr/bin/env python3

# SPDX-FileCopyrightText: 2026 The Tessavar System developers
#
# SPDX-License-Identifier: MIT

"""fit run as a user runs it: fit_cli_test.py <tessavar-calc>.

A campaign is made here from a perturbed system whose field is evaluated by this test's own
Biot-Savart sum over straight sides (float64 numpy, independent of the program): a Z pair of
unequal rectangles and an X pair, coil Z1 shifted and turned, a uniform background, measured
coils off, Z on and X on over a grid with Gaussian noise of the stated sigma. The fit recovers
every parameter within 3 sigma, keeps the stated sigma, and rescales it when it is stated ten
times too small; the fitted system it writes is read back by `field --system` and gives the true
coils' field; --plan on the same points gives the fit's uncertainties, and names as undetermined
the turn of Z1 about its own axis when the points lie on that axis only. Every bad campaign and
bad option ends with its message, exit status 2, nothing on stdout and no file written.
Exits 1 on any failure.
"""

import json
import math
import pathlib
import subprocess
import sys
import tempfile

import numpy as np

program = sys.argv[1]
failures = []
folder = tempfile.TemporaryDirectory()
scratch = pathlib.Path(folder.name)

MU0_OVER_4PI = 1e-7  # the window's constants
SIGMA = 1e-8


def check(condition, what):
    if not condition:
        failures.append(what)


def run(*args):
    return subprocess.run([program, *args], capture_output=True, timeout=120)


# --- The test's own field: rectangles of straight sides, turned and shifted.
def rotation(rx, ry, rz):
    """About the fixed axes X, then Y, then Z, in degrees: Rz Ry Rx."""
    cx, sx = math.cos(math.radians(rx)), math.sin(math.radians(rx))
    cy, sy = math.cos(math.radians(ry)), math.sin(math.radians(ry))
    cz, sz = math.cos(math.radians(rz)), math.sin(math.radians(rz))
    Rx = np.array([[1, 0, 0], [0, cx, -sx], [0, sx, cx]])
    Ry = np.array([[cy, 0, sy], [0, 1, 0], [-sy, 0, cy]])
    Rz = np.array([[cz, -sz, 0], [sz, cz, 0], [0, 0, 1]])
    return Rz @ Ry @ Rx


# A pose by axis relabels the coil's own axes: 'x' takes own X, Y, Z to Y, Z, X.
AXIS_POSE = {"z": np.eye(3), "x": np.array([[0.0, 0, 1], [1, 0, 0], [0, 1, 0]])}


def coil_field(coil, current, points, turn=(0, 0, 0), shift=(0, 0, 0)):
    """B (T) at points (n, 3) of a coil of the system file, placed by turn and shift."""
    a, b = coil["side"]
    R = rotation(*turn) @ AXIS_POSE[coil["axis"]]
    centre = np.array(coil["centre"], dtype=float) + np.array(shift)
    own = [(-a / 2, -b / 2, 0), (a / 2, -b / 2, 0), (a / 2, b / 2, 0), (-a / 2, b / 2, 0)]
    corners = [centre + R @ np.array(c) for c in own]
    total = np.zeros_like(points)
    for i in range(4):
        A, B = corners[i], corners[(i + 1) % 4]
        u, v = A - points, B - points
        nu = np.linalg.norm(u, axis=1)
        nv = np.linalg.norm(v, axis=1)
        dot = np.einsum("ij,ij->i", u, v)
        factor = MU0_OVER_4PI * coil["turns"] * current * (1 / nu + 1 / nv) / (nu * nv + dot)
        total += np.cross(u, v) * factor[:, None]
    return total


SYSTEM = {"circuits": {"Z": {"current": 1.5}, "X": {"current": 0.8}},
          "coils": [{"name": "Z1", "circuit": "Z", "side": [1.0, 0.8], "turns": 20,
                     "centre": [0, 0, -0.27], "axis": "z"},
                    {"name": "Z2", "circuit": "Z", "side": [1.0, 0.8], "turns": 20,
                     "centre": [0, 0, 0.27], "axis": "z"},
                    {"name": "X1", "circuit": "X", "side": [1.1, 1.2], "turns": -14,
                     "centre": [0.3, 0, 0], "axis": "x"},
                    {"name": "X2", "circuit": "X", "side": [1.1, 1.2], "turns": -14,
                     "centre": [-0.3, 0, 0], "axis": "x"}]}
CIRCUITS = ["Z", "X"]
# The truth: Z1 2 mm off along x, 1 mm down, turned; a background of about 40 uT.
TRUTH = {"Z1.dx": 0.002, "Z1.dy": -0.0007, "Z1.dz": -0.001, "Z1.rx": 0.3, "Z1.ry": -0.2,
         "Z1.rz": 0.6, "background.Bx": 4e-5, "background.By": -6e-6, "background.Bz": 1.1e-5}
Z1_TURN = (TRUTH["Z1.rx"], TRUTH["Z1.ry"], TRUTH["Z1.rz"])
Z1_SHIFT = (TRUTH["Z1.dx"], TRUTH["Z1.dy"], TRUTH["Z1.dz"])
BACKGROUND = np.array([TRUTH["background.Bx"], TRUTH["background.By"], TRUTH["background.Bz"]])


def coils_field(currents, points, turn=Z1_TURN, shift=Z1_SHIFT):
    """The system's field with Z1 placed so (the truth by default)."""
    total = np.zeros_like(points)
    for coil in SYSTEM["coils"]:
        current = currents[CIRCUITS.index(coil["circuit"])]
        if coil["name"] == "Z1":
            total += coil_field(coil, current, points, turn, shift)
        else:
            total += coil_field(coil, current, points)
    return total


def grid(n, half):
    axis = np.linspace(-half, half, n)
    return np.array([(x, y, z) for x in axis for y in axis for z in axis])


system_file = scratch / "cage.json"
system_file.write_text(json.dumps(SYSTEM))
POINTS = grid(4, 0.2)
SETS = [("off.csv", (0.0, 0.0)), ("z_on.npy", (1.5, 0.0)), ("x_on.csv", (0.0, 0.8))]
rng = np.random.default_rng(20270102)
measured = {}
for name, currents in SETS:
    B = coils_field(currents, POINTS) + BACKGROUND
    B = B + rng.normal(0, SIGMA, B.shape)
    measured[name] = B
    rows = np.hstack([POINTS, B])
    # The .npy set with its own sigma column, the same as the campaign's; every set in CSV too.
    if name.endswith(".npy"):
        np.save(scratch / name, np.hstack([rows, np.full((len(rows), 1), SIGMA)]))
    lines = ["x,y,z,Bx,By,Bz"] + [",".join(repr(float(v)) for v in row) for row in rows]
    (scratch / name.replace(".npy", ".csv")).write_text("\n".join(lines) + "\n")


def campaign(path, sets=SETS, sigma=SIGMA, system="cage.json", **extra):
    body = {"system": system, "sets": [{"currents": dict(zip(CIRCUITS, c)), "points": p}
                                       for p, c in sets]}
    if sigma is not None:
        body["sigma"] = sigma
    body.update(extra)
    path.write_text(json.dumps(body))
    return str(path)


# The test's field is the program's: the truth system, as a system file, through `field`.
truth = json.loads(json.dumps(SYSTEM))
truth["coils"][0]["centre"] = [c + d for c, d in zip(truth["coils"][0]["centre"], Z1_SHIFT)]
del truth["coils"][0]["axis"]
truth["coils"][0]["rotation"] = list(Z1_TURN)
truth_file = scratch / "truth.json"
truth_file.write_text(json.dumps(truth))
probe = scratch / "probe.csv"
probe.write_text("x,y,z\n" + "\n".join(",".join(repr(float(v)) for v in p) for p in POINTS) + "\n")


def program_field(system_path):
    r = run("field", "--system", str(system_path), "--points", str(probe))
    check(r.returncode == 0, f"field --system {system_path}: {r.stderr!r}")
    if r.returncode != 0:
        return np.full(POINTS.shape, math.nan)
    rows = r.stdout.decode().splitlines()[1:]
    return np.array([[float(v) for v in row.split(",")[3:6]] for row in rows])


want = coils_field((1.5, 0.8), POINTS)
got = program_field(truth_file)
check(np.max(np.abs(got - want)) <= 1e-9 * np.max(np.abs(want)),
      "the test's own field differs from the program's on the truth system")

# --- The fit: every parameter within 3 sigma of the truth, the stated sigma kept.
FREE = ["--free", "place,background", "--coils", "Z1"]
good = campaign(scratch / "campaign.json")
fitted_file = scratch / "fitted.json"
r = run("fit", "--campaign", good, *FREE, "--json", "--output", str(fitted_file),
        "--target-field", "0,0,5e-5")
check(r.returncode == 0 and not r.stderr, f"fit --json: {r.returncode} {r.stderr!r}")
report = json.loads(r.stdout) if r.returncode == 0 else {}
for key in ("converged", "iterations", "solver_message", "model", "mu0", "parameters",
            "covariance", "correlations", "undetermined", "sigma", "sets", "chi2", "values",
            "degrees_of_freedom", "region", "target_field"):
    check(key in report, f"fit --json has no '{key}'")
parameters = {p["label"]: p for p in report.get("parameters", [])}


def fitted_uncertainty(label):
    return parameters.get(label, {}).get("uncertainty") or math.nan


def fitted_value(label):
    return parameters.get(label, {}).get("value", math.nan)

check(sorted(parameters) == sorted(TRUTH), f"the free parameters: {sorted(parameters)}")
for label, value in TRUTH.items():
    p = parameters.get(label, {})
    sigma = p.get("uncertainty")
    check(sigma is not None and sigma > 0 and abs(p["value"] - value) <= 3 * sigma,
          f"{label}: {p.get('value')} +- {sigma}, the truth {value}")
check(report.get("converged") is True and report.get("undetermined") == []
      and report.get("sigma", {}).get("rescaled") is False,
      f"fit: {report.get('converged')} {report.get('undetermined')} {report.get('sigma')}")
values = 3 * len(POINTS) * len(SETS)
check(report.get("values") == values and report.get("degrees_of_freedom") == values - len(TRUTH)
      and [s["values"] for s in report.get("sets", [])] == [3 * len(POINTS)] * len(SETS),
      f"values {report.get('values')}, dof {report.get('degrees_of_freedom')}")
# Each set's residual RMS is the noise's.
check(all(0.7 * SIGMA < s["rms"] < 1.3 * SIGMA for s in report.get("sets", [])),
      f"the sets' RMS: {[s['rms'] for s in report.get('sets', [])]}")
covariance = np.array(report.get("covariance", [[0]]))
check(covariance.shape == (len(TRUTH), len(TRUTH)) and np.allclose(covariance, covariance.T),
      "the covariance is no symmetric P x P matrix")
region = report.get("region", {})
check(region.get("tolerance") == 1e-3 and region.get("nominal", {}).get("ball_radius", 0) > 0
      and region.get("fitted", {}).get("ball_radius", 0) > 0, f"the region: {region}")
# The drive: the fitted coils' field at the centre at its currents, by the test's own sum, plus
# the fitted background is the field it says it reaches; the X and Z pairs give no By there to
# speak of, so the background's By stays and the target is reached by least squares.
drive = report.get("target_field", {})
fitted_turn = [fitted_value(k) for k in ("Z1.rx", "Z1.ry", "Z1.rz")]
fitted_shift = [fitted_value(k) for k in ("Z1.dx", "Z1.dy", "Z1.dz")]
fitted_background = np.array([fitted_value("background.B" + c) for c in "xyz"])
currents = [drive.get("currents", {}).get(c, math.nan) for c in CIRCUITS]
at_centre = coils_field(currents, np.zeros((1, 3)), fitted_turn, fitted_shift)[0]
reached = np.array(drive.get("reached", [math.nan] * 3))
check(drive.get("target") == [0, 0, 5e-5] and drive.get("exact") is False
      and np.max(np.abs(at_centre + fitted_background - reached)) <= 1e-12 * 5e-5
      and abs(reached[0]) <= 1e-12 and abs(reached[2] - 5e-5) <= 1e-8
      and abs(reached[1] - fitted_background[1]) <= 1e-7, f"the drive: {drive}")

# The same in text, and with the sigma stated ten times too small: rescaled, and said so.
r = run("fit", "--campaign", good, *FREE)
out = r.stdout.decode()
check(r.returncode == 0 and "stated sigma kept" in out and "undetermined" not in out
      and all(label in out for label in TRUTH) and "x_on.csv" in out,
      f"fit text: {r.returncode} {r.stderr!r}")
small = campaign(scratch / "small.json", sets=[(n.replace(".npy", ".csv"), c) for n, c in SETS],
                 sigma=SIGMA / 10)
r = run("fit", "--campaign", small, *FREE, "--json")
rescaled = json.loads(r.stdout) if r.returncode == 0 else {}
chi2 = rescaled.get("sigma", {}).get("reduced_chi2", 0)
check(rescaled.get("sigma", {}).get("rescaled") is True and 70 < chi2 < 130,
      f"sigma ten times too small: {rescaled.get('sigma')}")
r = run("fit", "--campaign", small, *FREE)
check(r.returncode == 0 and "rescaled by the reduced chi^2" in r.stdout.decode(),
      f"sigma too small, text: {r.stdout[:300]!r}")
# Rescaled by the reduced chi^2 of about 100, the uncertainties are about those of the true sigma.
for label in TRUTH:
    a = {p["label"]: p for p in rescaled.get("parameters", [])}.get(label, {}).get("uncertainty")
    b = fitted_uncertainty(label)
    check(a is not None and abs(a - b) <= 0.1 * b, f"{label}: rescaled {a}, at the true sigma {b}")

# A points file's own sigma column is taken over the campaign's, which here is far too large.
own = campaign(scratch / "own_sigma.json", sets=[("z_on.npy", (1.5, 0.0))], sigma=SIGMA * 100)
r = run("fit", "--campaign", own, *FREE, "--json")
verdict = (json.loads(r.stdout) if r.returncode == 0 else {}).get("sigma", {})
check(verdict.get("rescaled") is False and 0.8 < verdict.get("reduced_chi2", 0) < 1.2,
      f"the points file's sigma column: {r.returncode} {verdict}")

# A fit that does not converge is no success: the sets' labels swapped (the Z pair's field
# said to be the X pair's) leave the solver at its limit of iterations far from any system.
swapped = campaign(scratch / "swapped.json",
                   sets=[SETS[0], (SETS[1][0], SETS[2][1]), (SETS[2][0], SETS[1][1])])
kept = scratch / "kept.json"
kept.write_text("old")
r = run("fit", "--campaign", swapped, *FREE, "--output", str(kept))
check(r.returncode == 1 and "NOT CONVERGED" in r.stdout.decode()
      and "did not converge" in r.stderr.decode() and kept.read_text() == "old",
      f"a fit that did not converge: {r.returncode} {r.stderr!r}")
r = run("fit", "--campaign", swapped, *FREE, "--json")
check(r.returncode == 1 and json.loads(r.stdout or "{}").get("converged") is False,
      f"a fit that did not converge, --json: {r.returncode}")

# --- --output: the fitted system file, read back by field, gives the true coils' field.
fitted = json.loads(fitted_file.read_text()) if fitted_file.exists() else {"coils": [{}]}
z1 = fitted["coils"][0]
check([round(c - n, 12) for c, n in zip(z1.get("centre", []), SYSTEM["coils"][0]["centre"])]
      == [round(fitted_value(k), 12) for k in ("Z1.dx", "Z1.dy", "Z1.dz")],
      f"the fitted Z1: {z1}")
check(np.allclose(z1.get("rotation", [0, 0, 0]),
                  [fitted_value(k) for k in ("Z1.rx", "Z1.ry", "Z1.rz")], rtol=1e-12,
                  atol=0), f"the fitted Z1's rotation: {z1}")
check([c["centre"] for c in fitted["coils"][1:]] == [c["centre"] for c in SYSTEM["coils"][1:]],
      "a coil whose place was not free moved")
# Its field, by the program, is the test's own of Z1 placed as the fit says.
got = program_field(fitted_file)
expected = coils_field((1.5, 0.8), POINTS, fitted_turn, fitted_shift)
check(np.max(np.abs(got - expected)) <= 1e-9 * np.max(np.abs(expected)),
      f"the fitted system's field is {np.max(np.abs(got - expected))} T from Z1 placed so")

# --- --plan: the same points without their field give the fit's uncertainties.
for name, _ in SETS:
    if name.endswith(".csv"):
        (scratch / ("plan_" + name)).write_text(probe.read_text())
    else:
        np.save(scratch / ("plan_" + name), POINTS)
plan = campaign(scratch / "plan.json", sets=[("plan_" + n, c) for n, c in SETS])
r = run("fit", "--campaign", plan, *FREE, "--plan", "--json")
check(r.returncode == 0 and not r.stderr, f"fit --plan: {r.returncode} {r.stderr!r}")
planned = {p["label"]: p for p in (json.loads(r.stdout) if r.returncode == 0 else {}).get(
    "parameters", [])}
for label in TRUTH:
    a = planned.get(label, {}).get("uncertainty")
    b = fitted_uncertainty(label)
    check(a is not None and abs(a - b) <= 0.1 * b, f"plan {label}: {a} against the fit's {b}")
# The measured files plan too, their field unused.
r = run("fit", "--campaign", good, *FREE, "--plan")
check(r.returncode == 0 and all(label in r.stdout.decode() for label in TRUTH),
      f"fit --plan on measured files: {r.returncode} {r.stderr!r}")
# On Z1's own axis only, its turn about that axis is invisible.
axis = np.array([(0, 0, z) for z in np.linspace(-0.2, 0.2, 9)])
(scratch / "axis.csv").write_text(
    "\n".join(",".join(repr(float(v)) for v in p) for p in axis) + "\n")
on_axis = campaign(scratch / "axis.json", sets=[("axis.csv", (0, 0)), ("axis.csv", (1.5, 0)),
                                                ("axis.csv", (0, 0.8))])
r = run("fit", "--campaign", on_axis, "--free", "place", "--coils", "Z1", "--plan")
out = r.stdout.decode()
check(r.returncode == 0 and "undetermined" in out
      and any(line.startswith("Z1.rz") and "undetermined" in line for line in out.splitlines()),
      f"plan on the axis: {r.returncode} {out!r}")

# --- A design file for the system: its coils LOW, CENTER, HIGH on the circuit I.
design_file = scratch / "design.json"
design_file.write_text(json.dumps({"eSource1": "12"}))
(scratch / "design_points.csv").write_text(
    "x,y,z\n0,0,0\n0.1,0,0\n0,0.1,0.05\n-0.1,0.05,-0.1\n0.05,-0.1,0.1\n0,0,0.15\n")
(scratch / "design_campaign.json").write_text(json.dumps(
    {"system": "design.json", "sigma": 1e-9,
     "sets": [{"currents": {"I": 1}, "points": "design_points.csv"}]}))
r = run("fit", "--campaign", str(scratch / "design_campaign.json"), "--free", "place,background",
        "--coils", "HIGH", "--plan")
check(r.returncode == 0 and "background.Bx" in r.stdout.decode()
      and "HIGH.dz" in r.stdout.decode(), f"a design file's campaign: {r.returncode} {r.stderr!r}")

# --- Bad campaigns and options: the message, exit status 2, no output, no file written.
(scratch / "nan.csv").write_text("x,y,z,Bx,By,Bz\n0,0,0,1e-5,0,0\n0.1,0,0,nan,0,0\n")
np.save(scratch / "nan.npy", np.array([[0, 0, 0, 1e-5, 0, 0], [0.1, 0, 0, np.nan, 0, 0]]))
(scratch / "points_only.csv").write_text("0,0,0\n0.1,0,0\n")
(scratch / "bad_sigma.csv").write_text("0,0,0,1e-5,0,0,1e-9\n0.1,0,0,1e-5,0,0,-1e-9\n")
(scratch / "one.csv").write_text("0,0,0,1e-5,0,0\n")
(scratch / "mixed.csv").write_text("0,0,0,1e-5,0,0\n0.1,0,0,1e-5,0,0,1e-9\n")
(scratch / "broken_system.json").write_text('{"circuits": {"Z": {"current": 1}}, "coils": []}')
(scratch / "not_json.json").write_text("{")


def bad(name, body, args=FREE):
    path = scratch / ("c_" + name + ".json")
    path.write_text(body if isinstance(body, str) else json.dumps(body))
    return ["--campaign", str(path), *args]


def sets(*pairs):
    return [{"currents": c, "points": p} for p, c in pairs]


ZX = {"Z": 0, "X": 0}
REFUSED = [
    (["--campaign", str(scratch / "none.json"), *FREE], "cannot read the campaign file"),
    (bad("not_json", "{"), "is not valid JSON"),
    (bad("twice", '{"system": "cage.json", "system": "cage.json", "sets": []}'),
     "'system' is given twice"),
    (bad("top_key", {"system": "cage.json", "sigma": SIGMA, "sigmas": 1,
                     "sets": sets(("off.csv", ZX))}), "unknown key 'sigmas'"),
    (bad("set_key", {"system": "cage.json", "sigma": SIGMA,
                     "sets": [{"currents": ZX, "points": "off.csv", "point": "x"}]}),
     "set 1: unknown key 'point'"),
    (bad("no_sets", {"system": "cage.json", "sigma": SIGMA, "sets": []}),
     "'sets' must be an array of at least one set"),
    (bad("no_system", {"system": "missing.json", "sigma": SIGMA, "sets": sets(("off.csv", ZX))}),
     "cannot read the system file"),
    (bad("broken_system", {"system": "broken_system.json", "sigma": SIGMA,
                           "sets": sets(("off.csv", ZX))}), "'coils' must be an array"),
    (bad("not_json_system", {"system": "not_json.json", "sigma": SIGMA,
                             "sets": sets(("off.csv", ZX))}), "is not valid JSON"),
    (bad("no_points", {"system": "cage.json", "sigma": SIGMA,
                       "sets": sets(("off.csv", ZX), ("gone.csv", ZX))}),
     "set 2: the points file"),
    (bad("foreign_circuit", {"system": "cage.json", "sigma": SIGMA,
                             "sets": sets(("off.csv", {"Z": 0, "X": 0, "W": 1}))}),
     "set 1: 'currents': 'W' is none of the system's circuits (Z, X)"),
    (bad("missing_circuit", {"system": "cage.json", "sigma": SIGMA,
                             "sets": sets(("off.csv", ZX), ("x_on.csv", {"Z": 0}))}),
     "set 2: 'currents': no current for the circuit 'X'"),
    (bad("text_current", {"system": "cage.json", "sigma": SIGMA,
                          "sets": sets(("off.csv", {"Z": "1", "X": 0}))}),
     "'Z' is a text, not a number"),
    (bad("nan_csv", {"system": "cage.json", "sigma": SIGMA, "sets": sets(("nan.csv", ZX))}),
     "set 1: the points file '" + str(scratch / "nan.csv") + "': line 3: 'nan' is not a number"),
    (bad("nan_npy", {"system": "cage.json", "sigma": SIGMA, "sets": sets(("nan.npy", ZX))}),
     "row 1: a field component is not finite"),
    (bad("zero_sigma", {"system": "cage.json", "sigma": 0, "sets": sets(("off.csv", ZX))}),
     "'sigma' must be a standard uncertainty above 0 T"),
    (bad("negative_sigma_column", {"system": "cage.json", "sets": sets(("bad_sigma.csv", ZX))}),
     "line 2: sigma is not above 0"),
    (bad("no_sigma", {"system": "cage.json", "sets": sets(("off.csv", ZX))}),
     "has no sigma column, and the campaign gives no 'sigma'"),
    (bad("points_only", {"system": "cage.json", "sigma": SIGMA,
                         "sets": sets(("points_only.csv", ZX))}),
     "is not of the form x,y,z,Bx,By,Bz or x,y,z,Bx,By,Bz,sigma"),
    (bad("mixed", {"system": "cage.json", "sigma": SIGMA, "sets": sets(("mixed.csv", ZX))}),
     "line 2 '0.1,0,0,1e-5,0,0,1e-9' is not of the form x,y,z,Bx,By,Bz;"),
    (bad("too_few", {"system": "cage.json", "sigma": SIGMA, "sets": sets(("one.csv", ZX))}),
     "the campaign file"),
    (bad("bad_free", {"system": "cage.json", "sigma": SIGMA, "sets": sets(("off.csv", ZX))},
         ["--free", "place,warp"]), "--free"),
    (bad("bad_coils", {"system": "cage.json", "sigma": SIGMA, "sets": sets(("off.csv", ZX))},
         ["--free", "place", "--coils", "Z1,Q9"]), "--coils: there is no coil 'Q9'"),
    (bad("coils_twice", {"system": "cage.json", "sigma": SIGMA, "sets": sets(("off.csv", ZX))},
         ["--free", "place", "--coils", "Z1,Z1"]), "'Z1' is named twice"),
    (bad("coils_unused", {"system": "cage.json", "sigma": SIGMA, "sets": sets(("off.csv", ZX))},
         ["--free", "background", "--coils", "Z1"]), "frees none of them"),
    (bad("plan_output", {"system": "cage.json", "sigma": SIGMA, "sets": sets(("off.csv", ZX))},
         [*FREE, "--plan", "--output", str(scratch / "planned.json")]), "--plan"),
    (bad("output_stdout", {"system": "cage.json", "sigma": SIGMA, "sets": sets(("off.csv", ZX))},
         [*FREE, "--output", "-"]), "--output needs a file"),
    (bad("bad_tolerance", {"system": "cage.json", "sigma": SIGMA, "sets": sets(("off.csv", ZX))},
         [*FREE, "--tolerance", "2"]), "--tolerance"),
]
written = scratch / "never.json"
for args, words in REFUSED:
    r = run("fit", *args, "--output", str(written)) if "--output" not in args and \
        "--plan" not in args else run("fit", *args)
    out, err = r.stdout.decode(), r.stderr.decode()
    check(r.returncode == 2 and not out and words in err and not written.exists(),
          f"fit {' '.join(a.replace(str(scratch) + '/', '') for a in args)}: {r.returncode} "
          f"{err!r}")
    written.unlink(missing_ok=True)
check(not (scratch / "planned.json").exists(), "a refused plan wrote its --output")

folder.cleanup()
for failure in failures:
    print("FAIL:", failure)
sys.exit(1 if failures else 0)
