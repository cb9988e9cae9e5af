#!/usr/bin/python3

# SPDX-FileCopyrightText: 2026 The Tessavar System developers
#
# SPDX-License-Identifier: MIT

"""Finds the running program's window over AT-SPI and presses its Exit button, as a user of a
screen reader would: on Wayland nothing outside the compositor can click into a window.

Usage: press_exit.py <application name> <window caption> <button name>
Run with the system Python (/usr/bin/python3), which has pyatspi.
"""
import sys
import time

import pyatspi


def find_button(application, caption, button):
    desktop = pyatspi.Registry.getDesktop(0)
    for _ in range(150):
        for i in range(desktop.childCount):
            app = desktop.getChildAtIndex(i)
            if app is None or app.name != application:
                continue
            for j in range(app.childCount):
                window = app.getChildAtIndex(j)
                if window is None or window.name != caption:
                    continue
                found = pyatspi.findDescendant(
                    window, lambda node: node.getRoleName() == "push button" and node.name == button)
                if found is not None:
                    return found
        time.sleep(0.1)
    return None


def main():
    application, caption, button = sys.argv[1:4]
    found = find_button(application, caption, button)
    if found is None:
        print(f"wayland: no button '{button}' in window '{caption}' of '{application}'")
        return 1
    found.queryAction().doAction(0)
    print(f"wayland: pressed '{button}' over AT-SPI")
    return 0


if __name__ == "__main__":
    sys.exit(main())
