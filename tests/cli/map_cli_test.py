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
import errno
import locale
import os
import pathlib
import resource
import signal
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


def run(*args, timeout=60, **options):
    return subprocess.run([calc, "map", *args], capture_output=True, text=True, timeout=timeout,
                          **options)


def check(condition, what):
    if not condition:
        failures.append(what)


def system_words(code):
    """The C library's text for an errno, in C and in the messages locale of the environment: the
    program may tell a system error in the user's language (Qt sets the locale for the map)."""
    words = {os.strerror(code)}
    previous = locale.setlocale(locale.LC_MESSAGES)
    try:
        locale.setlocale(locale.LC_MESSAGES, "")
        words.add(os.strerror(code))
    except locale.Error:
        pass
    finally:
        locale.setlocale(locale.LC_MESSAGES, previous)
    return words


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

# Hostile values: each ends at once (a degenerate extent once ran out of memory in the ticks)
# with exit 2, one line that names the value, and no file. Run under the sanitizer build too.
TOLERANCES = [f"--tolerance={t}E-3" for t in range(1, 10)]
REFUSED = [
    ("ulps apart", ["--extent", "0:1,1:1.0000000000000003"],
     "--extent '0:1,1:1.0000000000000003': the vertical range is too narrow"),
    ("beyond double", ["--extent", "0:1e-4000,0:1e-4000"],
     "the horizontal range is too narrow"),
    ("huge", ["--extent", "-1e4000:1e4000,0:1"], "the horizontal range lies beyond ±1E6 m"),
    ("nanometre", ["--extent", "0:1e-10,0:1"], "the horizontal range is too narrow"),
    ("at huge", ["--at", "1e4932"], "--at '1e4932' lies beyond ±1E6 m"),
    ("at far", ["--at", "-2e6"], "--at '-2e6' lies beyond ±1E6 m"),
    ("tolerance beyond double", ["--tolerance", "1e-4000"],
     "--tolerance '1e-4000' is finer than 1E-17"),
    ("tolerance in the noise", ["--tolerance", "9e-18"], "--tolerance '9e-18' is finer than 1E-17"),
    ("nine tolerances", TOLERANCES, "--tolerance is given 9 times; a map draws at most 8"),
    ("thousands of tolerances", ["--tolerance=1E-3"] * 6000, "is given 6000 times"),
    ("resolution", ["--resolution", "2049"], "--resolution '2049' is more than 2048 points"),
    ("jpeg", ["--output-name", "m.jpg"], "--output 'OUT' names no .png or .svg picture"),
]
with tempfile.TemporaryDirectory() as folder:
    folder = pathlib.Path(folder)
    for name, args, message in REFUSED:
        out = folder / "m.png"
        if args[0] == "--output-name":
            out = folder / args[1]
            args = []
        message = message.replace("OUT", str(out))
        try:
            small = [] if "--resolution" in args else ["--resolution", "32"]
            r = run("--plane", "xz", *small, *args, "--output", str(out), timeout=10)
        except subprocess.TimeoutExpired:
            failures.append(f"{name}: still running after 10 s")
            continue
        lines = r.stderr.splitlines()
        check(r.returncode == 2 and len(lines) == 1 and message in r.stderr,
              f"{name}: {r.returncode} {r.stderr[:300]!r}")
        left = list(folder.iterdir())
        check(not left, f"{name}: files left: {[p.name for p in left]}")
        for p in left:
            p.unlink()

    # Drawn: the extension in any case, the bounds themselves, eight contours; the plane's offset
    # as given in the subtitle.
    for name, args, picture in [
        ("upper case", [], "M.PNG"),
        ("mixed case", [], "m.Svg"),
        ("eight tolerances", TOLERANCES[:8], "eight.png"),
        ("finest tolerance", ["--tolerance", "1E-17"], "finest.png"),
        ("narrowest", ["--extent", "0:1e-9,-1e-9:0"], "narrow.png"),
        ("widest", ["--extent", "-1e6:1e6,-1e6:1e6", "--at", "1e6"], "wide.png"),
    ]:
        out = folder / picture
        r = run("--plane", "xz", "--resolution", "32", *args, "--output", str(out), timeout=20)
        check(r.returncode == 0 and out.exists(), f"{name}: {r.returncode} {r.stderr!r}")
        if out.exists() and out.suffix.lower() == ".png":
            check(png_size(out) is not None, f"{name}: no PNG")
    svg = folder / "at.svg"
    r = run("--plane", "xz", "--at", "-0.05", "--resolution", "32", "--output", str(svg))
    texts = "".join(t.text or "" for t in ET.parse(svg).iter("{http://www.w3.org/2000/svg}text")) \
        if r.returncode == 0 else ""
    check("y = −0.05 м" in texts, f"subtitle: {r.returncode} {texts!r}")

    # A write that fails (here a file size limit, as a full disk would) is told in the system's
    # words, not as "Unknown error", and leaves nothing.
    def small_files():
        resource.setrlimit(resource.RLIMIT_FSIZE, (4096, 4096))
        signal.signal(signal.SIGXFSZ, signal.SIG_IGN)
    for picture in ["full.svg", "full.png"]:
        out = folder / "limited" / picture
        out.parent.mkdir(exist_ok=True)
        r = run("--plane", "xz", "--resolution", "32", "--output", str(out),
                preexec_fn=small_files)
        check(r.returncode != 0 and any(w in r.stderr for w in system_words(errno.EFBIG))
              and str(out) in r.stderr
              and not any(out.parent.iterdir()), f"{picture}: {r.returncode} {r.stderr!r}")

for failure in failures:
    print("FAIL:", failure)
print(f"{len(failures)} failures")
sys.exit(1 if failures else 0)
