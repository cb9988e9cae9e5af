#!/usr/bin/python3

# SPDX-FileCopyrightText: 2026 The Tessavar System developers
#
# SPDX-License-Identifier: MIT

"""The Python package's field against the C++ library and numpy, per call, in memory, and how
fast Ctrl+C ends a long call. Figures only; nothing here is a test.

python_field_bench.py BUILD_DIR: the package from BUILD_DIR/python, the C++ rate from
BUILD_DIR/bench/tessavar_points_field_rate, numpy's from tests/analysis/numpy_field.py.
"""
import os
import pathlib
import signal
import subprocess
import sys
import tempfile
import time

import numpy

build = pathlib.Path(sys.argv[1]).resolve()
root = pathlib.Path(__file__).resolve().parents[1]
sys.path.insert(0, str(build / "python"))
sys.path.insert(0, str(root / "tests" / "analysis"))
import numpy_field  # noqa: E402
import tessavar  # noqa: E402

N = 1_000_000
CORES = len(os.sched_getaffinity(0))
design = tessavar.Design()
points = numpy.random.default_rng(26).uniform(-0.3, 0.3, size=(N, 3))


def best(call, repeats=5):
    times = []
    for _ in range(repeats):
        start = time.perf_counter()
        call()
        times.append(time.perf_counter() - start)
    return min(times)


def cpp_seconds(threads):
    with tempfile.NamedTemporaryFile(suffix=".f64") as file:
        points.tofile(file.name)
        out = subprocess.run([str(build / "bench" / "tessavar_points_field_rate"), file.name,
                              str(threads), "5"], capture_output=True, text=True, check=True)
    return float(out.stdout)


print(f"Python package field, {N} points, the default design, thin-turn, float64 out")
# Rounds in turn, the best of each side: the machine's other load then falls on both alike.
for threads in sorted({1, CORES}):
    python = cpp = float("inf")
    for _ in range(4):
        python = min(python, best(lambda: design.field(points, threads=threads)))
        cpp = min(cpp, cpp_seconds(threads))
    print(f"  {threads:2d} thread(s): Python {N / python / 1e6:6.2f} M points/s, C++ library "
          f"{N / cpp / 1e6:6.2f} M points/s, Python / C++ time {python / cpp:.3f}")

# numpy's float64 closed form of the window's three mean turns (am = bm = 1, N of each coil).
values = design.calculate().values
loops = [(1.0, 1.0, z, float(values[f"eN{coil}"] * values["eSource2"]))
         for z, coil in ((-1.0, "LOW"), (0.0, "CENTER"), (1.0, "HIGH"))]
numpy_time = best(lambda: numpy_field.field(loops, points), repeats=3)
one = best(lambda: design.field(points, threads=1))
print(f"  one thread against numpy's float64 closed form: numpy {N / numpy_time / 1e6:.2f} M "
      f"points/s, the package {one and numpy_time / one:.2f} times as fast")

calls = 100_000
point = [0.1, -0.05, 0.2]
design.field(point)
start = time.perf_counter()
for _ in range(calls):
    design.field(point)
print(f"  one point per call: {(time.perf_counter() - start) / calls * 1e6:.2f} us a call")

# Peak memory of 10^7 points, in a fresh process: the rise of its resident high-water mark
# (VmHWM, which starts afresh at exec, unlike ru_maxrss) over the moment before the points were
# made, against the input and output arrays' bytes.
memory = subprocess.run([sys.executable, "-c", f"""
import sys, numpy
sys.path.insert(0, {str(build / 'python')!r})
import tessavar
def peak():
    status = open("/proc/self/status").read()
    return int(status.split("VmHWM:")[1].split()[0]) * 1024
d = tessavar.Design(); d.field([0, 0, 0])
base = peak()
p = numpy.empty((10_000_000, 3)); p[:] = 0.1
b = d.field(p)
print((peak() - base) / (p.nbytes + b.nbytes))
"""], capture_output=True, text=True, check=True)
print(f"  peak memory for 10^7 points: {float(memory.stdout):.3f} times the input and output "
      "arrays")

# Ctrl+C: SIGINT one second into a call on 10^8 points, timed to the process's end.
child = subprocess.Popen([sys.executable, "-c", f"""
import sys, numpy
sys.path.insert(0, {str(build / 'python')!r})
import tessavar
d = tessavar.Design(); p = numpy.full((100_000_000, 3), 0.1)
print("go", flush=True)
d.field(p)
print("finished", flush=True)
"""], stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)
child.stdout.readline()
time.sleep(1)
sent = time.perf_counter()
child.send_signal(signal.SIGINT)
out, err = child.communicate()
ended = time.perf_counter()
interrupted = "KeyboardInterrupt" in err and "finished" not in out
print(f"  Ctrl+C one second into 10^8 points: "
      f"{'KeyboardInterrupt' if interrupted else 'NOT interrupted'} after "
      f"{(ended - sent) * 1e3:.0f} ms")
