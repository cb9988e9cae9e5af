#!/usr/bin/env python3

# SPDX-FileCopyrightText: 2026 The Tessavar System developers
#
# SPDX-License-Identifier: MIT

"""tessavar-calc optimise from outside: optimise_cli_test.py <tessavar-calc> <case>.

The optimum's texts are handed back to uniformity and calculate, which must find what optimise
reported; bad input must end with exit code 2, a message and no file written.
"""
import json
import os
import subprocess
import sys
import tempfile

program, case = sys.argv[1], sys.argv[2]


def run(*args):
    return subprocess.run([program, *args], capture_output=True, text=True, timeout=120)


def fail(message):
    print(f"{case}: {message}")
    sys.exit(1)


def check(condition, message):
    if not condition:
        fail(message)


def assignments(texts):
    return [f"{name}={text}" for name, text in texts.items()]


def ball_of(*args):
    r = run("uniformity", "--tolerance", "1E-3", "--json", *args)
    check(r.returncode == 0, f"uniformity failed: {r.stderr}")
    return json.loads(r.stdout)["tolerances"][0]["ball_radius"]


def ball_texts_round_trip():
    # A coarse search (few candidates per local search) keeps the test fast; the round trip is
    # the same for any optimum.
    with tempfile.TemporaryDirectory() as folder:
        design = os.path.join(folder, "optimum.json")
        r = run("optimise", "--merritt", "--evaluations", "4", "--json",
                "--design-out", design)
        check(r.returncode == 0, f"exit {r.returncode}: {r.stderr}")
        out = json.loads(r.stdout)
        check(out["outcome"] == "improved", out["message"])
        start = ball_of("--merritt")
        again = ball_of(*assignments(out["texts"]))
        from_file = ball_of("--design", design)
        check(again == out["optimum"]["ball_radius"],
              f"uniformity finds {again!r}, optimise reported {out['optimum']['ball_radius']!r}")
        check(from_file == again, f"the design file gives {from_file!r}, the texts {again!r}")
        check(out["start"]["ball_radius"] == start, "the start's radius differs from uniformity's")
        check(again >= start, f"the optimum {again} is smaller than the start {start}")
        check(again > start, f"the optimum {again} does not exceed the start {start}")
        check(out["texts"]["ea2HIGH"] != "1.029", "the outer length did not move")
        check(out["texts"]["ea2LOW"] == out["texts"]["ea2HIGH"], "the pair is no mirror image")
        check(out["texts"]["ea2CENTER"] == "1.01", "the central coil moved")


def no_improvement():
    # The shift and the width pinned at the start, the outer length only below it: every
    # candidate has a smaller ball, so the start stays, with a message and exit code 1.
    r = run("optimise", "--merritt", "--shift-range", "0.4106:0.4106", "--b2-range",
            "1.029:1.029", "--a2-range", "0.995:1.029", "--evaluations", "10")
    check(r.returncode == 1, f"exit {r.returncode}: {r.stderr}")
    check("no valid design in the search space improves on the start" in r.stderr, r.stderr)
    check("ea2HIGH=1.029\n" in r.stdout and "ezHIGH=0.4106\n" in r.stdout,
          f"not the start's texts: {r.stdout}")


def flat_texts_calculate():
    r = run("optimise", "--merritt", "--objective", "flat", "--json")
    check(r.returncode == 0, f"exit {r.returncode}: {r.stderr}")
    out = json.loads(r.stdout)
    check(out["flat"]["orders"] == [2, 4], f"orders {out['flat']['orders']}")
    check(all(abs(v) < 1E-10 for v in out["flat"]["optimum_residuals"]),
          f"residuals {out['flat']['optimum_residuals']}")
    check(all(abs(v) > 1E-3 for v in out["flat"]["start_residuals"]), "the start was flat already")
    c = run("calculate", "--json", *assignments(out["texts"]))
    check(c.returncode == 0, c.stderr)
    results = json.loads(c.stdout)["results"]
    # The window's text of B0 for the optimum, against the figure optimise reported.
    # The field shows 4 significant digits.
    check(abs(float(results["eB0"]) / out["optimum"]["B0"] - 1) < 1E-3,
          f"B0 {results['eB0']} against {out['optimum']['B0']}")
    # Both outer coils moved by the same amount in opposite directions.
    check(out["texts"]["ezLOW"] == "-" + out["texts"]["ezHIGH"], "the shifts are not symmetric")


# Bad input: the arguments, and a part of the message; a usage error ends with exit 2, a refused
# design (a rule, no field at the centre) with exit 1, as in every subcommand.
REFUSED_DESIGNS = {"refused_start", "no_current"}
REFUSALS = {
    "tolerance_zero": (["--merritt", "--tolerance", "0"], "between 0 and 1"),
    "tolerance_one": (["--merritt", "--tolerance", "1"], "between 0 and 1"),
    "nothing_left_to_vary": (["--merritt", "--shift-range", "0.5:0.5", "--a2-range", "1.04:1.04",
                              "--b2-range", "1.1:1.1"], "nothing is left to vary"),
    "refused_start": (["ea1LOW=-1"], "Введите a1[LOW] > 0"),
    # The windings are 30 mm high: below a shift of 30 mm they meet the central one.
    "no_valid_design": (["--merritt", "--shift-range", "0:0.02"], "the bounds leave no valid design"),
    "malformed_range": (["--merritt", "--a2-range", "1.2"], "LO:HI"),
    "no_current": (["--merritt", "eSource1=0"],
                   "there is no field at the centre (no current), so no deviation from it"),
}


def refusal():
    args, words = REFUSALS[case]
    with tempfile.TemporaryDirectory() as folder:
        design = os.path.join(folder, "optimum.json")
        r = run("optimise", "--design-out", design, *args)
        expected = 1 if case in REFUSED_DESIGNS else 2
        check(r.returncode == expected, f"exit {r.returncode}, stderr {r.stderr!r}")
        check(words in r.stderr, f"stderr {r.stderr!r} lacks {words!r}")
        check(r.stdout == "", f"stdout {r.stdout!r}")
        check(os.listdir(folder) == [], f"left behind {os.listdir(folder)}")


if case in REFUSALS:
    refusal()
else:
    globals()[case]()
print(f"{case}: ok")
