#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The Tessavar System developers
#
# SPDX-License-Identifier: MIT

# Builds the program and starts its window.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/build.sh"
build=${TESSAVAR_BUILD_DIR:-$root/build}
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
  echo "No display is available: run it on a virtual one with 'xvfb-run -a $root/scripts/run.sh'."
  exit 1
fi
exec "$build/ui/tessavar"
