#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The Tessavar System developers
#
# SPDX-License-Identifier: MIT

# Installs the build into an empty scratch prefix with `cmake --install` and checks that exactly
# the program, its menu entry, its icons and its metainfo arrive, all under one application id,
# and that the installed icons are the build's own: the SVG source and the PNGs made from it.
# Usage: install_tree_test.sh <build dir> <scratch prefix> <app id> <icon.svg> <png 32> <png 64>
set -euo pipefail
build=$1 root=$2 id=$3 svg=$4 png32=$5 png64=$6

fail() {
  echo "install: $*" >&2
  exit 1
}

rm -rf "$root"
cmake --install "$build" --prefix "$root" >/dev/null

expected=$(sort <<EOF_FILES
bin/tessavar
bin/tessavar-calc
share/applications/$id.desktop
share/doc/tessavar/changelog.gz
share/doc/tessavar/copyright
share/icons/hicolor/32x32/apps/$id.png
share/icons/hicolor/32x32@2/apps/$id.png
share/icons/hicolor/scalable/apps/$id.svg
share/man/man1/tessavar-calc.1.gz
share/man/man1/tessavar.1.gz
share/man/ru/man1/tessavar-calc.1.gz
share/man/ru/man1/tessavar.1.gz
share/metainfo/$id.metainfo.xml
EOF_FILES
)
actual=$(cd "$root" && find . -type f -printf '%P\n' | sort)
[ "$actual" = "$expected" ] || fail "installed files differ from the expected ones:
$(diff <(echo "$expected") <(echo "$actual") || true)"

[ -x "$root/bin/tessavar" ] || fail "bin/tessavar is not executable"
grep -q '^ELF' <<<"$(file -b "$root/bin/tessavar")" || fail "bin/tessavar is not a program"
cmp -s "$svg" "$root/share/icons/hicolor/scalable/apps/$id.svg" || fail "the SVG icon differs"
cmp -s "$png32" "$root/share/icons/hicolor/32x32/apps/$id.png" || fail "the 32x32 icon differs"
cmp -s "$png64" "$root/share/icons/hicolor/32x32@2/apps/$id.png" || fail "the 32x32@2 icon differs"
grep -q 'PNG image data, 32 x 32' <<<"$(file -b "$root/share/icons/hicolor/32x32/apps/$id.png")" ||
  fail "the 32x32 icon is not a 32 x 32 PNG"

desktop=$root/share/applications/$id.desktop
grep -qx "Icon=$id" "$desktop" || fail "the menu entry does not name the icon $id"
grep -qx 'Exec=tessavar' "$desktop" || fail "the menu entry does not start tessavar"
grep -q '^Categories=Education;Science;Engineering;' "$desktop" || fail "wrong categories"
grep -q '^Comment=.*катушек' "$desktop" || fail "no Russian comment"
metainfo=$root/share/metainfo/$id.metainfo.xml
grep -q "<id>$id</id>" "$metainfo" || fail "the metainfo does not carry the id $id"
grep -q "<launchable type=\"desktop-id\">$id.desktop</launchable>" "$metainfo" ||
  fail "the metainfo does not launch $id.desktop"
# The documentation Debian asks for: the changelog at this version, the licence, the manual.
zcat "$root/share/doc/tessavar/changelog.gz" | head -n 1 | grep -q '^tessavar (1\.0\.0) ' ||
  fail "the changelog does not start at 1.0.0"
copyright=$root/share/doc/tessavar/copyright
head -n 1 "$copyright" |
  grep -qx 'Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' ||
  fail "the copyright file is not in the machine-readable format"
grep -qx 'License: MIT' "$copyright" || fail "the copyright file has no MIT licence"
grep -qF 'Permission is hereby granted, free of charge' "$copyright" ||
  fail "the copyright file lacks the text of the MIT licence"
zcat "$root/share/man/man1/tessavar.1.gz" | grep -qx '\.SH ENVIRONMENT' ||
  fail "the English manual page has no ENVIRONMENT section"
zcat "$root/share/man/ru/man1/tessavar.1.gz" | grep -qx '\.SH ОКРУЖЕНИЕ' ||
  fail "the Russian manual page has no ENVIRONMENT section"
zcat "$root/share/man/man1/tessavar-calc.1.gz" | grep -qx '\.SH EXIT STATUS' ||
  fail "the manual page of tessavar-calc has no EXIT STATUS section"
zcat "$root/share/man/ru/man1/tessavar-calc.1.gz" | grep -qx '\.SH "КОД ВОЗВРАТА"' ||
  fail "the Russian manual page of tessavar-calc has no EXIT STATUS section"
"$root/bin/tessavar-calc" --version | grep -qx 'tessavar-calc 1\.0\.0' ||
  fail "the installed tessavar-calc does not tell its version"
echo "install: $(wc -l <<<"$actual") files under $root, all named $id"
