#!/usr/bin/python3

# SPDX-FileCopyrightText: 2026 The Tessavar System developers
#
# SPDX-License-Identifier: MIT

"""Reads the running program's window over AT-SPI, as a screen reader does, and checks that
every control that can take the focus is named and that the fields carry their captions.

Usage: atspi_names.py <application name> <window caption>
Run with the system Python (/usr/bin/python3), which has pyatspi.
"""
import sys
import time

import pyatspi

EXPECTED = [
    ("text", "Длина отверстия a1 [LOW], м"),
    ("text", "Ширина отверстия b1 [HIGH], м"),
    ("text", "Ro [CENTER], кг/куб. м"),
    ("text", "Напряжение U, В"),
    ("text", "Ток I, А"),
    ("text", "Угол магнитной индукции с осью Z φ(x,y,z), градусов"),
    ("text", "Строка состояния"),
    ("push button", "Расчет"),
    ("push button", "Выход"),
    ("radio button", "Источник тока"),
]
FIELDS = 52


def find_window(application, caption):
    """The window once the program has put it on the bus; bounded, so a missing one fails."""
    desktop = pyatspi.Registry.getDesktop(0)
    deadline = time.monotonic() + 60
    while time.monotonic() < deadline:
        for i in range(desktop.childCount):
            app = desktop.getChildAtIndex(i)
            if app is None or app.name != application:
                continue
            for j in range(app.childCount):
                window = app.getChildAtIndex(j)
                if window is not None and window.name == caption:
                    return window
        time.sleep(0.1)
    return None


def walk(node, found):
    found.append(node)
    for i in range(node.childCount):
        child = node.getChildAtIndex(i)
        if child is not None:
            walk(child, found)


def main():
    application, caption = sys.argv[1], sys.argv[2]
    window = find_window(application, caption)
    if window is None:
        print(f"atspi: no window '{caption}' of '{application}' on the accessibility bus")
        return 1
    nodes = []
    walk(window, nodes)
    named = {(node.getRoleName(), node.name) for node in nodes}
    failures = []
    focusable = [n for n in nodes if n.getState().contains(pyatspi.STATE_FOCUSABLE)]
    for node in focusable:
        if not node.name.strip():
            failures.append(f"a focusable {node.getRoleName()} has no name")
    fields = [n for n in nodes if n.getRole() == pyatspi.ROLE_TEXT]
    if len(fields) != FIELDS:
        failures.append(f"{len(fields)} text fields, not {FIELDS}")
    names = [n.name for n in fields]
    for name in sorted({n for n in names if names.count(n) > 1}):
        failures.append(f"several fields are named '{name}'")
    for role, name in EXPECTED:
        if (role, name) not in named:
            failures.append(f"no {role} named '{name}'")
    for failure in failures:
        print("atspi:", failure)
    print(f"atspi: {len(nodes)} objects, {len(focusable)} focusable, {len(fields)} text fields")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
