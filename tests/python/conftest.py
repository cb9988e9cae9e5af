# SPDX-FileCopyrightText: 2026 The Tessavar System developers
#
# SPDX-License-Identifier: MIT

"""Shared fixtures of the package's tests: the source tree's committed references and
tessavar-calc, whose path CTest passes in TESSAVAR_CALC (the tests that need it are skipped
without it)."""
import json
import os
import pathlib
import re
import signal
import subprocess
import sys
import time

import pytest

TESTS = pathlib.Path(__file__).resolve().parent.parent


@pytest.fixture(scope="session")
def calc():
    program = os.environ.get("TESSAVAR_CALC")
    if not program:
        pytest.skip("TESSAVAR_CALC is not set")

    def run(*args, check=True):
        result = subprocess.run([program, *args], capture_output=True, text=True, timeout=120)
        if check and result.returncode != 0:
            raise AssertionError(f"tessavar-calc {args}: {result.returncode} {result.stderr}")
        return result
    return run


@pytest.fixture(scope="session")
def field_reference():
    """The unequal coils of tests/cli/reference_values.json: mpmath field on a grid, brute-force
    uniform regions (tests/analysis/reference_values.py)."""
    return json.loads((TESTS / "cli" / "reference_values.json").read_text(encoding="utf-8"))


def header_text(relative):
    return (TESTS / relative).read_text(encoding="utf-8")


def header_constant(relative, name):
    """A named long double constant of a committed reference header."""
    match = re.search(re.escape(name) + r"\s*=\s*([-0-9.e]+)L;", header_text(relative))
    return float(match.group(1))


def assert_ctrl_c_interrupts(script):
    """Runs `script` in a child Python, which prints 'computing' before its long call, sends it
    SIGINT half a second later and expects it to end by a KeyboardInterrupt before 'finished'."""
    child = subprocess.Popen([sys.executable, "-c", script], stdout=subprocess.PIPE,
                             stderr=subprocess.PIPE, text=True)
    assert child.stdout.readline() == "computing\n"
    time.sleep(0.5)
    child.send_signal(signal.SIGINT)
    out, err = child.communicate(timeout=60)
    assert "finished" not in out
    assert err.rstrip().endswith("KeyboardInterrupt") and child.returncode == -signal.SIGINT
