#!/usr/bin/env python3

# SPDX-FileCopyrightText: 2026 The Tessavar System developers
#
# SPDX-License-Identifier: MIT

"""Times the start-up programs side by side: process start to first painted frame, whole process
wall time and peak resident memory, several alternating runs each, medians.

Each program prints "first_frame_ns <CLOCK_MONOTONIC ns>" when its event loop has returned from
the first paint of its window; this runner takes the monotonic clock just before it starts the
process and again when wait4() has reaped it, and reads the peak resident set from wait4's rusage.
"""
import argparse
import os
import statistics
import sys
import time

TARGET_RATIO = 1.15


def run_once(path, env):
    read_end, write_end = os.pipe()
    actions = [
        (os.POSIX_SPAWN_DUP2, write_end, 1),
        (os.POSIX_SPAWN_OPEN, 2, os.devnull, os.O_WRONLY, 0),
        (os.POSIX_SPAWN_CLOSE, read_end),
    ]
    start = time.monotonic_ns()
    pid = os.posix_spawn(path, [path], env, file_actions=actions)
    os.close(write_end)
    _, status, usage = os.wait4(pid, 0)
    end = time.monotonic_ns()
    with os.fdopen(read_end, "rb") as pipe:
        output = pipe.read().decode(errors="replace")
    if not os.WIFEXITED(status) or os.WEXITSTATUS(status) != 0:
        raise RuntimeError(f"{path} failed with status {status:#x}")
    frame = None
    for line in output.splitlines():
        if line.startswith("first_frame_ns "):
            frame = int(line.split()[1])
    if frame is None:
        raise RuntimeError(f"{path} painted no frame")
    return {
        "frame_ms": (frame - start) / 1e6,
        "wall_ms": (end - start) / 1e6,
        "rss_mib": usage.ru_maxrss / 1024,  # ru_maxrss is in KiB on Linux
    }


def quartiles(values):
    q = statistics.quantiles(values, n=4, method="inclusive")
    return q[0], q[2]


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--runs", type=int, default=15, help="measured runs of each program")
    parser.add_argument("--warmup", type=int, default=2, help="unmeasured rounds first")
    parser.add_argument("--label", default="", help="title of this set of figures")
    parser.add_argument("programs", nargs=3, metavar="PROGRAM",
                        help="(a) one label, (b) plain controls, (c) our window")
    args = parser.parse_args()

    env = dict(os.environ)
    names = ["(a) one label", "(b) plain controls", "(c) Tessavar window"]
    figures = [[] for _ in args.programs]
    for round_ in range(args.warmup + args.runs):
        for i, path in enumerate(args.programs):
            result = run_once(path, env)
            if round_ >= args.warmup:
                figures[i].append(result)

    keys = [("frame_ms", "first frame", "ms"), ("wall_ms", "process wall", "ms"),
            ("rss_mib", "peak RSS", "MiB")]
    medians = [{k: statistics.median(r[k] for r in runs) for k, _, _ in keys} for runs in figures]

    print(f"\n{args.label}: medians of {args.runs} alternating runs (interquartile range)")
    print(f"{'':22}" + "".join(f"{title + ' ' + unit:>26}" for _, title, unit in keys))
    for name, runs, med in zip(names, figures, medians):
        cells = []
        for k, _, _ in keys:
            low, high = quartiles([r[k] for r in runs])
            cells.append(f"{med[k]:8.2f} ({low:6.2f}-{high:6.2f})")
        print(f"{name:22}" + "".join(f"{c:>26}" for c in cells))
    met = True
    for label, base in (("(c)/(b)", 1), ("(c)/(a)", 0)):
        ratios = [medians[2][k] / medians[base][k] for k, _, _ in keys]
        line = f"{label:22}" + "".join(f"{r:>26.3f}" for r in ratios)
        if base == 1:
            ok = [r <= TARGET_RATIO for r in ratios]
            met = all(ok)
            line += f"   target <= {TARGET_RATIO}: " + ", ".join(
                f"{title} {'met' if o else 'NOT MET'}" for (_, title, _), o in zip(keys, ok))
        print(line)
    return 0 if met else 3


if __name__ == "__main__":
    sys.exit(main())
