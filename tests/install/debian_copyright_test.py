#!/usr/bin/env python3

# SPDX-FileCopyrightText: 2026 The Tessavar System developers
#
# SPDX-License-Identifier: MIT

"""The Debian copyright file made from a hand-written `reuse spdx` document: the expected texts
below were written by hand from the machine-readable copyright format 1.0."""
import importlib.util
import pathlib
import sys
import unittest

module_spec = importlib.util.spec_from_file_location("debian_copyright", sys.argv.pop(1))
debian_copyright = importlib.util.module_from_spec(module_spec)
module_spec.loader.exec_module(debian_copyright)

SPDX = """SPDXVersion: SPDX-2.1
DataLicense: CC0-1.0

FileName: ./b.cpp
LicenseConcluded: NOASSERTION
LicenseInfoInFile: MIT
FileCopyrightText: <text>2026 The Tessavar System developers</text>

FileName: ./a/meta.xml.in
LicenseConcluded: NOASSERTION
LicenseInfoInFile: CC0-1.0
FileCopyrightText: <text>2026 The Tessavar System developers</text>

FileName: ./c.h
LicenseConcluded: NOASSERTION
LicenseInfoInFile: MIT
FileCopyrightText: <text>SPDX-{tag}: 2026 The Tessavar System developers</text>

FileName: ./z/two.txt
LicenseConcluded: NOASSERTION
LicenseInfoInFile: MIT
LicenseInfoInFile: CC0-1.0
FileCopyrightText: <text>2025 Somebody Else
2026 The Tessavar System developers</text>
"""

HEADER = "Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/\nUpstream-Name: T"
TEXTS = {"MIT": "Mit text.\n\nSecond   \nparagraph.\n", "CC0-1.0": "Zero.\n"}

EXPECTED = """Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/
Upstream-Name: T

Files: *
Copyright: 2026 The Tessavar System developers
License: MIT

Files: a/meta.xml.in
Copyright: 2026 The Tessavar System developers
License: CC0-1.0

Files: z/two.txt
Copyright: 2025 Somebody Else
 2026 The Tessavar System developers
License: CC0-1.0 and MIT

License: CC0-1.0
 Zero.

License: MIT
 Mit text.
 .
 Second
 paragraph.
"""
# Spelt in two parts, or the REUSE tools would read the tag as this file's own.
SPDX = SPDX.replace("{tag}", "File" "CopyrightText")


class DebianCopyrightTest(unittest.TestCase):
    def test_groups_files_by_holders_and_licences(self):
        files = debian_copyright.parse_spdx(SPDX)
        self.assertEqual(debian_copyright.debian_copyright(files, HEADER, TEXTS), EXPECTED)

    def test_header_is_the_first_paragraph_of_dep5(self):
        dep5 = HEADER + "\n\nFiles: docs/x.png\nCopyright: 2026 T\nLicense: MIT\n"
        self.assertEqual(debian_copyright.header_paragraph(dep5), HEADER)

    def test_file_without_licence_is_refused(self):
        spdx = SPDX + "\nFileName: ./new.cpp\nLicenseConcluded: NOASSERTION\nFileCopyrightText: NONE\n"
        with self.assertRaisesRegex(ValueError, "new.cpp"):
            debian_copyright.debian_copyright(debian_copyright.parse_spdx(spdx), HEADER, TEXTS)

    def test_licence_without_text_is_refused(self):
        with self.assertRaisesRegex(ValueError, "CC0-1.0"):
            debian_copyright.debian_copyright(debian_copyright.parse_spdx(SPDX), HEADER,
                                              {"MIT": "Mit text.\n"})


if __name__ == "__main__":
    unittest.main()
