#!/usr/bin/env python3

# SPDX-FileCopyrightText: 2026 The Tessavar System developers
#
# SPDX-License-Identifier: MIT

"""The options' values of option_rules.json on the command line: a value the table takes ends
in anything but a usage error (exit 2), a value it refuses ends in exit 2 with the table's
message after the option's name. The package's tests read the same table
(tests/python/test_option_rules.py), so the program and the package take and refuse alike.

Usage: option_rules_test.py <tessavar-calc> <option_rules.json>
"""

import json
import re
import subprocess
import sys
import tempfile

CALC = sys.argv[1]
TABLE = json.loads(open(sys.argv[2], encoding="utf-8").read())
USAGE = re.compile(r"tessavar-calc (\w+): (.*); see 'tessavar-calc \1 --help'\n")

failures = []
checked = 0
scratch = tempfile.TemporaryDirectory()
for case in TABLE["cases"]:
    if case["cli"] is None:
        continue
    template = TABLE["options"][case["option"]]["cli"]
    args = [a.replace("{}", case["cli"]).replace("{tmp}", scratch.name) for a in template]
    result = subprocess.run([CALC, *args], capture_output=True, text=True, timeout=60)
    checked += 1
    usage = USAGE.fullmatch(result.stderr)
    refused = case["refused"]
    if isinstance(refused, dict):
        refused = refused["cli"]
    if refused is None:
        if result.returncode == 2:
            failures.append(f"{args}: refused: {result.stderr.strip()}")
    elif result.returncode != 2 or not usage or not usage.group(2).endswith(refused):
        failures.append(f"{args}: exit {result.returncode}, {result.stderr.strip()!r}; wanted a "
                        f"usage error ending in {refused!r}")

for failure in failures:
    print("FAIL", failure)
print(f"option rules on the command line: {checked} cases, {len(failures)} failures")
sys.exit(1 if failures or checked == 0 else 0)
