#!/usr/bin/env python3

# SPDX-FileCopyrightText: 2026 The Tessavar System developers
#
# SPDX-License-Identifier: MIT

"""inductance, forces and budget of a system (--system FILE), run as a user runs them: two
coaxial coils of unequal sides on circuits of their own, one wound the other way, against the
test's own closed form of parallel filaments (Grover's) and hand formulas for the wire; a cage
of three axes whose forces add up to nothing; the text tables against the JSON; --mu0, --place
by name and --target-field; then every refusal with its exit status and message, nothing on
stdout.

Usage: system_coupling_cli_test.py <tessavar-calc>
"""

import json
import math
import os
import re
import shutil
import subprocess
import sys
import tempfile

CALC = os.path.abspath(sys.argv[1])
FOLDER = tempfile.mkdtemp()
failures = []


def check(name, ok, detail=""):
    print(("ok   " if ok else "FAIL ") + name + ("" if ok else ": " + detail))
    if not ok:
        failures.append(name)


def close(a, b, relative):
    return abs(a - b) <= relative * max(abs(a), abs(b))


def run(args, stdin=None):
    return subprocess.run([CALC] + args, capture_output=True, text=True, timeout=120,
                          input=stdin)


def write(name, system):
    path = os.path.join(FOLDER, name)
    with open(path, "w") as f:
        f.write(system if isinstance(system, str) else json.dumps(system))
    return path


def winding(wire=0.001, resistivity=1.72e-8, density=8890):
    return {"thickness": 0.01, "height": 0.012, "wire": wire, "resistivity": resistivity,
            "density": density}


# The pair: A 0.9 x 0.6 m with 40 turns at z = -0.2 on P, B 0.7 x 0.8 m with -25 turns at
# z = 0.15, shifted 0.05 m along x, on Q.
N_A, N_B, I_P, I_Q = 40, -25, 1.3, -0.8
PAIR = {"circuits": {"P": {"current": I_P}, "Q": {"current": I_Q}},
        "coils": [{"name": "A", "circuit": "P", "side": [0.9, 0.6], "turns": N_A,
                   "centre": [0, 0, -0.2], "winding": winding()},
                  {"name": "B", "circuit": "Q", "side": [0.7, 0.8], "turns": N_B,
                   "centre": [0.05, 0, 0.15], "winding": winding(0.0008, 2.8e-8, 2700)}]}


def parallel_filaments(p0, p1, q0, q1, d):
    """Neumann's integral of two parallel straight filaments d apart (Grover)."""
    def f(u):
        return u * math.asinh(u / d) - math.hypot(u, d)
    return f(p1 - q0) - f(p0 - q0) - f(p1 - q1) + f(p0 - q1)


def mutual(a1, b1, c1, a2, b2, c2):
    """Two loops in parallel planes, sides along x and y, counterclockwise seen from +z."""
    dz = c2[2] - c1[2]
    total = 0.0
    # Sides along x at y -+ b/2 run along +x (at -b/2) and -x; sides along y at x +- a/2 run
    # along +y (at +a/2) and -y.
    for (l1, m1, w1, x1), (l2, m2, w2, x2), mirrored in (
            ((a1, c1[0], b1, c1[1]), (a2, c2[0], b2, c2[1]), 1),
            ((b1, c1[1], a1, c1[0]), (b2, c2[1], a2, c2[0]), -1)):
        for i in (-1, 1):
            for j in (-1, 1):
                d = math.hypot((x1 + i * w1 / 2) - (x2 + j * w2 / 2), dz)
                total += (1 if i == j else -1) * parallel_filaments(
                    m1 - l1 / 2, m1 + l1 / 2, m2 - l2 / 2, m2 + l2 / 2, d)
    return 1e-7 * total


def wire(coil):
    w = coil["winding"]
    length = abs(coil["turns"]) * 2 * sum(coil["side"])
    section = 3.1415926 * w["wire"] ** 2 / 4
    return length, w["resistivity"] * length / section, w["density"] * length * section


check("own_closed_form_two_metre_squares_half_a_metre_apart",
      close(mutual(1, 1, (0, 0, 0), 1, 1, (0, 0, 0.5)), 322.2788e-9, 1e-6))

pair = write("pair.json", PAIR)
m_ab = N_A * N_B * mutual(0.9, 0.6, (0, 0, -0.2), 0.7, 0.8, (0.05, 0, 0.15))

# inductance: the pair's mutual inductance and each circuit's R, L/R.
result = run(["inductance", "--system", pair, "--json"])
check("inductance_json_runs", result.returncode == 0, result.stderr)
report = json.loads(result.stdout)
check("inductance_names_its_coils", report["coils"] == ["A", "B"], str(report["coils"]))
check("inductance_mutual_of_the_coils", close(report["matrix"][0][1], m_ab, 1e-12)
      and report["matrix"][1][0] == report["matrix"][0][1], str(report["matrix"]))
check("inductance_mutual_of_the_circuits",
      close(report["circuits"]["P"]["mutual"]["Q"], m_ab, 1e-12)
      and list(report["circuits"]["Q"]["mutual"]) == ["P"], str(report["circuits"]))
for name, coil in (("P", PAIR["coils"][0]), ("Q", PAIR["coils"][1])):
    f = report["circuits"][name]
    check("inductance_resistance_" + name, close(f["resistance"], wire(coil)[1], 1e-14),
          str(f))
    check("inductance_time_constant_" + name,
          close(f["time_constant"], f["self"] / f["resistance"], 1e-15) and f["self"] > 0, str(f))
check("inductance_names_model_and_constant",
      report["model"] == "mean-turn mutuals, gmd self-inductances" and report["mu0"] == "window",
      str(report))

# The table shows the same figures, to 7 digits, and names the constant.
text = run(["inductance", "--system", pair]).stdout
lines = text.splitlines()
check("inductance_table_header", lines[0] ==
      "Inductances of the coils in H (mean-turn mutuals, gmd self-inductances; mu0 window)",
      lines[0])
row_b = lines[3].split()
check("inductance_table_row", row_b[0] == "B" and close(float(row_b[1]), m_ab, 1e-6)
      and close(float(row_b[2]), report["matrix"][1][1], 1e-6), lines[3])
check("inductance_table_circuits", re.search(r"^Q +\S+ +\S+ +\S+$", text, re.M) is not None, text)

# CODATA's constant scales every figure by its mu0 / 4 pi over the window's 1E-7.
codata = json.loads(run(["inductance", "--system", pair, "--json", "--mu0", "codata2018"]).stdout)
ratio = 1.25663706212e-6 / (4 * math.pi) / 1e-7
check("inductance_codata", codata["mu0"] == "codata2018" and all(
    close(codata["matrix"][k][l], report["matrix"][k][l] * ratio, 1e-15)
    for k in range(2) for l in range(2)), str(codata["matrix"]))

# --place moves B by name: the mutual inductance at the new place.
moved = json.loads(run(["inductance", "--system", pair, "--json", "--place",
                        "B=0.02,-0.03,0.1"]).stdout)
check("inductance_place_by_name", close(moved["matrix"][0][1], N_A * N_B * mutual(
    0.9, 0.6, (0, 0, -0.2), 0.7, 0.8, (0.07, -0.03, 0.25)), 1e-12), str(moved["matrix"]))

# forces: the axial force on B is I_P I_Q N_A N_B dM/dz; A feels the opposite.
result = run(["forces", "--system", pair, "--json"])
check("forces_json_runs", result.returncode == 0, result.stderr)
forces = json.loads(result.stdout)
h = 1e-5
dm = (mutual(0.9, 0.6, (0, 0, -0.2), 0.7, 0.8, (0.05, 0, 0.15 + h))
      - mutual(0.9, 0.6, (0, 0, -0.2), 0.7, 0.8, (0.05, 0, 0.15 - h))) / (2 * h)
want = I_P * I_Q * N_A * N_B * dm
check("forces_axial_is_the_derivative", close(forces["coils"]["B"]["force"][2], want, 1e-7)
      and close(forces["coils"]["A"]["force"][2], -want, 1e-7), str(forces["coils"]))
check("forces_currents", forces["coils"]["A"]["current"] == I_P
      and forces["coils"]["B"]["current"] == I_Q, str(forces["coils"]))
check("forces_names_model_and_constant",
      forces["model"] == "thin-turn" and forces["mu0"] == "window" and
      forces["relative_error"] < 1e-10, str(forces))
text = run(["forces", "--system", pair, "--model", "winding=2x2"]).stdout
check("forces_table_header", text.startswith(
    "Force (N) and torque about its own centre (N m) on each coil from all the others, each at "
    "its circuit's current I (winding=2x2 model, mu0 window)\n"), text[:200])
check("forces_table_rows", re.search(r"^B +-0\.8 ", text, re.M) is not None, text)

# A cage of three axes, each pair on its own circuit, coils turned: the forces and the torques
# about the origin (each about its own centre plus centre x force) add up to nothing.
CAGE = {"circuits": {"Z": {"current": 1.5}, "X": {"current": -0.5}, "Y": {"current": 0.25}},
        "coils": []}
for axis, side, index, turns in (("z", 1.0, 2, 26), ("x", 1.1, 0, -20), ("y", 1.2, 1, 31)):
    for k, position in enumerate((-0.27, 0.27)):
        centre = [0.0, 0.0, 0.0]
        centre[index] = position * side
        coil = {"name": axis.upper() + str(k + 1), "circuit": axis.upper(),
                "side": [side, side * 0.9], "turns": turns, "centre": centre,
                "winding": winding()}
        if axis == "y":
            coil["rotation"] = [-90, 0, 0]  # its normal along +y
        else:
            coil["axis"] = axis
        CAGE["coils"].append(coil)
cage = write("cage.json", CAGE)
result = run(["forces", "--system", cage, "--json"])
check("cage_forces_run", result.returncode == 0, result.stderr)
coils = json.loads(result.stdout)["coils"]
centres = {c["name"]: c["centre"] for c in CAGE["coils"]}
largest = max(math.hypot(*c["force"]) for c in coils.values())
total = [sum(c["force"][i] for c in coils.values()) for i in range(3)]
torque = [0.0, 0.0, 0.0]
for name, c in coils.items():
    r, f = centres[name], c["force"]
    cross = [r[1] * f[2] - r[2] * f[1], r[2] * f[0] - r[0] * f[2], r[0] * f[1] - r[1] * f[0]]
    for i in range(3):
        torque[i] += c["torque"][i] + cross[i]
check("cage_forces_add_up_to_nothing", largest > 0 and math.hypot(*total) < 1e-10 * largest,
      str(total))
check("cage_torques_add_up_to_nothing", math.hypot(*torque) < 1e-10 * largest, str(torque))

# budget: each circuit's wire, R, U, P, mass by hand, L the inductance's.
result = run(["budget", "--system", cage, "--json"])
check("budget_json_runs", result.returncode == 0, result.stderr)
budget = json.loads(result.stdout)
inductance = json.loads(run(["inductance", "--system", cage, "--json"]).stdout)
for name, current in (("Z", 1.5), ("X", -0.5), ("Y", 0.25)):
    mine = [wire(c) for c in CAGE["coils"] if c["circuit"] == name]
    length, resistance, mass = (sum(m[i] for m in mine) for i in range(3))
    b = budget["circuits"][name]
    ok = (b["current"] == current and close(b["wire_length"], length, 1e-15)
          and close(b["resistance"], resistance, 1e-14)
          and close(b["voltage"], resistance * current, 1e-14)
          and close(b["power"], current * current * resistance, 1e-14)
          and close(b["mass"], mass, 1e-14)
          and b["inductance"] == inductance["circuits"][name]["self"]
          and b["time_constant"] == inductance["circuits"][name]["time_constant"])
    check("budget_circuit_" + name, ok, str(b))
check("budget_names_model_and_constant", budget["mu0"] == "window" and
      budget["model"] == "mean-turn mutuals, gmd self-inductances" and
      "target_field" not in budget, str(budget))
text = run(["budget", "--system", cage]).stdout.splitlines()
check("budget_table", len(text) == 5 and text[0] ==
      "Budget of each circuit at its current (mu0 window; inductances: mean-turn mutuals, gmd "
      "self-inductances)" and text[2].split()[0] == "Z" and
      close(float(text[2].split()[3]), budget["circuits"]["Z"]["resistance"], 1e-6), str(text))

# A circuit without coils costs nothing and has no L/R: "-" in the table, null in JSON.
idle = json.loads(json.dumps(CAGE))
idle["circuits"]["W"] = {"current": 2}
idle = write("idle.json", idle)
rows = run(["budget", "--system", idle]).stdout.splitlines()
spare = json.loads(run(["budget", "--system", idle, "--json"]).stdout)["circuits"]["W"]
check("budget_circuit_without_coils", rows[-1].split() == ["W", "2"] + ["0"] * 6 + ["-"]
      and spare["time_constant"] is None and spare["power"] == 0, str(rows[-1:]) + str(spare))

# --target-field: the currents that give the vector at the centre, the one table of stdin.
with open(cage) as f:
    result = run(["budget", "--system", "-", "--json", "--target-field", "1e-5,-2e-5,3e-5"],
                 f.read())
driven = json.loads(result.stdout)
check("budget_target_field", result.returncode == 0 and driven["target_field"]["exact"] and all(
    close(driven["target_field"]["reached"][i], [1e-5, -2e-5, 3e-5][i], 1e-12) for i in range(3))
    and all(driven["circuits"][c]["current"] != CAGE["circuits"][c]["current"] for c in "ZXY"),
    result.stdout + result.stderr)
text = run(["forces", "--system", cage, "--target-field", "0,0,1e-5"]).stdout
check("forces_target_field_line", text.splitlines()[1] ==
      "Currents set for the field (0, 0, 1e-05) T at the centre: reached", text[:300])


# Refusals: exit status, the whole of stderr (or its pattern), nothing on stdout.
def without_winding(system, index):
    out = json.loads(json.dumps(system))
    del out["coils"][index]["winding"]
    return out


meeting = json.loads(json.dumps(CAGE))
meeting["coils"][3]["side"] = [0.9, 1.0]  # X2 on the Z pair's sides at y = -+0.45
thin = write("thin.json", without_winding(CAGE, 2))
meets = write("meets.json", meeting)
bad = write("bad.json", "{\"circuits\": {\"Z\": {\"current\": 1}}, \"coils\": [")
unknown = write("unknown.json", json.dumps(PAIR).replace("\"turns\": 40", "\"turn\": 40"))
MEET = "the coils Z1 and X2 meet: their windings as placed share volume\n"
ROWS = [
    ("inductance_no_winding", ["inductance", "--system", thin], 1,
     "the coil 'X1' has no winding: its self-inductance needs the section of its winding\n"),
    ("budget_no_winding", ["budget", "--system", thin], 1,
     "the coil 'X1' has no winding: its wire's length, resistance and mass need one\n"),
    ("forces_winding_model_no_winding", ["forces", "--system", thin, "--model", "winding"], 1,
     "the coil 'X1' has no winding, so it has no field in the model winding=6x6 (thin-turn needs "
     "none)\n"),
    ("inductance_meeting", ["inductance", "--system", meets], 1, MEET),
    ("forces_meeting", ["forces", "--system", meets, "--json"], 1, MEET),
    ("budget_meeting", ["budget", "--system", meets], 1, MEET),
    ("forces_placed_into_another", ["forces", "--system", pair, "--place", "B=-0.05,0,-0.35"],
     1, "the coils A and B meet: their windings as placed share volume\n"),
    ("budget_without_system", ["budget"], 2, re.compile(r".*budget needs --system FILE.*")),
    ("budget_design_option", ["budget", "--system", pair, "--merritt"], 2,
     re.compile(r".*The following argument was not expected: --merritt|.*--merritt.*")),
    ("inductance_system_and_design", ["inductance", "--system", pair, "--merritt"], 2,
     re.compile(r".*--system describes the whole system.*")),
    ("inductance_no_target_field", ["inductance", "--system", pair, "--target-field", "0,0,1"],
     2, re.compile(r".*--target-field.*")),
    ("place_unknown_coil", ["forces", "--system", pair, "--place", "C=0,0,0"], 2,
     re.compile(r".*no coil is called 'C'.*")),
    ("place_twice", ["budget", "--system", pair, "--place", "A=0,0,0", "--place", "A=0,0,1"], 2,
     re.compile(r".*'A'.*")),
    ("place_not_a_number", ["inductance", "--system", pair, "--place", "A=0,0,nan"], 2,
     re.compile(r".*'nan' is not a number.*")),
    ("bad_mu0", ["budget", "--system", pair, "--mu0", "vacuum"], 2,
     re.compile(r".*'vacuum' is neither window nor codata2018.*")),
    ("bad_target_field", ["budget", "--system", pair, "--target-field", "1,2"], 2,
     re.compile(r".*--target-field '1,2'.*")),
]
for command in ("inductance", "forces", "budget"):
    ROWS += [
        (command + "_missing_file", [command, "--system", os.path.join(FOLDER, "none.json")], 2,
         re.compile(r".*cannot read the system file .*none\.json.*")),
        (command + "_bad_json", [command, "--system", bad, "--json"], 2,
         re.compile(r".*the system file .*bad\.json' is not valid JSON.*")),
        (command + "_unknown_key", [command, "--system", unknown], 2,
         re.compile(r".*coil 'A'.*'turn'.*")),
        (command + "_empty_stdin", [command, "--system", "-"], 2,
         re.compile(r".*system file '-'.*")),
    ]
for name, args, code, expected in ROWS:
    result = run(args, stdin="")
    problems = []
    if result.returncode != code:
        problems.append("exit %d, expected %d" % (result.returncode, code))
    if isinstance(expected, str):
        if result.stderr != expected:
            problems.append("stderr %r, expected %r" % (result.stderr, expected))
    elif not expected.fullmatch(result.stderr.strip()):
        problems.append("stderr %r" % result.stderr)
    if result.stdout:
        problems.append("stdout %r" % result.stdout[:200])
    check(name, not problems, "; ".join(problems))

shutil.rmtree(FOLDER)
if failures:
    print("%d failures" % len(failures))
    sys.exit(1)
