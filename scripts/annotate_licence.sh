#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The Tessavar System developers
#
# SPDX-License-Identifier: MIT

# Writes the SPDX copyright and licence header into every tracked file that can carry one and
# has none yet, in the comment style the file already uses. Files that cannot carry a header
# (images, fuzz inputs, the changelog, the manual page templates) are covered by .reuse/dep5.
# Run from anywhere; then `reuse lint` must pass.
set -euo pipefail
cd "$(dirname "$0")/.."

# The whole script is read before it runs: it annotates itself too, and bash would otherwise go
# on reading a file that has just changed under it.
main() {
  holder="The Tessavar System developers"
  year=2026
  annotate() {
    reuse annotate --copyright "$holder" --year "$year" --skip-existing "$@" >/dev/null
  }

  # reuse puts the header of an SVG beside it in a .license file; an SVG takes an XML comment
  # after its declaration as well as any XML file does.
  svg_header() {
    # The tags are spelt in two parts, or the REUSE tools would read them as this file's own.
    local spdx=SPDX
    grep -q "$spdx-License-Identifier" "$1" && return
    sed -i "1a <!--\\n$spdx-FileCopyrightText: $year $holder\\n\\n$spdx-License-Identifier: MIT\\n-->" "$1"
    head -n 1 "$1" | grep -q '^<?xml ' || {
      echo "annotate: $1 does not start with an XML declaration" >&2
      return 1
    }
  }

  mit=() html=() c_style=() hash_style=() metainfo=()
  while IFS= read -r -d '' file; do
    case $file in
      LICENSE | LICENSES/* | .reuse/* | docs/screenshot.png | fuzz/corpus/* | \
        packaging/changelog | packaging/man/*) ;;
      # AppStream wants its metadata under a licence as free as CC0.
      *.metainfo.xml.in) metainfo+=("$file") ;;
      *.svg) svg_header "$file" ;;
      *.qrc | *.xml.in) html+=("$file") ;;
      *.h.in) c_style+=("$file") ;;
      *.desktop.in | *.supp | .clang-format | .ci/run) hash_style+=("$file") ;;
      *) mit+=("$file") ;;
    esac
  done < <(git ls-files -z)

  [ ${#metainfo[@]} -eq 0 ] || annotate --license CC0-1.0 --style html "${metainfo[@]}"
  [ ${#html[@]} -eq 0 ] || annotate --license MIT --style html "${html[@]}"
  [ ${#c_style[@]} -eq 0 ] || annotate --license MIT --style c "${c_style[@]}"
  [ ${#hash_style[@]} -eq 0 ] || annotate --license MIT --style python "${hash_style[@]}"
  # Every other file by its own kind; an unknown kind stops here, to be added above.
  annotate --license MIT "${mit[@]}"
}
main "$@"; exit
