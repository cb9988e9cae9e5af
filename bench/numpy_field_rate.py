#!/usr/bin/python3

# SPDX-FileCopyrightText: 2026 The Tessavar System developers
#
# SPDX-License-Identifier: MIT

"""The rate of a vectorised float64 numpy evaluation of the closed form on one core: the field of
the three square loops of the Merritt layout at random points, as a user would write it
(tests/analysis/numpy_field.py). Prints "numpy points/s: <rate>"."""
import pathlib
import sys
import time

import numpy as np

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parents[1] / "tests" / "analysis"))
import numpy_field  # noqa: E402

LOOPS = [(1.0, 1.0, -0.4106, 1.95), (1.0, 1.0, 0.0, 1.0), (1.0, 1.0, 0.4106, 1.95)]
points = np.random.default_rng(20).uniform(-0.3, 0.3, size=(1_000_000, 3))
best = float("inf")
for _ in range(3):
    start = time.perf_counter()
    numpy_field.field(LOOPS, points)
    best = min(best, time.perf_counter() - start)
print(f"numpy points/s: {len(points) / best:.0f}")
