#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The Tessavar System developers
#
# SPDX-License-Identifier: MIT

# Every subcommand opens its design file once: what it computes and what it writes back (the
# separator, the texts) come from one reading, so a file that changes meanwhile cannot give two
# designs. strace counts the opens of the file's path.
# Usage: design_read_once_test.sh <tessavar-calc>
set -uo pipefail
calc=$1
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
design=$scratch/design.json
printf '{"ea1LOW":"0,98","eSource1":"2"}' >"$design"
failures=0
# LeakSanitizer (in the sanitizer build) cannot run under a tracer; the other checks stay on.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"

# once <name> <arguments...>
once() {
  local name=$1
  shift
  strace -f -qq -e trace=open,openat -o "$scratch/trace" \
    "$calc" "$@" --design "$design" --separator , >/dev/null 2>"$scratch/stderr"
  local code=$? opens
  opens=$(grep -c -F "\"$design\"" "$scratch/trace")
  if [ "$code" != 0 ] || [ "$opens" != 1 ]; then
    echo "FAIL $name: exit $code, the design file opened $opens times; $(cat "$scratch/stderr")"
    failures=$((failures + 1))
  else
    echo "ok   $name"
  fi
}

once calculate calculate
once calculate_json calculate --json
once calculate_model calculate --model winding=2x2
once calculate_merritt_model calculate --merritt --model winding=2x2 --json
once field field --from 0,0,0 --to 0,0,0.1 --steps 3 --model winding=2x2
once uniformity uniformity --model winding=2x2
once inductance inductance
once map map --plane xz --resolution 16 --output "$scratch/map.png"
once optimise optimise --merritt --objective flat --design-out "$scratch/optimum.json"

echo "design read once: $failures failures"
[ "$failures" = 0 ]
