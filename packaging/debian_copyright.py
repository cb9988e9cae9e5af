#!/usr/bin/env python3

# SPDX-FileCopyrightText: 2026 The Tessavar System developers
#
# SPDX-License-Identifier: MIT

"""Writes the Debian copyright file (machine-readable format 1.0) from the REUSE data of the
source tree, so the package states exactly what the files and .reuse/dep5 state.

Usage: debian_copyright.py <reuse spdx output> <.reuse/dep5> <LICENSES dir> <output>

The header paragraph is taken from .reuse/dep5. The files are grouped by their copyright lines
and licences as `reuse spdx` reports them; the largest group becomes "Files: *" and every other
group lists its files. Each licence used gets one stand-alone paragraph with its full text from
LICENSES/. A file without a licence or a copyright stops the script: a copyright file that left
it out would be wrong.
"""
import collections
import pathlib
import sys


def holder(statement):
    """The year and holder of a copyright statement: reuse reports a header's statement with
    its tag, and one of .reuse/dep5 without it."""
    statement = statement.strip()
    # The tags are spelt in two parts, or the REUSE tools would read them as this file's own.
    for prefix in ("SPDX-" "FileCopyrightText:", "SPDX-" "SnippetCopyrightText:"):
        if statement.startswith(prefix):
            return statement[len(prefix):].strip()
    return statement


def parse_spdx(text):
    """Returns {path: (copyright lines, licence ids)} from an SPDX 2 tag-value document."""
    files = {}
    name = None
    licences = []
    lines = iter(text.splitlines())
    for line in lines:
        tag, _, value = line.partition(": ")
        if tag == "FileName":
            name = value.removeprefix("./")
            licences = []
        elif tag == "LicenseInfoInFile" and name is not None:
            licences.append(value)
        elif tag == "FileCopyrightText" and name is not None:
            while value.startswith("<text>") and not value.endswith("</text>"):
                value += "\n" + next(lines)
            value = value.removeprefix("<text>").removesuffix("</text>")
            holders = tuple(sorted(holder(h) for h in value.splitlines() if h.strip()))
            if value == "NONE":
                holders = ()
            files[name] = (holders, tuple(sorted(set(licences) - {"NONE", "NOASSERTION"})))
            name = None
    return files


def header_paragraph(dep5_text):
    return dep5_text.split("\n\n", 1)[0].strip()


def licence_paragraph(identifier, text):
    body = [(" " + line.rstrip()) if line.strip() else " ." for line in text.strip().splitlines()]
    return "\n".join([f"License: {identifier}"] + body)


def files_paragraph(patterns, holders, licences):
    return "\n".join([
        "Files: " + "\n ".join(patterns),
        "Copyright: " + "\n ".join(holders),
        "License: " + " and ".join(licences),
    ])


def debian_copyright(files, header, licence_texts):
    missing = sorted(path for path, (holders, licences) in files.items()
                     if not holders or not licences)
    if missing:
        raise ValueError("no copyright or licence stated for: " + ", ".join(missing))
    groups = collections.defaultdict(list)
    for path, facts in files.items():
        groups[facts].append(path)
    # The largest group first, as "*"; the others by their first file, each listing its files.
    ordered = sorted(groups.items(), key=lambda item: (-len(item[1]), sorted(item[1])[0]))
    paragraphs = [header]
    for index, ((holders, licences), paths) in enumerate(ordered):
        patterns = ["*"] if index == 0 else sorted(paths)
        paragraphs.append(files_paragraph(patterns, holders, licences))
    used = sorted({licence for holders, licences in groups for licence in licences})
    for identifier in used:
        if identifier not in licence_texts:
            raise ValueError(f"no text of the licence {identifier} under LICENSES/")
        paragraphs.append(licence_paragraph(identifier, licence_texts[identifier]))
    return "\n\n".join(paragraphs) + "\n"


def main():
    spdx, dep5, licences_dir, output = map(pathlib.Path, sys.argv[1:5])
    licence_texts = {path.stem: path.read_text(encoding="utf-8")
                     for path in licences_dir.glob("*.txt")}
    try:
        text = debian_copyright(parse_spdx(spdx.read_text(encoding="utf-8")),
                                header_paragraph(dep5.read_text(encoding="utf-8")), licence_texts)
    except ValueError as error:
        print(f"debian_copyright: {error}", file=sys.stderr)
        return 1
    output.write_text(text, encoding="utf-8")
    return 0


if __name__ == "__main__":
    sys.exit(main())
