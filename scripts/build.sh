#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The Tessavar System developers
#
# SPDX-License-Identifier: MIT

# Configures and builds one preset of CMakePresets.json: build.sh [preset] [cmake arguments...].
# The preset is release unless named (release, sanitize, fuzz); it builds in the preset's own
# directory (build/, build-asan/, build-fuzz/) unless $TESSAVAR_BUILD_DIR names another.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
preset=release
if [ $# -gt 0 ] && [[ $1 != -* ]]; then
  preset=$1
  shift
fi
cd "$root"
if [ -n "${TESSAVAR_BUILD_DIR:-}" ]; then
  cmake --preset "$preset" -B "$TESSAVAR_BUILD_DIR" "$@" >/dev/null
  cmake --build "$TESSAVAR_BUILD_DIR" -j "$(nproc)"
else
  cmake --preset "$preset" "$@" >/dev/null
  cmake --build --preset "$preset" -j "$(nproc)"
fi
