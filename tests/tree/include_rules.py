#!/usr/bin/env python3

# SPDX-FileCopyrightText: 2026 The Tessavar System developers
#
# SPDX-License-Identifier: MIT

"""Checks the include graph of the source tree: include_rules.py <source dir>.

- Each library includes only itself and the libraries below it:
  calc/ and text/ nothing else, commands/ and analysis/ calc/ and text/, commands/options/
  analysis/, commands/ and below, ui/ commands/ and below, cli/ and python/ commands/options/
  and below.
- No file outside ui/, cli/, their tests, the benchmarks and the icon tools includes Qt.
- A library's detail/ headers, in any of its folders (the evaluation machinery behind its
  public headers), are included only by that library itself, the tests and the fuzz targets.
- A project header of a library is included by its path from the source root
  ("calc/field.h", "text/detail/utf8_char.h"), so every include shows the layer it reaches.
- No two files include each other, directly or through others; a header and its source file
  count as one (so application.cpp including the window while the window's source includes
  application.h is a circle).
Prints every breach and exits 1 if there is one.
"""
import pathlib
import re
import sys

root = pathlib.Path(sys.argv[1]).resolve()
SOURCES = ("calc", "text", "commands", "analysis", "ui", "cli", "python", "tests", "bench",
           "fuzz", "packaging")
ALLOWED = {
    "calc": {"calc"},
    "text": {"text"},
    "commands": {"commands", "calc", "text"},
    "analysis": {"analysis", "calc", "text"},
    "commands/options": {"commands/options", "analysis", "commands", "calc", "text"},
    "ui": {"ui", "commands", "calc", "text"},
    "cli": {"cli", "commands/options", "analysis", "commands", "calc", "text"},
    "python": {"python", "commands/options", "analysis", "commands", "calc", "text"},
}


def layer(parts):
    """The library a file under the source root belongs to: its top folder, but the options'
    folder is a library of its own, above the analyses."""
    if tuple(parts[:2]) == ("commands", "options"):
        return "commands/options"
    return parts[0]
QT_ALLOWED = ("ui/", "cli/", "tests/window/", "tests/install/", "tests/cli/", "bench/",
              "packaging/")
INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]', re.M)

files = sorted(p for d in SOURCES for p in (root / d).rglob("*")
               if p.suffix in (".h", ".cpp") and "build" not in p.relative_to(root).parts[:1])
file_set = set(files)
by_name = {}
for f in files:
    by_name.setdefault(f.name, []).append(f)


def resolve(including, name):
    """The tracked file an include names: from the source root, beside the includer, then
    anywhere by its path tail."""
    for candidate in ((root / name).resolve(), (including.parent / name).resolve()):
        if candidate in file_set:
            return candidate
    matches = [f for f in by_name.get(pathlib.Path(name).name, []) if str(f).endswith("/" + name)]
    return matches[0] if len(matches) == 1 else None


breaches = []
graph = {}
for f in files:
    rel = f.relative_to(root).as_posix()
    edges = []
    for kind, name in INCLUDE.findall(f.read_text(encoding="utf-8")):
        if kind == "<":
            if re.match(r"Q[A-Za-z]*(/|$)", name) and not rel.startswith(QT_ALLOWED):
                breaches.append(f"{rel} includes Qt <{name}>")
            continue
        target = resolve(f, name)
        if target is None:
            continue  # generated (moc, configured headers)
        edges.append(target.with_suffix(""))
        top = layer(rel.split("/"))
        target_top = layer(target.relative_to(root).parts)
        if target_top in ALLOWED and name != target.relative_to(root).as_posix():
            breaches.append(f'{rel} includes "{name}": write it as "{target.relative_to(root).as_posix()}"')
        target_parts = target.relative_to(root).parts
        if ("detail" in target_parts[1:-1]
                and top not in (target_top, "tests", "fuzz")):
            breaches.append(f"{rel} includes {target.relative_to(root)}: a detail of {target_top}/")
        if top in ALLOWED and target_top not in ALLOWED[top]:
            breaches.append(f"{rel} includes {target.relative_to(root)}: an arrow back up")
    graph.setdefault(f.with_suffix(""), []).extend(e for e in edges if e != f.with_suffix(""))

# Cycles: a depth-first search that meets a file still on its path.
state = {}


def visit(node, path):
    state[node] = "open"
    for nxt in graph.get(node, []):
        if state.get(nxt) == "open":
            cycle = path[path.index(nxt):] + [nxt]
            breaches.append("include cycle: " + " -> ".join(str(p.relative_to(root)) for p in cycle))
        elif nxt not in state:
            visit(nxt, path + [nxt])
    state[node] = "done"


for node in graph:
    if node not in state:
        visit(node, [node])

for b in breaches:
    print(b)
print(f"include rules: {len(files)} files, {len(breaches)} breaches")
sys.exit(1 if breaches else 0)
