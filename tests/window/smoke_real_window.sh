#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The Tessavar System developers
#
# SPDX-License-Identifier: MIT

# Smoke test of the real program on an X display of its own: start it, find its window
# by caption, check its client size and its fixed-size hints, take a screenshot, press its Exit
# button and check that the program ended with status 0.
# Usage: smoke_real_window.sh <path to tessavar> <screenshot.png>
set -euo pipefail
program=$1
shot=$2
caption='Tessavar System V1.0'

pid=
source "$(dirname "$0")/real_window.sh"

fail() {
  echo "smoke: $*" >&2
  if [ -n "$pid" ]; then kill "$pid" 2>/dev/null || true; fi
  exit 1
}

"$program" &
pid=$!
id=$(find_window)
size=$(client_size "$id")
[ "$size" = 1012x740 ] || fail "client area is $size, not 1012x740"
echo "smoke: window $id, client area $size"

hints=$(xprop -id "$id" WM_NORMAL_HINTS)
grep -q 'minimum size: 1012 by 740' <<<"$hints" || fail "no fixed minimum size: $hints"
grep -q 'maximum size: 1012 by 740' <<<"$hints" || fail "no fixed maximum size: $hints"
icon=$(xprop -id "$id" _NET_WM_ICON)
grep -q '=' <<<"$icon" || fail "the window has no icon: $icon"

colours=$(shoot_painted "$id" "$shot")
echo "smoke: screenshot $shot ($colours colours)"

exit_by_button "$id" 1
echo "smoke: the Exit button ended the program with status 0"
