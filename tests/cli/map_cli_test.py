#!/usr/bin/env python3

# SPDX-FileCopyrightText: 2026 The Tessavar System developers
#
# SPDX-License-Identifier: MIT

"""tessavar-calc map as a user runs it: map_cli_test.py <tessavar-calc>.

The pictures themselves (colours, contours, sections) are checked by map_picture_tests; this
checks what the subcommand adds: each plane, extent and model reaches a picture of the right
kind, the model is named in it, a design without field or a folder that cannot be written ends
with its exit code and a message, and no file (not even a temporary one) is left behind.
"""
import pathlib
import struct
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ET

calc = sys.argv[1]
failures = []
# Unequal coils (a2 != b2, the outer coils wider than the central one), so that the xz and yz
# planes cut different sections.
DESIGN = ["ea2LOW=1.05", "eb2LOW=1.2", "ea2HIGH=1.05", "eb2HIGH=1.2", "ezLOW=-0.5", "ezHIGH=0.5"]


def run(*args):
    return subprocess.run([calc, "map", *args], capture_output=True, text=True, timeout=60)


def check(condition, what):
    if not condition:
        failures.append(what)


def png_size(path):
    data = path.read_bytes()[:24]
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        return None
    return struct.unpack(">II", data[16:24])


with tempfile.TemporaryDirectory() as folder:
    folder = pathlib.Path(folder)

    png = folder / "xz.png"
    r = run("--plane", "xz", "--output", str(png), *DESIGN)
    check(r.returncode == 0 and not r.stdout, f"xz png: {r.returncode} {r.stderr!r}")
    size = png_size(png) if png.exists() else None
    check(size is not None and size[0] > 300 and size[1] > 300, f"xz png: not a picture: {size}")

    svg = folder / "yz.svg"
    r = run("--plane", "yz", "--model", "winding=2x2", "--output", str(svg), *DESIGN)
    check(r.returncode == 0, f"yz svg: {r.returncode} {r.stderr!r}")
    try:
        texts = "".join(t.text or "" for t in ET.parse(svg).iter("{http://www.w3.org/2000/svg}text"))
        check("winding=2x2" in texts, f"yz svg names no model: {texts!r}")
    except (ET.ParseError, FileNotFoundError) as e:
        failures.append(f"yz svg: {e}")

    small = folder / "xy.png"
    r = run("--plane", "xy", "--at", "0.05", "--extent", "-0.5:0.5,-0.4:0.4", "--resolution",
            "64", "--output", str(small), *DESIGN)
    check(r.returncode == 0 and png_size(small) is not None, f"xy png: {r.returncode} {r.stderr!r}")

    # Only the three pictures: no temporary file is left beside them.
    left = sorted(p.name for p in folder.iterdir())
    check(left == ["xy.png", "xz.png", "yz.svg"], f"files left: {left}")

    # No current: no field at the centre to compare with, a refused design.
    none = folder / "none.png"
    r = run("--plane", "xz", "--output", str(none), "eSource1=0")
    check(r.returncode == 1 and "no field at the centre" in r.stderr and not none.exists(),
          f"no current: {r.returncode} {r.stderr!r}")

    # A folder that does not exist: the message names the path, nothing is written.
    missing = folder / "no such folder" / "m.png"
    r = run("--plane", "xz", "--output", str(missing))
    check(r.returncode == 2 and str(missing) in r.stderr and not missing.parent.exists(),
          f"unwritable: {r.returncode} {r.stderr!r}")

for failure in failures:
    print("FAIL:", failure)
print(f"{len(failures)} failures")
sys.exit(1 if failures else 0)
