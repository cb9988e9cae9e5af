# SPDX-FileCopyrightText: 2026 The Tessavar System developers
#
# SPDX-License-Identifier: MIT

"""The tests that compare with tessavar-calc, run without it: skipped with the reason in the
summary when no program is named, failed when the named program is missing."""
import os
import pathlib
import shutil
import subprocess
import sys

import pytest

HERE = pathlib.Path(__file__).resolve().parent


def run_pytest(folder, program):
    """pytest on a test that needs tessavar-calc, beside this folder's conftest, with
    TESSAVAR_CALC set to `program` (None: not set); its exit status and output."""
    shutil.copy(HERE / "conftest.py", folder / "conftest.py")
    (folder / "test_needs_the_program.py").write_text(
        "def test_the_version(calc):\n"
        "    assert calc('--version').stdout\n", encoding="utf-8")
    env = {k: v for k, v in os.environ.items() if k != "TESSAVAR_CALC"}
    if program is not None:
        env["TESSAVAR_CALC"] = program
    result = subprocess.run([sys.executable, "-m", "pytest", "-q", "-p", "no:cacheprovider",
                             str(folder)], capture_output=True, text=True, env=env, cwd=folder,
                            timeout=120)
    return result.returncode, result.stdout


def test_without_the_program_each_skip_says_why_in_the_summary(tmp_path):
    status, out = run_pytest(tmp_path, None)
    assert status == 0, out
    summary = out[out.index("short test summary info"):]
    assert "SKIPPED [1] " in summary and "no tessavar-calc to compare with" in summary, out


@pytest.mark.parametrize("program", ["", "/nonexistent/tessavar-calc"], ids=["empty", "missing"])
def test_a_named_program_that_is_missing_fails(tmp_path, program):
    status, out = run_pytest(tmp_path, program)
    if not program:  # CMake names none when the program is not configured: a skip
        assert status == 0 and "no tessavar-calc to compare with" in out, out
        return
    assert status == 1, out
    assert f"tessavar-calc is configured as {program}, which is missing" in out, out
    assert "1 error" in out, out
