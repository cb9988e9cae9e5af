#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The Tessavar System developers
#
# SPDX-License-Identifier: MIT

# The real program on a screen of twice the usual density (run on an X display of its own with a screen of
# at least 2024 x 1480): its window must be 2024 x 1480 device pixels and fixed at that size,
# offer an icon of 64 x 64, and look like the window at the usual density pixel for pixel once
# scaled down, apart from the finer drawing of the letters. Screenshots of both go to <out dir>.
# Usage: screenshot_scale2.sh <path to tessavar> <out dir>
set -euo pipefail
program=$1
out=$2
caption='Tessavar System V1.0'
mkdir -p "$out"

pid=
source "$(dirname "$0")/real_window.sh"

fail() {
  echo "scale2: $*" >&2
  if [ -n "$pid" ]; then kill "$pid" 2>/dev/null || true; fi
  exit 1
}

# shoot <scale> <width> <height> <png>: start the program at that scale, check its window and
# take a screenshot of it once painted, then close it with its Exit button.
shoot() {
  local scale=$1 width=$2 height=$3 shot=$4 id size colours hints icon
  QT_SCALE_FACTOR=$scale "$program" &
  pid=$!
  id=$(find_window)
  size=$(client_size "$id")
  [ "$size" = "${width}x${height}" ] || fail "at scale $scale the window is $size, not ${width}x${height}"
  hints=$(xprop -id "$id" WM_NORMAL_HINTS)
  grep -q "maximum size: $width by $height" <<<"$hints" ||
    fail "at scale $scale the window is not fixed at ${width}x${height}: $hints"

  colours=$(shoot_painted "$id" "$shot")
  [ "$(identify -format '%wx%h' "$shot")" = "${width}x${height}" ] ||
    fail "the screenshot $shot is not ${width}x${height}"
  echo "scale2: scale $scale, window $id $size, screenshot $shot ($colours colours)"

  if [ "$scale" = 2 ]; then
    icon=$(xprop -id "$id" _NET_WM_ICON)
    grep -q 'Icon (64 x 64)' <<<"$icon" ||
      fail "no 64 x 64 icon for the window at scale 2"
  fi
  exit_by_button "$id" "$scale"
}

shoot 2 2024 1480 "$out/window_scale2.png"
shoot 1 1012 740 "$out/window_scale1.png"

# Scaled down by half, the dense window differs from the usual one only inside the letters
# (measured here: under 1% of the pixels by more than a quarter of the range). A layout off by
# a single pixel anywhere differs in about 10%, so 2% tells a proportional layout from a moved
# or cut one.
convert "$out/window_scale2.png" -filter box -resize 50% "$out/window_scale2_half.png"
differing=$(compare -metric AE -fuzz 25% "$out/window_scale1.png" "$out/window_scale2_half.png" \
  null: 2>&1 >/dev/null || true)
[[ "$differing" =~ ^[0-9]+$ ]] || fail "compare failed: $differing"
limit=$((1012 * 740 * 2 / 100))
echo "scale2: $differing of $((1012 * 740)) pixels differ from the usual density (limit $limit)"
[ "$differing" -le "$limit" ] || fail "the layout at scale 2 is not the usual one scaled"
