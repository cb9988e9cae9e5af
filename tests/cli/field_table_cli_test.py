#!/usr/bin/env python3

# SPDX-FileCopyrightText: 2026 The Tessavar System developers
#
# SPDX-License-Identifier: MIT

"""tessavar-calc field with --points and .npy output, run as a user runs them:
field_table_cli_test.py <tessavar-calc>.

The points of a line's CSV, read back from its own texts, must give the same rows as a list (CSV
or .npy, float64 or longdouble, from a file or stdin); a .npy table read by numpy must hold the
CSV's values (numpy.longdouble reads the 21-digit texts exactly); every bad points file is refused
with exit 2, a message naming the line or fault and no output; Ctrl+C during the costliest model
ends the run within a second or so and leaves no file. Exits 1 on any failure.
"""

import os
import pathlib
import re
import signal
import subprocess
import sys
import tempfile
import time

import numpy

program = sys.argv[1]
failures = []
scratch = pathlib.Path(tempfile.mkdtemp())


def check(condition, what):
    if not condition:
        failures.append(what)


def run(*args, stdin=None):
    return subprocess.run([program, "field", "--merritt", "eSource1=1.7", *args], input=stdin,
                          capture_output=True, timeout=60)


def csv_values(text):
    rows = text.decode().split("\r\n")
    check(rows[0] == "x,y,z,Bx,By,Bz,B,angle,deviation", f"header {rows[0]!r}")
    check(rows[-1] == "", "the table does not end with CRLF")
    return numpy.array([[numpy.longdouble(v) for v in r.split(",")] for r in rows[1:-1]])


# A line off the axis: 600 points, more than the first batches hold.
line = run("--from", "0.31,-0.12,-0.2", "--to", "-0.07,0.25,0.33", "--steps", "600")
check(line.returncode == 0, f"line: {line.stderr}")
table = line.stdout
coordinates = [r.split(",")[:3] for r in table.decode().split("\r\n")[1:-1]]
points = numpy.array([[numpy.longdouble(c) for c in r] for r in coordinates])

# --points in every accepted form gives the line's rows.
forms = {
    "CSV with header, CRLF": ("x,y,z\r\n" + "".join(",".join(r) + "\r\n" for r in coordinates)),
    "CSV, LF, no final line end": "\n".join(",".join(r) for r in coordinates),
}
for name, text in forms.items():
    (scratch / "p.csv").write_text(text, newline="")
    result = run("--points", str(scratch / "p.csv"))
    check(result.returncode == 0 and result.stdout == table, f"{name}: {result.stderr}")
    result = run("--points", "-", stdin=text.encode())
    check(result.returncode == 0 and result.stdout == table, f"{name} on stdin: {result.stderr}")
numpy.save(scratch / "p16.npy", points)
result = run("--points", str(scratch / "p16.npy"))
check(result.returncode == 0 and result.stdout == table, f"longdouble .npy: {result.stderr}")
# float64 points: the rows of the points rounded to float64, as the CSV of those points gives.
p64 = points.astype(numpy.float64)
numpy.save(scratch / "p8.npy", p64)
result = run("--points", str(scratch / "p8.npy"))
check(result.returncode == 0, f"float64 .npy: {result.stderr}")
if result.returncode == 0:
    values = csv_values(result.stdout)
    check((values[:, :3] == p64.astype(numpy.longdouble)).all(), "float64 .npy: the points")
    # numpy's shortest texts of the values as long doubles read back as those values.
    (scratch / "p8.csv").write_text("".join(",".join(str(numpy.longdouble(c)) for c in r) + "\n"
                                            for r in p64))
    again = run("--points", str(scratch / "p8.csv"))
    check(again.stdout == result.stdout, "float64 .npy and the CSV of its values differ")

# .npy output: structured, the CSV's fields in its order; float64 rounded, longdouble whole.
expected = csv_values(table)
names = ["x", "y", "z", "Bx", "By", "Bz", "B", "angle", "deviation"]
for dtype, numpy_type in (("longdouble", numpy.longdouble), (None, numpy.float64)):
    out = scratch / "t.npy"
    result = run("--from", "0.31,-0.12,-0.2", "--to", "-0.07,0.25,0.33", "--steps", "600",
                 "--output", str(out), *(["--npy-dtype", dtype] if dtype else []))
    check(result.returncode == 0, f".npy {dtype}: {result.stderr}")
    array = numpy.load(out)
    check(list(array.dtype.names) == names, f".npy {dtype}: fields {array.dtype.names}")
    check(all(array.dtype[n] == numpy_type for n in names), f".npy {dtype}: {array.dtype}")
    check(array.shape == (600,), f".npy {dtype}: shape {array.shape}")
    for column, name in enumerate(names):
        check((array[name] == expected[:, column].astype(numpy_type)).all(),
              f".npy {dtype}: column {name} differs from the CSV")
    out.unlink()

# Refusals: exit 2, a message naming the fault, nothing on stdout.
bad = {
    "empty line": (b"0,0,0\n\n0,0,1\n", r"line 2 is empty"),
    "letters": (b"x,y,z\n0,0,0\n0,a,1\n", r"line 3: 'a' is not a number"),
    "four columns": (b"0,0,0,1\n", r"line 1 '0,0,0,1' is not of the form x,y,z"),
    "two columns": (b"0,0\n", r"line 1 '0,0' is not of the form x,y,z"),
    "spaces": (b"0, 0,0\n", r"line 1: ' 0' is not a number"),
    "comment": (b"# points\n0,0,0\n", r"line 1 '# points' is not of the form"),
    "decimal comma": (b"0,0,0\n0;5,0,0\n", r"line 2: '0;5' is not a number"),
    "header later": (b"0,0,0\nx,y,z\n", r"line 2: 'x' is not a number"),
    "nothing": (b"", r"no points"),
    "header only": (b"x,y,z\r\n", r"no points"),
}
arrays = {
    "NaN": (numpy.array([[0, 0, 0], [0, numpy.nan, 0]]), r"row 1: a coordinate is not finite"),
    "infinity": (numpy.array([[numpy.inf, 0, 0]], dtype=numpy.longdouble),
                 r"row 0: a coordinate is not finite"),
    "float32": (numpy.zeros((2, 3), dtype=numpy.float32), r"holds '<f4', not float64"),
    "Fortran order": (numpy.asfortranarray(numpy.zeros((4, 3))), r"Fortran order"),
    "(N, 2)": (numpy.zeros((4, 2)), r"shape is \(4, 2\)"),
    "(3,)": (numpy.zeros(3), r"shape is \(3,\)"),
    "no rows": (numpy.zeros((0, 3)), r"no points"),
}
for name, (array, pattern) in arrays.items():
    numpy.save(scratch / "bad.npy", array)
    bad[name] = ((scratch / "bad.npy").read_bytes(), pattern)
# An x87 "unnormal": a normal exponent without the stored leading bit, 1.0 with that bit cleared.
unnormal = numpy.array([[1, 0, 0], [2, 0, 0]], dtype=numpy.longdouble)
raw = bytearray(unnormal.tobytes())
raw[7 + 48] &= 0x7F  # the top byte of row 1's x significand
numpy.save(scratch / "bad.npy", numpy.frombuffer(bytes(raw), dtype=numpy.longdouble).reshape(2, 3))
bad["unnormal longdouble"] = ((scratch / "bad.npy").read_bytes(), r"row 1: a coordinate is not finite")
whole = (scratch / "p8.npy").read_bytes()
bad["short .npy"] = (whole[:-8], r"ends after 599 of its 600 rows")
bad["bytes after the array"] = (whole + b"\0", r"bytes after the array's 600 rows")
for name, (content, pattern) in bad.items():
    result = run("--points", "-", stdin=content)
    err = result.stderr.decode()
    check(result.returncode == 2 and re.search(pattern, err) and not result.stdout
          and err.count("\n") == 1, f"{name}: exit {result.returncode}, {err!r}")
for args, pattern in (
        (["--points", "-", "--grid", "0:1:2,0:0:1,0:0:1"], r"give either --from, --to and --steps, or --grid, or --points"),
        (["--points", "-", "--steps", "3"], r"give either --from, --to and --steps, or --grid, or --points"),
        (["--points", str(scratch / "missing.csv")], r"cannot be opened"),
        (["--points", "-", "--npy-dtype", "longdouble"], r"--npy-dtype needs an --output"),
        (["--points", "-", "--npy-dtype", "float32", "--output", "t.npy"], r"npy-dtype")):
    result = run(*args, stdin=b"0,0,0\n")
    check(result.returncode == 2 and re.search(pattern, result.stderr.decode()),
          f"{args}: exit {result.returncode}, {result.stderr!r}")

# Ctrl+C in the costliest model: answered within about a second, no file left, exit 130.
for output in ("big.csv", "big.npy"):
    process = subprocess.Popen(
        [program, "field", "--merritt", "--model", "winding=64x64", "--grid",
         "-0.1:0.1:100,0:0.2:100,0:0.3:100", "--output", str(scratch / output)],
        stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
    time.sleep(1.0)
    start = time.monotonic()
    process.send_signal(signal.SIGINT)
    try:
        _, err = process.communicate(timeout=10)
    except subprocess.TimeoutExpired:
        process.kill()
        err = b"(killed)"
    seconds = time.monotonic() - start
    check(process.returncode == 130 and b"interrupted; no file written" in err,
          f"Ctrl+C, {output}: exit {process.returncode}, {err!r}")
    check(seconds <= 1.5, f"Ctrl+C, {output}: {seconds:.2f} s to stop")
    check(not os.listdir(scratch / ".") or output not in " ".join(os.listdir(scratch)),
          f"Ctrl+C, {output}: a file is left: {os.listdir(scratch)}")

left = [f for f in os.listdir(scratch) if f.startswith(("big", "t.npy", ".t", ".big"))]
check(not left, f"files left behind: {left}")
for f in scratch.iterdir():
    f.unlink()
scratch.rmdir()
for failure in failures:
    print("FAIL", failure)
print(f"field tables: {len(failures)} failures")
sys.exit(1 if failures else 0)
