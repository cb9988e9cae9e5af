#!/usr/bin/env python3

# SPDX-FileCopyrightText: 2026 The Tessavar System developers
#
# SPDX-License-Identifier: MIT

"""field, uniformity and map on a system file, and calculate --system-out, run as a user runs
them: system_cli_test.py <tessavar-calc>.

A three-coil design written by `calculate --system-out` and read back by `--system` gives the
design's field texts byte for byte (CSV, gradient, points file, .npy, whole winding, placed
coils) and its uniform region; --target-field drives a two-circuit system to the vector asked
(the centre field printed against it), and to the least-squares vector of its reach (worked out
by hand: a Z pair gives no Bx or By at the centre, an X pair no By or Bz) when it cannot; the
magnetic constant scales the field by the ratio of the constants; every bad system file and bad
combination of options ends with its message and exit status. Exits 1 on any failure.
"""

import json
import math
import pathlib
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ET

program = sys.argv[1]
failures = []
folder = tempfile.TemporaryDirectory()
scratch = pathlib.Path(folder.name)

# Unequal coils (a2 != b2, the outer coils wider than the central one) at unequal heights.
DESIGN = ["ea2LOW=1.05", "eb2LOW=1.2", "ea2HIGH=1.05", "eb2HIGH=1.2", "ezLOW=-0.47",
          "ezHIGH=0.52", "eSource1=3.3"]
MU0_WINDOW = "Magnetic constant: window (mu0 = 1.25663704E-06 H/m)"


def check(condition, what):
    if not condition:
        failures.append(what)


def run(*args, stdin=None):
    return subprocess.run([program, *args], capture_output=True, input=stdin, timeout=120)


def text(result):
    return result.stdout.decode(), result.stderr.decode()


def centre_field(*args):
    """Bx, By, Bz at the centre as `field` prints them, with its stderr."""
    r = run("field", *args, "--from", "0,0,0", "--to", "0,0,0", "--steps", "1")
    out, err = text(r)
    check(r.returncode == 0, f"centre field {args}: {r.returncode} {err!r}")
    if r.returncode != 0:
        return [math.nan] * 3, err
    return [float(v) for v in out.split("\r\n")[1].split(",")[3:6]], err


# --- calculate --system-out: the calculate output as without it, the file whole or not at all.
system_file = scratch / "design.json"
for form in ([], ["--json"]):
    plain = run("calculate", *DESIGN, *form)
    written = run("calculate", *DESIGN, *form, "--system-out", str(system_file))
    check(written.returncode == 0 and written.stdout == plain.stdout and not written.stderr,
          f"calculate {form} --system-out changes the output: {written.stderr!r}")
described = json.loads(system_file.read_text())
check([c["name"] for c in described["coils"]] == ["LOW", "CENTER", "HIGH"]
      and list(described["circuits"]) == ["I"] and described["mu0"] == "window",
      f"the design's system file: {described}")
check([c["centre"][2] for c in described["coils"]] == [-0.47, 0, 0.52],
      f"the coils' heights: {[c['centre'] for c in described['coils']]}")

# A refused design writes no file and leaves one that is there as it was.
kept = scratch / "kept.json"
kept.write_text("old")
r = run("calculate", "ea1LOW=x", "--system-out", str(kept))
check(r.returncode == 1 and kept.read_text() == "old", f"refused design: {r.returncode}")
r = run("calculate", "ea1LOW=x", "--system-out", str(scratch / "none.json"))
check(r.returncode == 1 and not (scratch / "none.json").exists(), "refused design wrote a file")
for path, words in ((str(scratch / "no folder" / "s.json"), "no folder"), ("-", "needs a file"),
                    ("", "")):
    r = run("calculate", "--system-out", path)
    out, err = text(r)
    check(r.returncode == 2 and not out and words in err,
          f"--system-out {path!r}: {r.returncode} {out!r} {err!r}")

# --- field: the design's texts through its system file, byte for byte.
SYSTEM = ["--system", str(system_file)]
LINE = ["--from", "-0.31,0.12,-0.4", "--to", "0.27,-0.2,0.45", "--steps", "41"]
PLACES = ["--place", "LOW=0.002,-0.001,0.003,1.5,-2,30", "--place", "HIGH=0,0.004,0,0,0,-7"]
points = scratch / "points.csv"
points.write_text("x,y,z\n0.1,0.2,0.3\n-0.05,0.33,-0.21\n0,0,0\n0.4,-0.1,0.6\n")
for name, options in (("line", LINE), ("gradient", LINE + ["--gradient"]),
                      ("points", ["--points", str(points)]),
                      ("winding", LINE + ["--model", "winding=3x2"]),
                      ("placed", LINE + PLACES + ["--gradient"]),
                      ("placed winding", LINE + PLACES + ["--model", "winding=2x3"])):
    design = run("field", *DESIGN, *options)
    system = run("field", *SYSTEM, *options)
    check(design.returncode == 0 and system.returncode == 0 and system.stdout == design.stdout,
          f"field {name}: the system's table differs: {system.stderr!r}")
    # What the design's stderr said, and the constant the system's figures are in.
    check(system.stderr.decode() == design.stderr.decode() + f"tessavar-calc field: {MU0_WINDOW}\n",
          f"field {name}: stderr {system.stderr!r}")
for dtype in ("float64", "longdouble"):
    design_npy, system_npy = scratch / f"d_{dtype}.npy", scratch / f"s_{dtype}.npy"
    a = run("field", *DESIGN, *LINE, "--output", str(design_npy), "--npy-dtype", dtype)
    b = run("field", *SYSTEM, *LINE, "--output", str(system_npy), "--npy-dtype", dtype)
    check(a.returncode == 0 and b.returncode == 0
          and design_npy.read_bytes() == system_npy.read_bytes(), f"field .npy {dtype} differs")
r = run("field", "--system", "-", *LINE, stdin=system_file.read_bytes())
check(r.returncode == 0 and r.stdout == run("field", *DESIGN, *LINE).stdout,
      f"--system - (stdin): {r.stderr!r}")

# --- uniformity: the design's regions and gradient, then the constant.
design = run("uniformity", *DESIGN, "--tolerance", "1e-3", "--tolerance", "3e-2")
system = run("uniformity", *SYSTEM, "--tolerance", "1e-3", "--tolerance", "3e-2")
check(design.returncode == 0 and system.returncode == 0
      and text(system)[0].splitlines() == text(design)[0].splitlines() + [MU0_WINDOW],
      f"uniformity text: {text(system)}")
for options in ([], ["--model", "winding=2x3"], PLACES):
    design = json.loads(run("uniformity", *DESIGN, "--tolerance", "1e-3", "--json", *options).stdout)
    system = json.loads(run("uniformity", *SYSTEM, "--tolerance", "1e-3", "--json", *options).stdout)
    check(system.pop("mu0", None) == "window" and system == design,
          f"uniformity --json {options}: {system} against {design}")

# --- --target-field on two circuits: Z, a wound pair on z; X, a thin pair along x.
WINDING = {"thickness": 0.01, "height": 0.012, "wire": 0.001, "resistivity": 1.72e-8,
           "density": 8890}
cage = {"circuits": {"Z": {"current": 1.5}, "X": {"current": -0.25}},
        "coils": [{"name": "Z1", "circuit": "Z", "side": [1.0, 0.8], "turns": 26,
                   "centre": [0, 0, -0.27], "axis": "z", "winding": WINDING},
                  {"name": "Z2", "circuit": "Z", "side": [1.0, 0.8], "turns": 26,
                   "centre": [0, 0, 0.27], "axis": "z", "winding": WINDING},
                  {"name": "X1", "circuit": "X", "side": [1.1, 1.2], "turns": -14,
                   "centre": [0.3, 0, 0], "axis": "x"},
                  {"name": "X2", "circuit": "X", "side": [1.1, 1.2], "turns": -14,
                   "centre": [-0.3, 0, 0], "axis": "x"}]}
cage_file = scratch / "cage.json"
cage_file.write_text(json.dumps(cage))
CAGE = ["--system", str(cage_file)]


def near_vector(got, want, relative):
    scale = max(abs(w) for w in want)
    return all(abs(g - w) <= relative * scale for g, w in zip(got, want))


target = [1.25e-5, 0.0, -3.5e-5]
field, err = centre_field(*CAGE, "--target-field", "1.25e-5,0,-3.5e-5")
check(near_vector(field, target, 1e-15), f"the target is not reached: {field}")
check("Currents set for the field (1.25e-05, 0, -3.5e-05) T at the centre: reached\n" in err
      and "Circuit currents set: Z = " in err and ", X = " in err,
      f"the exact drive is not told: {err!r}")
report = json.loads(run("uniformity", *CAGE, "--tolerance", "1e-2", "--json",
                        "--target-field", "1.25e-5,0,-3.5e-5").stdout)
drive = report.get("target_field", {})
check(drive.get("exact") is True and list(report.get("currents", {})) == ["Z", "X"]
      and report.get("mu0") == "window"
      and near_vector(drive.get("reached", [0, 0, 0]), target, 1e-15),
      f"uniformity --json drive: {report}")
# A By no circuit gives: the least-squares field is the target without it.
field, err = centre_field(*CAGE, "--target-field", "1.25e-5,2e-5,-3.5e-5")
check(near_vector(field, target, 1e-15), f"the least-squares field: {field}")
check("at the centre by least squares: the circuits reach (1.25e-05, 0, -3.5e-05) T" in err,
      f"least squares is not told: {err!r}")
report = json.loads(run("uniformity", *CAGE, "--tolerance", "1e-2", "--json",
                        "--target-field", "1.25e-5,2e-5,-3.5e-5").stdout)
drive = report.get("target_field", {})
check(drive.get("exact") is False and drive.get("target") == [1.25e-5, 2e-5, -3.5e-5]
      and near_vector(drive.get("reached", [0, 0, 0]), target, 1e-15),
      f"least squares --json: {report}")
r = run("uniformity", *CAGE, "--tolerance", "1e-2", "--target-field", "1.25e-5,2e-5,-3.5e-5")
lines = text(r)[0].splitlines()
check(r.returncode == 0 and lines[-3] == MU0_WINDOW
      and lines[-2].startswith("Currents set for the field (1.25e-05, 2e-05, -3.5e-05) T at the "
                               "centre by least squares")
      and lines[-1].startswith("Circuit currents set: Z = "), f"uniformity text drive: {lines}")

# The magnetic constant: CODATA's mu0 over 4 pi against the window's 1E-7, from the option and
# from the file alike.
window, _ = centre_field(*CAGE)
ratio = 1.25663706212e-6 / (4 * math.pi) / 1e-7
codata, err = centre_field(*CAGE, "--mu0", "codata2018")
check(near_vector(codata, [ratio * w for w in window], 1e-15) and codata != window,
      f"--mu0 codata2018: {codata} against {window}")
check("Magnetic constant: codata2018 (mu0 = 1.25663706212E-06 H/m)" in err, f"codata: {err!r}")
(scratch / "codata.json").write_text(json.dumps({**cage, "mu0": "codata2018"}))
from_file, _ = centre_field("--system", str(scratch / "codata.json"))
check(from_file == codata, f"mu0 in the file: {from_file} against {codata}")

# --place by the coils' names moves them; a full turn changes nothing.
moved, _ = centre_field(*CAGE, "--place", "X1=0,0,0.01")
turned, _ = centre_field(*CAGE, "--place", "X1=0,0,0,360,0,0", "--place", "Z2=0,0,0,0,-720,0")
check(moved != window and turned == window, f"--place by name: {moved} {turned} {window}")

# The whole winding needs a winding on every coil.
r = run("field", *CAGE, "--model", "winding=2x2", *LINE)
check(r.returncode == 1 and "'X1'" in text(r)[1] and "no winding" in text(r)[1] and not r.stdout,
      f"a thin coil in the winding model: {r.returncode} {text(r)}")
# A point on X1's turn, and the centre on one.
r = run("field", *CAGE, "--from", "0.3,0.55,0.1", "--to", "0.3,0.55,0.1", "--steps", "1")
check(r.returncode == 1 and "a filament of coil 'X1' passes through it" in text(r)[1]
      and not r.stdout, f"a point on a filament: {text(r)}")
r = run("uniformity", *CAGE, "--place", "X1=-0.3,0.55,0")
check(r.returncode == 1 and "the field is singular at the centre" in text(r)[1]
      and "coil 'X1'" in text(r)[1], f"the centre on a filament: {text(r)}")

# A field no analysis can square: driven to 1E4000 T; currents of 1E200 A are no file's.
r = run("uniformity", *CAGE, "--target-field", "0,0,1e4000", "--json")
check(r.returncode == 1 and not r.stdout and "beyond 1E100 T" in text(r)[1],
      f"a field beyond reach: {r.returncode} {text(r)}")
(scratch / "huge.json").write_text(json.dumps({**cage, "circuits": {"Z": {"current": 1e200},
                                                                      "X": {}}}))
r = run("uniformity", "--system", str(scratch / "huge.json"), "--json")
check(r.returncode == 2 and not r.stdout
      and "circuit 'Z': 'current' must lie within +-1E12 A" in text(r)[1],
      f"a current beyond any supply: {r.returncode} {text(r)}")

# --- map: a picture of the system, its constant told; refused as the design's are.
picture = scratch / "cage.svg"
r = run("map", *CAGE, "--plane", "xz", "--resolution", "40", "--output", str(picture),
        "--target-field", "0,0,1e-5")
out, err = text(r)
check(r.returncode == 0 and not out and f"tessavar-calc map: {MU0_WINDOW}\n" in err
      and "(0, 0, 1e-05) T at the centre: reached" in err, f"map --system: {r.returncode} {err!r}")
try:
    words = "".join(t.text or "" for t in ET.parse(picture).iter("{http://www.w3.org/2000/svg}text"))
    check("μ₀: window" in words, f"the map names no constant: {words!r}")
except (ET.ParseError, FileNotFoundError) as e:
    failures.append(f"map --system: {e}")
r = run("map", *CAGE, "--plane", "xz", "--model", "winding=2x2", "--output",
        str(scratch / "no.png"))
check(r.returncode == 1 and not (scratch / "no.png").exists(), f"map winding: {text(r)}")

# --- bad system files: the file, the coil and the key named, exit 2 as a bad design file.
r = run("field", "--design", str(scratch / "missing design.json"), *LINE)
check(r.returncode == 2, f"a missing design file exits {r.returncode}")
COIL = {"name": "Q1", "circuit": "Z", "side": [1, 1], "turns": 2, "centre": [0, 0, 0]}


def system_text(**changes):
    coil = {k: v for k, v in {**COIL, **changes}.items() if v is not None}
    return json.dumps({"circuits": {"Z": {"current": 1}}, "coils": [coil]})


BAD = [
    ("missing", None, "cannot read the system file"),
    ("empty", "", "is empty"),
    ("not JSON", "{\"coils\": [", "is not valid JSON"),
    ("unknown key", system_text(colour="red"), "coil 'Q1': unknown key 'colour'"),
    ("duplicate name", json.dumps({"circuits": {"Z": {}}, "coils": [COIL, COIL]}),
     "coil 'Q1' is given twice"),
    ("no such circuit", system_text(circuit="Y"),
     "coil 'Q1': 'circuit' 'Y' is none of the system's circuits"),
    ("no circuit", system_text(circuit=None), "coil 'Q1': the key 'circuit' is missing"),
    ("negative side", system_text(side=[1, -0.5]), "coil 'Q1': 'side' must be two lengths"),
    ("NaN as a text", system_text(turns="NaN"), "coil 'Q1': 'turns' is a text, not a number"),
    ("a huge coordinate", system_text(centre=[0, 0, 1e300]), "coil 'Q1': 'centre' must be"),
    ("beyond 80 bits", system_text(centre=[0, 0, 0]).replace("[0, 0, 0]", "[0, 0, 1e5000]"),
     "beyond the range of the 80-bit numbers"),
    ("axis w", system_text(axis="w"), "coil 'Q1': 'axis' is 'w'"),
    ("axis and rotation", system_text(axis="x", rotation=[0, 0, 90]),
     "coil 'Q1': give either 'axis' or 'rotation', not both"),
    ("winding too small", system_text(turns=400, winding=WINDING),
     "coil 'Q1': 'winding' cannot hold 400 turns"),
]
for name, content, words in BAD:
    path = scratch / f"bad {name}.json"
    if content is not None:
        path.write_text(content)
    for command in (["field", *LINE], ["uniformity"],
                    ["map", "--plane", "xy", "--output", str(scratch / "bad.png")]):
        r = run(command[0], "--system", str(path), *command[1:])
        out, err = text(r)
        check(r.returncode == 2 and not out and f"the system file '{path}'" in err
              and words in err and not (scratch / "bad.png").exists(),
              f"{name} ({command[0]}): {r.returncode} {err!r}")

# --- options that do not go together.
REFUSED = [
    (["field", *SYSTEM, "ea1LOW=0.5", *LINE], "--system describes the whole system"),
    (["uniformity", *SYSTEM, "--design", str(scratch / "d.json")],
     "--system describes the whole system"),
    (["map", *SYSTEM, "--merritt", "--plane", "xz", "--output", str(scratch / "m.png")],
     "--system describes the whole system"),
    (["field", *DESIGN, "--mu0", "codata2018", *LINE], "--mu0 needs --system"),
    (["uniformity", "--target-field", "0,0,1e-5"], "--target-field needs --system"),
    (["field", *CAGE, "--mu0", "vacuum", *LINE], "--mu0: 'vacuum' is neither"),
    (["field", *CAGE, "--target-field", "0,1e-5", *LINE], "--target-field"),
    (["field", *CAGE, "--place", "HIGH=0,0,0.01", *LINE],
     "--place 'HIGH=0,0,0.01': no coil is called 'HIGH' (the coils are 'Z1', 'Z2', 'X1', 'X2')"),
    (["uniformity", *CAGE, "--place", "X1=0,0,0", "--place", "X1=0,0,1"],
     "--place: the coil 'X1' is placed twice"),
    (["field", *CAGE, "--place", "X1=0,0,2e6", *LINE], "the shift dz '2e6' lies beyond ±1E6 m"),
    (["field", "--system", "-", "--points", "-"], "cannot both read the standard input"),
]
for args, words in REFUSED:
    r = run(*args)
    out, err = text(r)
    check(r.returncode == 2 and not out and words in err,
          f"{' '.join(args[:1] + args[-3:])}: {r.returncode} {err!r}")
check(not (scratch / "m.png").exists(), "a refused map left a picture")

folder.cleanup()
for failure in failures:
    print("FAIL:", failure)
sys.exit(1 if failures else 0)
