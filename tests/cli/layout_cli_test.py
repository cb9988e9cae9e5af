#!/usr/bin/env python3

# SPDX-FileCopyrightText: 2026 The Tessavar System developers
#
# SPDX-License-Identifier: MIT

"""tessavar-calc layout run as a user runs it: layout_cli_test.py <tessavar-calc>.

The system files it writes are read with mpmath (every number at its full 80 bits) and their
field evaluated independently of the program: Biot-Savart's segment formula over the four
straight sides of every coil, turned onto its axis as the file names it. On a set's axis the
derivatives of the field, by mpmath's differences at 30 digits, vanish at the centre up to the
order the layout nulls and not at the next even one; each set of a cage gives its field along
its own axis. The program reads its own file back (--system). Bad command lines end with exit 2,
one line naming what is wrong, nothing on stdout and no file.
"""
import csv
import io
import json
import os
import re
import subprocess
import sys
import tempfile

import mpmath as mp

mp.mp.dps = 30
calc = sys.argv[1]
failures = []
# name, the highest derivative it nulls.
LAYOUTS = [("helmholtz", 2), ("merritt3", 4), ("merritt4", 6), ("merritt5", 8)]
AXIS = {"x": 0, "y": 1, "z": 2}


def run(*args):
    return subprocess.run([calc, *args], capture_output=True, text=True, timeout=60)


def system_of(text):
    return json.loads(text, parse_float=mp.mpf, parse_int=mp.mpf)


def to_system(axis, u, v, w):
    """A point of a coil's own frame in the system's: 'x' maps own X, Y, Z to Y, Z, X; 'y' to
    Z, X, Y."""
    if axis == "x":
        return [w, u, v]
    if axis == "y":
        return [v, w, u]
    return [u, v, w]


def segment_field(p0, p1, r):
    """B at r of a unit current from p0 to p1, without mu0 / 4 pi."""
    t = [p1[i] - p0[i] for i in range(3)]
    length = mp.sqrt(sum(c * c for c in t))
    t = [c / length for c in t]
    rp = [r[i] - p0[i] for i in range(3)]
    s1 = -sum(rp[i] * t[i] for i in range(3))
    s2 = s1 + length
    rho = [rp[i] + s1 * t[i] for i in range(3)]
    d2 = sum(c * c for c in rho)
    factor = (s2 / mp.sqrt(s2 * s2 + d2) - s1 / mp.sqrt(s1 * s1 + d2)) / d2
    return [factor * (t[1] * rho[2] - t[2] * rho[1]), factor * (t[2] * rho[0] - t[0] * rho[2]),
            factor * (t[0] * rho[1] - t[1] * rho[0])]


def field(system, r, circuit=None):
    """B (T) at r of the coils of `circuit` (all when None), in the window's constants."""
    assert system.get("mu0", "window") == "window"
    currents = {name: c["current"] for name, c in system["circuits"].items()}
    total = [mp.mpf(0)] * 3
    for coil in system["coils"]:
        if circuit is not None and coil["circuit"] != circuit:
            continue
        a, b = coil["side"]
        corners = [(-a / 2, -b / 2), (a / 2, -b / 2), (a / 2, b / 2), (-a / 2, b / 2)]
        points = [[coil["centre"][i] + q for i, q in enumerate(to_system(coil.get("axis", "z"), u, v, 0))]
                  for u, v in corners]
        weight = mp.mpf("1e-7") * coil["turns"] * currents[coil["circuit"]]
        for k in range(4):
            b_segment = segment_field(points[k], points[(k + 1) % 4], r)
            total = [total[i] + weight * b_segment[i] for i in range(3)]
    return total


def json_text(system):
    """The system as JSON, each number in 25 digits: the 80-bit values as read, unchanged."""
    text = json.dumps(system, default=lambda x: "@@" + mp.nstr(x, 25) + "@@")
    return re.sub(r'"@@([^@]*)@@"', r"\1", text)


def check_nulled(name, order, side, args):
    r = run("layout", name, "--side", str(side), *args)
    if r.returncode != 0 or r.stderr:
        failures.append(f"{name}: exit {r.returncode}, stderr {r.stderr!r}")
        return None
    system = system_of(r.stdout)
    axis = system["coils"][0].get("axis", "z")
    a = AXIS[axis]

    def along(t):
        point = [mp.mpf(0)] * 3
        point[a] = t
        return field(system, point)[a]

    series = mp.taylor(along, 0, order + 2)
    d = mp.mpf(side)
    coefficients = [series[n] * d ** n / series[0] for n in range(order + 3)]
    for n in range(1, order + 1):
        if abs(coefficients[n]) > 1e-15:
            failures.append(f"{name}: d^{n}B/dz^{n} is {mp.nstr(coefficients[n], 5)} of B0")
    if not abs(coefficients[order + 2]) > 1:
        failures.append(f"{name}: order {order + 2} vanishes too: "
                        f"{mp.nstr(coefficients[order + 2], 5)}")
    return r.stdout


# Each layout alone, on unequal axes and sides, with turns and a current of their own.
written = {}
for (name, order), axis, side in zip(LAYOUTS, ["z", "x", "y", "z"], ["0.7", "1.3", "0.45", "2"]):
    written[name] = check_nulled(name, order, side,
                                 ["--axis", axis, "--turns", "11", "--current", "1.5"])

# The turns: the coils with the fewest ampere-turns have --turns, the others more; the current
# is every circuit's.
if written["merritt4"]:
    s = system_of(written["merritt4"])
    turns = [c["turns"] for c in s["coils"]]
    if turns[1] != 11 or turns[2] != 11 or not 2.36 < turns[0] / 11 < 2.362 or turns[0] != turns[3]:
        failures.append(f"merritt4: turns {turns}")
    if [c["name"] for c in s["coils"]] != ["Y1", "Y2", "Y3", "Y4"] or \
            {n: c["current"] for n, c in s["circuits"].items()} != {"Y": mp.mpf("1.5")}:
        failures.append(f"merritt4: names {[c['name'] for c in s['coils']]}, {s['circuits']}")

# The program reads its own file back once its field takes systems.
reads_systems = "--system" in run("field", "--help").stdout
if not reads_systems:
    print("field takes no --system yet: the cage is checked by mpmath alone")

# A cage: each circuit alone gives its field along its own axis at the centre; the program's
# field of the file read back agrees with it.
with tempfile.TemporaryDirectory() as folder:
    cage_path = os.path.join(folder, "cage.json")
    r = run("layout", "merritt4", "--side", "1,1.03,1.06", "--axis", "z,x,y", "--turns", "26",
            "--output", cage_path)
    if r.returncode != 0 or r.stdout or r.stderr or not os.path.exists(cage_path):
        failures.append(f"cage: exit {r.returncode}, {r.stdout!r} {r.stderr!r}")
    else:
        with open(cage_path, encoding="utf-8") as f:
            cage_text = f.read()
        same = run("layout", "merritt4", "--side", "1,1.03,1.06", "--axis", "z,x,y", "--turns",
                   "26", "--output", "-")
        if same.stdout != cage_text:
            failures.append("cage: the file and stdout differ")
        cage = system_of(cage_text)
        if list(cage["circuits"]) != ["Z", "X", "Y"] or len(cage["coils"]) != 12:
            failures.append(f"cage: circuits {list(cage['circuits'])}, {len(cage['coils'])} coils")
        for circuit, a in (("Z", 2), ("X", 0), ("Y", 1)):
            b = field(cage, [0, 0, 0], circuit)
            if not b[a] > 0 or max(abs(b[i]) for i in range(3) if i != a) > 1e-25 * b[a]:
                failures.append(f"cage {circuit}: field {b} at the centre")
            # The program on the file with only this circuit on.
            alone = system_of(cage_text)
            for name in alone["circuits"]:
                alone["circuits"][name]["current"] = mp.mpf(1 if name == circuit else 0)
            alone_path = os.path.join(folder, f"{circuit}.json")
            with open(alone_path, "w", encoding="utf-8") as f:
                f.write(json_text(alone))
            if not reads_systems:
                continue
            program = run("field", "--system", alone_path, "--from", "0,0,0", "--to", "0,0,0",
                          "--steps", "1")
            rows = list(csv.DictReader(io.StringIO(program.stdout)))
            if program.returncode != 0 or len(rows) != 1:
                failures.append(f"cage {circuit}: field exit {program.returncode}, "
                                f"{program.stderr!r}")
                continue
            got = [mp.mpf(rows[0][k]) for k in ("Bx", "By", "Bz")]
            if abs(got[a] / b[a] - 1) > 1e-12 or \
                    max(abs(got[i]) for i in range(3) if i != a) > 1e-12 * b[a]:
                failures.append(f"cage {circuit}: the program's field {got}, mpmath's {b}")

# Bad command lines: exit 2, one line with the reason, nothing on stdout, no file left.
BAD = [
    (["merit4", "--side", "1"], "no layout is called 'merit4' (did you mean 'merritt4'?); the "
     "layouts are helmholtz, merritt3, merritt4, merritt5"),
    (["--side", "1"], "name the layout: helmholtz, merritt3, merritt4, merritt5"),
    (["helmholtz"], "--side"),
    (["helmholtz", "--side", "0"], "the side of the z set must be a length above 0 m"),
    (["helmholtz", "--side", "-1", "--axis", "x"], "the side of the x set must be a length"),
    (["helmholtz", "--side", "nan"], "--side: 'nan' is not a number"),
    (["helmholtz", "--side", "inf"], "--side: 'inf' is not a number"),
    (["helmholtz", "--side", "1e5000"], "--side: '1e5000' is not a number"),
    (["helmholtz", "--side", "1,,2", "--axis", "z,x,y"], "--side: '' is not a number"),
    (["helmholtz", "--side", "1,1.1"], "2 sides but 1 axis"),
    (["helmholtz", "--side", "1,1.1,1.2", "--axis", "z,x"], "3 sides but 2 axes"),
    (["helmholtz", "--side", "1", "--axis", "w"], "the axis 'w' is none of x, y, z"),
    (["helmholtz", "--side", "1,2", "--axis", "x,x"], "the axis 'x' is given twice"),
    (["helmholtz", "--side", "1", "--turns", "0"], "the turns must be a number other than 0"),
    (["helmholtz", "--side", "1", "--turns", "many"], "--turns: 'many' is not a number"),
    (["helmholtz", "--side", "1", "--current", "inf"], "--current: 'inf' is not a number"),
    (["helmholtz", "--side", "1", "--winding", "0.01,0.01"],
     "--winding takes THICKNESS,HEIGHT,WIRE, three lengths in m"),
    # 2.36 x 100 turns of 1 mm wire need 185 mm^2; the winding has 100.
    (["merritt4", "--side", "1", "--turns", "100", "--winding", "0.01,0.01,0.001"],
     "coil 'Z1': 'winding' cannot hold 236.11988945004958992 turns"),
    (["helmholtz", "--side", "1", "--output", "/nonexistent/folder/system.json"],
     "cannot write '/nonexistent/folder/system.json'"),
    (["helmholtz", "--side", "1", "--output", ""], "the output file name is empty"),
]
with tempfile.TemporaryDirectory() as folder:
    for args, message in BAD:
        out = os.path.join(folder, "system.json")
        extra = [] if "--output" in args else ["--output", out]
        r = run("layout", *args, *extra)
        lines = r.stderr.splitlines()
        if (r.returncode != 2 or r.stdout or len(lines) != 1 or message not in r.stderr
                or os.listdir(folder)):
            failures.append(f"{args}: exit {r.returncode}, stdout {r.stdout[:60]!r}, "
                            f"stderr {r.stderr!r}, files {os.listdir(folder)}")

# A winding that fits is written on every coil, in copper.
r = run("layout", "merritt3", "--side", "1", "--turns", "20", "--winding", "0.02,0.03,0.001")
if r.returncode == 0:
    windings = [c.get("winding") for c in system_of(r.stdout)["coils"]]
    expected = {"thickness": mp.mpf("0.02"), "height": mp.mpf("0.03"), "wire": mp.mpf("0.001"),
                "resistivity": mp.mpf("1.72e-8"), "density": mp.mpf(8890)}
    for w in windings:
        if w is None or set(w) != set(expected) or \
                any(abs(w[k] / expected[k] - 1) > 1e-18 for k in expected):
            failures.append(f"winding: {w}")
else:
    failures.append(f"winding: exit {r.returncode}, {r.stderr!r}")

for f in failures:
    print("FAIL", f)
print(f"layout: {len(LAYOUTS) + len(BAD) + 5} cases, {len(failures)} failures")
sys.exit(1 if failures else 0)
