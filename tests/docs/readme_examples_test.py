#!/usr/bin/env python3

# SPDX-FileCopyrightText: 2026 The Tessavar System developers
#
# SPDX-License-Identifier: MIT

"""The README's examples, run as a reader runs them, against what the README shows.

A ```console block holds shell commands after "$ " and, below each, what it prints (stdout and
stderr as a terminal shows them, in the order written); a line "…" stands for lines left out. A
command with nothing below it prints nothing. The commands share one scratch folder (with a docs/
folder for the pictures), so a file written by one is read by the next, as in a reader's own
folder; tessavar-calc is the one built. A command shown twice runs once (every one is
deterministic, and the costliest, an optimisation, is shown twice). A ```pycon block is a Python session, run by doctest with the
package built (a traceback's middle is "...").

Usage: readme_examples_test.py README.md shell <folder of tessavar-calc>
       readme_examples_test.py README.md python <folder of the package>
"""

import doctest
import os
import re
import shutil
import subprocess
import sys
import tempfile

README, KIND, WHERE = sys.argv[1], sys.argv[2], sys.argv[3]
if not WHERE:
    print("skipped: the %s examples need the package, and it is not built "
          "(TESSAVAR_BUILD_PYTHON is OFF)" % KIND)
    sys.exit(77)
WHERE = os.path.abspath(WHERE)
ELIDED = "…"

failures = []


def blocks(language):
    """(first line number, lines) of every fenced block of `language`."""
    found, current, start = [], None, 0
    with open(README, encoding="utf-8") as f:
        for number, line in enumerate(f, 1):
            line = line.rstrip("\n")
            if current is None and line == "```" + language:
                current, start = [], number + 1
            elif current is not None and line == "```":
                found.append((start, current))
                current = None
            elif current is not None:
                current.append(line)
    return found


def matches(shown, printed):
    """Whether the printed lines are the shown ones, each "…" standing for any number of lines."""
    pattern = "".join("(?:.*\n)*?" if line == ELIDED else re.escape(line) + "\n" for line in shown)
    return re.fullmatch(pattern, "".join(line + "\n" for line in printed)) is not None


def shell_examples():
    # tessavar-calc as built; python3 the interpreter this runs under, which has numpy.
    path = os.pathsep.join([WHERE, os.path.dirname(sys.executable), os.environ["PATH"]])
    environment = dict(os.environ, PATH=path)
    count = 0
    printed_by = {}
    folder = tempfile.mkdtemp()
    os.mkdir(os.path.join(folder, "docs"))
    try:
        for start, lines in blocks("console"):
            commands = []
            for offset, line in enumerate(lines):
                if line.startswith("$ "):
                    commands.append((start + offset, line[2:], []))
                elif commands:
                    commands[-1][2].append(line)
            for number, command, shown in commands:
                count += 1
                # The same command with another comment after it ("   # ...") is the same.
                key = re.sub(r"\s{2,}#[^'\"]*$", "", command)
                if key not in printed_by:
                    result = subprocess.run(["bash", "-c", command], cwd=folder,
                                            env=environment, stdout=subprocess.PIPE,
                                            stderr=subprocess.STDOUT, timeout=300)
                    printed_by[key] = (result.returncode,
                                           result.stdout.decode("utf-8", "replace").splitlines())
                code, printed = printed_by[key]
                if matches(shown, printed):
                    print("ok   README line %d: %s" % (number, command))
                else:
                    failures.append(number)
                    print("FAIL README line %d: %s\n  shown:\n%s\n  printed (exit %d):\n%s"
                          % (number, command, "\n".join("    " + s for s in shown), code,
                             "\n".join("    " + p for p in printed)))
    finally:
        shutil.rmtree(folder)
    return count


def python_examples():
    sys.path.insert(0, WHERE)
    parser = doctest.DocTestParser()
    runner = doctest.DocTestRunner(optionflags=doctest.ELLIPSIS)
    count = 0
    for start, lines in blocks("pycon"):
        folder = tempfile.mkdtemp()
        os.mkdir(os.path.join(folder, "docs"))
        here = os.getcwd()
        os.chdir(folder)
        try:
            test = parser.get_doctest("\n".join(lines) + "\n", {}, "README line %d" % start,
                                      README, start - 1)
            count += len(test.examples)
            result = runner.run(test)
            if result.failed:
                failures.append(start)
        finally:
            os.chdir(here)
            shutil.rmtree(folder)
    return count


count = shell_examples() if KIND == "shell" else python_examples()
# A README whose examples moved to another fence would pass with nothing run.
if count == 0:
    failures.append("no example found")
print("README %s examples: %d run, %d failures" % (KIND, count, len(failures)))
sys.exit(1 if failures else 0)
