#!/usr/bin/env bash
# Builds and runs every test: the release build, then the whole suite again under
# AddressSanitizer and UndefinedBehaviorSanitizer, then a bounded run of every fuzz target.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${TESSAVAR_BUILD_DIR:-$root/build}
jobs=$(nproc)
export QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen}

echo "== release build and tests"
"$root/scripts/build.sh"
ctest --test-dir "$build" --output-on-failure -j "$jobs"

echo "== the tests under AddressSanitizer and UndefinedBehaviorSanitizer"
# The package test is left out here: a package of sanitized binaries is no package to install.
# So is the Wayland test: Qt's Wayland plugin leaves libwayland's objects to the end of the
# process, and LeakSanitizer reports them from a plugin already unloaded, which no suppression
# can name.
TESSAVAR_BUILD_DIR=$build-asan "$root/scripts/build.sh" -DTESSAVAR_SANITIZE=ON \
  -DTESSAVAR_BUILD_BENCHMARKS=OFF
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 \
UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
LSAN_OPTIONS=suppressions=$root/tests/lsan.supp:print_suppressions=0 \
  ctest --test-dir "$build-asan" --output-on-failure -j "$jobs" -LE "install|wayland"

echo "== fuzzing"
TESSAVAR_FUZZ_BUILD_DIR=$build-fuzz "$root/scripts/fuzz.sh" "${TESSAVAR_FUZZ_SECONDS:-60}"
