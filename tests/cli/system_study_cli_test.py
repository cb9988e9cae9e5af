#!/usr/bin/env python3

# SPDX-FileCopyrightText: 2026 The Tessavar System developers
#
# SPDX-License-Identifier: MIT

"""tolerance --system and optimise --system from outside: system_study_cli_test.py <tessavar-calc> <case>.

A four-coil set of thin loops is studied by coil name and optimised; the optimum's file is read
back by the program; bad input ends with its exit code, a message and no file written.
"""
import json
import os
import subprocess
import sys
import tempfile

program, case = sys.argv[1], sys.argv[2]

FOUR_COILS = {
    "circuits": {"Z": {"current": 1.0}},
    "coils": [
        {"name": name, "circuit": "Z", "side": [1.0, 1.0], "turns": turns,
         "centre": [0, 0, z], "axis": "z"}
        for name, turns, z in [("Z1", 26, -0.5055), ("Z2", 11, -0.1281),
                               ("Z3", 11, 0.1281), ("Z4", 26, 0.5055)]
    ],
}


def run(*args):
    return subprocess.run([program, *args], capture_output=True, text=True, timeout=120)


def fail(message):
    print(f"{case}: {message}")
    sys.exit(1)


def check(condition, message):
    if not condition:
        fail(message)


def with_system(system, body):
    with tempfile.TemporaryDirectory() as folder:
        path = os.path.join(folder, "system.json")
        with open(path, "w", encoding="utf-8") as f:
            json.dump(system, f)
        body(folder, path)


def tolerance_by_name():
    def body(folder, path):
        r = run("tolerance", "--system", path, "--tol", "Z1:dz=0.002", "--tol", "rx=0.1",
                "--samples", "8", "--target-ball", "0.2", "--json")
        check(r.returncode == 0, f"exit {r.returncode}: {r.stderr}")
        out = json.loads(r.stdout)
        check(out["bounds"] == {"Z1": {"dz": 0.002, "rx": 0.1}, "Z2": {"rx": 0.1},
                                "Z3": {"rx": 0.1}, "Z4": {"rx": 0.1}}, out["bounds"])
        rows = [(e["coil"], e["quantity"]) for e in out["sensitivity"]]
        check(rows == [("Z1", "dz"), ("Z1", "rx"), ("Z2", "rx"), ("Z3", "rx"), ("Z4", "rx")],
              rows)
        check(out["mu0"] == "window" and out["model"] == "thin-turn", out)
        check(out["budget"]["reachable"], out["budget"])
        # The text names the same coils, the system and its constants.
        t = run("tolerance", "--system", path, "--tol", "Z1:dz=0.002", "--samples", "8")
        check(t.returncode == 0, t.stderr)
        check("Tolerance study of the system (thin-turn model, mu0 window)" in t.stdout, t.stdout)
        check("Z1 dz +0.002" in t.stdout and "Z2 dz" not in t.stdout, t.stdout)
        check("built systems" in t.stdout, t.stdout)
    with_system(FOUR_COILS, body)


def tolerance_refusals():
    def body(folder, path):
        cases = [
            (["--tol", "Z9:dz=1"], 2, "no coil of the system is called 'Z9'"),
            (["--tol", "Z1:dz=1", "--tol", "Z1:dz=2"], 2, "the quantity dz of 'Z1' is given twice"),
            (["--tol", "Z2:a2=2"], 2, "leaves Z2 no turn"),
            (["--model", "winding"], 2, "has no winding"),
            (["--target-ball", "0.1"], 2, "none is given"),
            (["--merritt"], 2, "--system describes the whole system"),
        ]
        for args, status, message in cases:
            r = run("tolerance", "--system", path, *args)
            check(r.returncode == status, f"{args}: exit {r.returncode}: {r.stderr}")
            check(message in r.stderr, f"{args}: {r.stderr}")
            check(r.stdout == "", f"{args}: printed {r.stdout}")
        # Named coils without --system stay the design's quantities.
        r = run("tolerance", "--merritt", "--tol", "LOW:dz=1")
        check(r.returncode == 2 and "no quantity is called 'LOW:dz'" in r.stderr, r.stderr)
    with_system(FOUR_COILS, body)


def optimise_writes_system():
    def body(folder, path):
        out_path = os.path.join(folder, "optimum.json")
        r = run("optimise", "--system", path, "--evaluations", "60", "--json",
                "--output", out_path)
        check(r.returncode == 0, f"exit {r.returncode}: {r.stderr}")
        out = json.loads(r.stdout)
        check(out["outcome"] == "improved", out)
        check(out["optimum"]["ball_radius"] >= out["start"]["ball_radius"], out)
        names = [v["name"] for v in out["variables"]]
        check(names == ["Z2,Z3 distance", "Z1,Z4 distance", "Z1,Z4 turns ratio"], names)
        # The optimum's file, studied with no errors, keeps the ball optimise reported.
        t = run("tolerance", "--system", out_path, "--samples", "1", "--json")
        check(t.returncode == 0, t.stderr)
        ball = json.loads(t.stdout)["nominal"]["ball_radius"]
        check(ball == out["optimum"]["ball_radius"],
              f"the file gives {ball!r}, optimise reported {out['optimum']['ball_radius']!r}")
        with open(out_path, encoding="utf-8") as f:
            optimum = json.load(f)
        zs = [c["centre"][2] for c in optimum["coils"]]
        check(zs[0] == -zs[3] and zs[1] == -zs[2], zs)
        check(all(abs(z - z0) < 5e-3 for z, z0 in zip(zs, [-0.5055, -0.1281, 0.1281, 0.5055])),
              zs)
    with_system(FOUR_COILS, body)


def optimise_refusals():
    meet = json.loads(json.dumps(FOUR_COILS))
    for coil in meet["coils"]:
        coil["winding"] = {"thickness": 0.01, "height": 0.01, "wire": 0.001,
                           "resistivity": 1.72e-8, "density": 8890}
    meet["coils"][1]["centre"] = [0, 0, -0.5]
    off = json.loads(json.dumps(FOUR_COILS))
    off["circuits"]["Z"]["current"] = 0

    def body(folder, path):
        out_path = os.path.join(folder, "optimum.json")
        cases = [
            (FOUR_COILS, ["--objective", "flat"], 2, "--objective flat"),
            (FOUR_COILS, ["--vary", "LOW"], 2, "--vary shapes the three coils' search"),
            (FOUR_COILS, ["--tolerance", "0"], 2, "--tolerance"),
            (FOUR_COILS, ["--model", "winding"], 2, "has no winding"),
            (FOUR_COILS, ["--merritt"], 2, "--system describes the whole system"),
            (meet, [], 1, "the coils Z1 and Z2 meet"),
            (off, [], 1, "field at the centre"),
        ]
        for system, args, status, message in cases:
            with open(path, "w", encoding="utf-8") as f:
                json.dump(system, f)
            r = run("optimise", "--system", path, "--output", out_path, *args)
            check(r.returncode == status, f"{args}: exit {r.returncode}: {r.stderr}")
            check(message in r.stderr, f"{args}: {r.stderr}")
            check(not os.path.exists(out_path), f"{args}: wrote {out_path}")
    with_system(FOUR_COILS, body)


globals()[case]()
