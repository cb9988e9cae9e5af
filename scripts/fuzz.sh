#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The Tessavar System developers
#
# SPDX-License-Identifier: MIT

# Builds the libFuzzer targets with clang (the fuzz preset) in build-fuzz/ (or $TESSAVAR_FUZZ_BUILD_DIR) and runs
# each for a bounded time: fuzz.sh [seconds per target, default 60]. Exits non-zero when a target
# finds a crash, a sanitizer report or a broken property; the input is left in
# <build>/fuzz-findings/. Skips with exit 0 when clang or its fuzzer runtime is missing.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${TESSAVAR_FUZZ_BUILD_DIR:-$root/build-fuzz}
seconds=${1:-60}

if ! command -v clang++ >/dev/null 2>&1; then
  echo "fuzz: skipped, clang++ is not installed"
  exit 0
fi
probe=$(mktemp -d)
trap 'rm -rf "$probe"' EXIT
printf '%s\n' '#include <cstddef>' '#include <cstdint>' \
  'extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t*, std::size_t) { return 0; }' \
  >"$probe/probe.cpp"
if ! clang++ -fsanitize=fuzzer "$probe/probe.cpp" -o "$probe/probe" >/dev/null 2>&1; then
  echo "fuzz: skipped, clang's libFuzzer runtime is not installed (libclang-rt-<version>-dev)"
  exit 0
fi

(cd "$root" && cmake --preset fuzz -B "$build" >/dev/null)
targets=()
for source in "$root"/fuzz/fuzz_*.cpp; do
  targets+=("$(basename "$source" .cpp)")
done
cmake --build "$build" -j 2 --target "${targets[@]}"

# The targets run side by side, one a CPU, so that the whole run takes about `seconds` times the
# number of targets divided by the CPUs; each writes its log to the build tree, shown when it ends.
run_target() {
  local target=$1
  # New inputs go to the build tree; the committed seeds are only read.
  local corpus=$build/fuzz-corpus/$target
  local findings=$build/fuzz-findings
  mkdir -p "$corpus" "$findings"
  local seeds=()
  if [ -d "$root/fuzz/corpus/$target" ]; then
    seeds=("$root/fuzz/corpus/$target")
  fi
  if ! "$build/fuzz/$target" -max_total_time="$seconds" -print_final_stats=1 \
      -artifact_prefix="$findings/$target-" "$corpus" "${seeds[@]}" >"$build/$target.log" 2>&1; then
    tail -n 40 "$build/$target.log"
    echo "fuzz: $target FOUND A FAILURE; see $findings"
    return 1
  fi
  echo "fuzz: $target for ${seconds} s: $(grep -m1 'stat::number_of_executed_units' "$build/$target.log")"
}

slots=$(nproc)
status=0
pids=()
for target in "${targets[@]}"; do
  if [ "${#pids[@]}" -ge "$slots" ]; then
    wait "${pids[0]}" || status=1
    pids=("${pids[@]:1}")
  fi
  run_target "$target" &
  pids+=("$!")
done
for pid in "${pids[@]}"; do
  wait "$pid" || status=1
done
exit "$status"
