# SPDX-FileCopyrightText: 2026 The Tessavar System developers
#
# SPDX-License-Identifier: MIT

"""Shared fixtures of the package's tests: the source tree's committed references and
tessavar-calc, whose path CTest passes in TESSAVAR_CALC. The tests that compare with it are
skipped, saying why in the summary, when no program is named (a build without it, or pytest run
by hand), and fail when the named program is missing (configured but not built)."""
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


@pytest.hookimpl(tryfirst=True)
def pytest_configure(config):
    # Every skip says why in the test summary, whatever the command line asked for.
    if "s" not in config.option.reportchars and "a" not in config.option.reportchars:
        config.option.reportchars += "s"


@pytest.fixture(scope="session")
def calc():
    program = os.environ.get("TESSAVAR_CALC")
    if not program:
        pytest.skip("no tessavar-calc to compare with: the build has none (TESSAVAR_BUILD_CLI "
                    "is OFF) or TESSAVAR_CALC does not name it")
    if not os.access(program, os.X_OK):
        pytest.fail(f"tessavar-calc is configured as {program}, which is missing: build it "
                    "(cmake --build build) before the tests", pytrace=False)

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


# How soon a call must end after Ctrl+C: the package answers within about 0.05 s and one
# evaluation of the field (a few ms in the finest model); the rest is room for a busy machine
# of 2 CPUs.
STOP_BOUND = 0.5


def assert_ctrl_c_interrupts(script):
    """Runs `script` in a child Python, which prints 'computing' before its long call, sends it
    SIGINT 0.3 s later and expects it to end by a KeyboardInterrupt before 'finished', within
    STOP_BOUND of the signal. Returns the time it took to stop, s."""
    child = subprocess.Popen([sys.executable, "-c", script], stdout=subprocess.PIPE,
                             stderr=subprocess.PIPE, text=True)
    try:
        assert child.stdout.readline() == "computing\n"
        time.sleep(0.3)
        assert child.poll() is None, "the call ended before the signal: make it longer"
        sent = time.monotonic()
        child.send_signal(signal.SIGINT)
        out, err = child.communicate(timeout=120)
        stopped = time.monotonic() - sent
    finally:
        child.kill()
        child.wait()
    assert "finished" not in out
    assert err.rstrip().endswith("KeyboardInterrupt") and child.returncode == -signal.SIGINT
    assert stopped < STOP_BOUND, f"stopped {stopped:.2f} s after Ctrl+C"
    return stopped
