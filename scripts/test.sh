#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The Tessavar System developers
#
# SPDX-License-Identifier: MIT

# Builds and runs every test: the formatting check, the release build and its suite, then the
# suite again under AddressSanitizer and UndefinedBehaviorSanitizer in the Russian locale, then a
# bounded run of every fuzz target.
# The builds are the presets of CMakePresets.json.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${TESSAVAR_BUILD_DIR:-$root/build}
jobs=$(nproc)
export QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen}

echo "== formatting"
"$root/scripts/check_format.sh"

echo "== release build and tests"
"$root/scripts/build.sh"
ctest --preset release --test-dir "$build" -j "$jobs"

echo "== the tests under AddressSanitizer and UndefinedBehaviorSanitizer, in the Russian locale"
# The sanitize test preset sets the sanitizers' options and leaves out the install and package
# tests (a package of sanitized binaries is no package to install) and the Wayland test: Qt's
# Wayland plugin leaves libwayland's objects to the end of the process, and LeakSanitizer reports
# them from a plugin already unloaded, which no suppression can name.
# This second run of the suite is also the one in the users' own locale: messages, numbers and
# the window's texts must not depend on it. glibc falls back to C for a locale it lacks, which
# would pass this run untested, so a missing one stops the script.
if ! locale -a 2>/dev/null | grep -qi '^ru_RU\.utf-\?8$'; then
  echo "test: the ru_RU.UTF-8 locale is missing; scripts/setup.sh generates it" >&2
  exit 1
fi
TESSAVAR_BUILD_DIR=$build-asan "$root/scripts/build.sh" sanitize
LANG=ru_RU.UTF-8 LC_ALL=ru_RU.UTF-8 ctest --preset sanitize --test-dir "$build-asan" -j "$jobs"
# The README's examples, which the sanitize preset leaves out, in that locale on the release build.
LANG=ru_RU.UTF-8 LC_ALL=ru_RU.UTF-8 ctest --preset release --test-dir "$build" -j "$jobs" -L docs

echo "== fuzzing"
TESSAVAR_FUZZ_BUILD_DIR=$build-fuzz "$root/scripts/fuzz.sh" "${TESSAVAR_FUZZ_SECONDS:-60}"
