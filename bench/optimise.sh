#!/bin/sh

# SPDX-FileCopyrightText: 2026 The Tessavar System developers
#
# SPDX-License-Identifier: MIT

# tessavar-calc optimise on the window's default texts after the Merritt layout, timed as a user
# runs it (whole process, the comparison with the start included): flat (median of 5 runs), and
# the ball at 1E-3 (median of RUNS), on all cores. Figures only; nothing here is a test.
# Usage: bench/optimise.sh [BUILD_DIR] [RUNS]   (defaults: build-bench, 3 runs of the ball)
set -eu

here=$(cd "$(dirname "$0")" && pwd)
build=${1:-"$here/../build-bench"}
runs=${2:-3}
calc="$build/cli/tessavar-calc"
if [ ! -x "$calc" ]; then
  echo "missing $calc: build first with cmake --build $build --target tessavar-calc" >&2
  exit 2
fi

# Seconds of one run of the arguments; its JSON goes to $out.
out=$(mktemp)
trap 'rm -f "$out"' EXIT INT TERM
seconds() {
  start=$(date +%s.%N)
  "$calc" optimise --merritt --json "$@" >"$out" || true
  end=$(date +%s.%N)
  echo "$end - $start" | bc -l
}

median() {
  sort -n | awk '{ v[NR] = $1 } END { printf "%.3f", (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}

figure() {
  /usr/bin/python3 -c "import json,sys; o=json.load(open(sys.argv[1])); print(sys.argv[2] % eval(sys.argv[3]))" "$out" "$@"
}

echo "tessavar-calc optimise, default design after --merritt, $(nproc) cores"
times=$(for _ in 1 2 3 4 5; do seconds --objective flat; done | median)
echo "flat: ${times} s (median of 5; goal <= 1 s); $(figure 'residuals %s after %d evaluations' '(o["flat"]["optimum_residuals"], o["evaluations"])')"
times=$(for _ in $(seq "$runs"); do seconds; done | median)
echo "ball at 1E-3: ${times} s (median of $runs; goal <= 30 s on 15 cores); $(figure 'radius %.6f m from %.6f m after %d evaluations' '(o["optimum"]["ball_radius"], o["start"]["ball_radius"], o["evaluations"])')"
