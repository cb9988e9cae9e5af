#!/usr/bin/env python3

# SPDX-FileCopyrightText: 2026 The Tessavar System developers
#
# SPDX-License-Identifier: MIT

"""The tables of a system whose names are not ASCII, or long, run as a user runs them:
system_names_cli_test.py <tessavar-calc>.

A circuit "Ось-X" is 5 characters wide on a terminal and 8 bytes: every row of the budget, the
inductance and forces tables and the tolerance study must be as wide as its header, counted in
characters. Coils of 150 characters give the optimiser's variables names of over 300 bytes:
every line of its table ends whole. --place and --tol take a coil whose name holds '=' and ':'.
Exits 1 on any failure.
"""

import json
import pathlib
import subprocess
import sys
import tempfile

program = sys.argv[1]
failures = []
folder = tempfile.TemporaryDirectory()
scratch = pathlib.Path(folder.name)

WINDING = {"thickness": 0.01, "height": 0.01, "wire": 0.001, "resistivity": 1.72e-8,
           "density": 8890}


def check(condition, what):
    if not condition:
        failures.append(what)


def run(*args):
    r = subprocess.run([program, *args], capture_output=True, timeout=120)
    return (r.returncode, r.stdout.decode(errors="replace"), r.stderr.decode(errors="replace"))


def pair(first, second, circuit, axis, side, half):
    """Two coils of a circuit on `axis`, `half` either side of the centre."""
    index = "xyz".index(axis)
    coils = []
    for name, sign in ((first, -1), (second, 1)):
        centre = [0.0, 0.0, 0.0]
        centre[index] = sign * half
        coils.append({"name": name, "circuit": circuit, "side": [side, side], "turns": 10,
                      "centre": centre, "axis": axis, "winding": WINDING})
    return coils


def write(name, system):
    path = scratch / name
    path.write_text(json.dumps(system, ensure_ascii=False), encoding="utf-8")
    return str(path)


# Names of unequal widths, in characters and in bytes alike.
cage = write("cage.json", {
    "circuits": {"Z": {"current": 1.5}, "Ось-X": {"current": -0.5}},
    "coils": pair("Катушка-1", "Z2", "Z", "z", 1.0, 0.27)
    + pair("X1", "Виток", "Ось-X", "x", 1.05, 0.29)})


def rows(out, header):
    """The lines of the table whose header starts with `header`, up to the first other line."""
    lines = out.splitlines()
    start = next((i for i, line in enumerate(lines) if line.startswith(header)), None)
    if start is None:
        return []
    table = [lines[start]]
    for line in lines[start + 1:]:
        if not line or line.startswith(("One error", "Monte Carlo", "Inductances", "The ")):
            break
        table.append(line)
    return table


for args, header in ((["budget"], "circuit "), (["inductance"], "circuit "),
                     (["forces"], "coil "),
                     (["tolerance", "--tol", "dz=0.001", "--samples", "4"], "     ")):
    code, out, err = run(args[0], "--system", cage, *args[1:])
    table = rows(out, header)
    widths = {len(line) for line in table}
    check(code == 0 and len(table) >= 2 and len(widths) == 1,
          f"{args[0]}: rows of {sorted(widths)} characters: {table!r} {err!r}")
# The inductance matrix: its name row as wide as its rows.
code, out, err = run("inductance", "--system", cage)
matrix = out.splitlines()[1:6]
check(code == 0 and len({len(line) for line in matrix}) == 1, f"inductance matrix: {matrix!r}")
# The rows of one error at a time, each as wide as the study's header.
code, out, err = run("tolerance", "--system", cage, "--tol", "Катушка-1:dz=0.001", "--samples", "4")
lines = out.splitlines()
errors = [line for line in lines if line.startswith("Катушка-1 dz ")]
check(code == 0 and len(errors) == 2 and all(len(line) == len(lines[1]) for line in errors),
      f"tolerance rows: {lines!r}")

# The optimiser's table with variables named by two coils of 150 characters each.
inner, outer = "Я" * 150, "Ж" * 150
pairs = write("long.json", {"circuits": {"Z": {"current": 1}},
                            "coils": pair(inner + "1", inner + "2", "Z", "z", 1.0, 0.1)
                            + pair(outer + "1", outer + "2", "Z", "z", 1.0, 0.5)})
code, out, err = run("optimise", "--system", pairs, "--evaluations", "40")
variables = [line for line in out.splitlines() if " within [" in line]
check(code in (0, 1) and len(variables) == 3
      and all(line.endswith("]") for line in variables)
      and any(line.startswith(f"{inner}1,{inner}2 distance") for line in variables),
      f"optimise table: {code} {out!r} {err!r}")

# --place and --tol name a coil whose name holds '=' and ':' (the numbers hold neither).
odd = write("odd.json", {"circuits": {"Z": {"current": 1}},
                         "coils": pair("Z:1=a", "Z2", "Z", "z", 1.0, 0.27)})
LINE = ["--from", "0,0,0.1", "--to", "0,0,0.1", "--steps", "1"]
code, still, err = run("field", "--system", odd, *LINE)
code_moved, moved, err_moved = run("field", "--system", odd, "--place", "Z:1=a=0,0,0.01", *LINE)
check(code == 0 and code_moved == 0 and moved != still, f"--place Z:1=a=: {err_moved!r}")
code, out, err = run("tolerance", "--system", odd, "--tol", "Z:1=a:dz=0.001", "--samples", "4")
check(code == 0 and "Z:1=a dz -0.001 " in out and "Z2 dz" not in out,
      f"--tol Z:1=a:dz=: {code} {err!r}")

folder.cleanup()
for failure in failures:
    print("FAIL:", failure)
sys.exit(1 if failures else 0)
