#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The Tessavar System developers
#
# SPDX-License-Identifier: MIT

# Installs the libraries (the Development component) into an empty scratch prefix, checks what
# arrives, then configures, builds and runs the consumer project against that prefix alone. The
# consumer also compiles every installed header with its own library's target, and the B0 it
# prints for the window's default design must match the value computed independently.
# Usage: library_package_test.sh <build dir> <scratch dir> <consumer source> <C++ compiler>
#                                <lib dir> <expected B0>
set -euo pipefail
build=$1 scratch=$2 consumer=$3 cxx=$4 lib=$5 expected=$6

fail() {
  echo "library package: $*" >&2
  exit 1
}

rm -rf "$scratch"
prefix=$scratch/prefix
cmake --install "$build" --prefix "$prefix" --component Development >/dev/null

for file in $lib/cmake/Tessavar/TessavarConfig.cmake \
  $lib/cmake/Tessavar/TessavarConfigVersion.cmake $lib/cmake/Tessavar/TessavarTargets.cmake include/tessavar/calc/field.h \
  include/tessavar/text/parse_number.h include/tessavar/commands/calculate_command.h \
  include/tessavar/analysis/field/field_source.h include/tessavar/analysis/region/uniformity.h; do
  [ -f "$prefix/$file" ] || fail "$file was not installed"
done
for library in calc text commands analysis; do
  [ -f "$prefix/$lib/libtessavar_$library.a" ] || fail "$lib/libtessavar_$library.a was not installed"
done
# Nothing but the libraries: no program, no internals, no Qt.
others=$(cd "$prefix" && find . -type f ! -path "./$lib/*" ! -path './include/tessavar/*')
[ -z "$others" ] || fail "files beyond the libraries: $others"
details=$(cd "$prefix/include/tessavar" && find . -type d -name detail)
[ -z "$details" ] || fail "internals were installed: $details"
# Every project header an installed header includes is installed too (no public header leans on
# an internal one).
while read -r header; do
  while read -r included; do
    [ -f "$prefix/include/tessavar/$included" ] ||
      fail "${header#"$prefix"/} includes $included, which is not installed"
  done < <(sed -n 's/^#include "\(.*\)"$/\1/p' "$header")
done < <(find "$prefix/include/tessavar" -name '*.h')
qt=$(grep -rl '#include <Q' "$prefix/include" || true)
[ -z "$qt" ] || fail "headers that need Qt: $qt"

cmake -S "$consumer" -B "$scratch/build" -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_COMPILER="$cxx" \
  -DCMAKE_PREFIX_PATH="$prefix" >"$scratch/configure.log" 2>&1 ||
  fail "the consumer does not configure: $(cat "$scratch/configure.log")"
cmake --build "$scratch/build" >"$scratch/build.log" 2>&1 ||
  fail "the consumer does not build: $(cat "$scratch/build.log")"
output=$("$scratch/build/centre_field")
echo "$output"

# 80-bit results agree with the 25-digit reference to about 18 digits; 1E-15 leaves room for
# the rounding of the closed form and none for a wrong formula or input.
python3 - "$expected" "$output" <<'EOF_CHECK' || fail "the consumer's values differ from $expected"
import sys
from decimal import Decimal
expected = Decimal(sys.argv[1])
values = dict(line.split() for line in sys.argv[2].splitlines())
for name in ("B0", "Bz"):
    error = abs(Decimal(values[name]) - expected) / expected
    print(f"{name}: relative difference {error:.1E}")
    if error > Decimal("1E-15"):
        sys.exit(1)
EOF_CHECK
