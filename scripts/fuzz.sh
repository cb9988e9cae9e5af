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

status=0
for target in "${targets[@]}"; do
  # New inputs go to the build tree; the committed seeds are only read.
  corpus=$build/fuzz-corpus/$target
  findings=$build/fuzz-findings
  mkdir -p "$corpus" "$findings"
  seeds=()
  if [ -d "$root/fuzz/corpus/$target" ]; then
    seeds=("$root/fuzz/corpus/$target")
  fi
  echo "fuzz: $target for ${seconds} s"
  if ! "$build/fuzz/$target" -max_total_time="$seconds" -print_final_stats=1 \
      -artifact_prefix="$findings/$target-" "$corpus" "${seeds[@]}"; then
    echo "fuzz: $target FOUND A FAILURE; see $findings"
    status=1
  fi
done
exit "$status"
