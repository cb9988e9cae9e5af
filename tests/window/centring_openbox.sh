#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The Tessavar System developers
#
# SPDX-License-Identifier: MIT

# Under a real window manager (openbox) on an X display of its own: the whole window, its title
# bar and borders included, sits in the middle of the desktop's work area, and it can be
# minimized but not maximized; then the Exit button ends the program with status 0.
# Usage: centring_openbox.sh <path to tessavar>
set -euo pipefail
program=$1
caption='Tessavar System V1.0'

pid=
wm=
source "$(dirname "$0")/real_window.sh"

fail() {
  echo "centring: $*" >&2
  if [ -n "$pid" ]; then kill "$pid" 2>/dev/null || true; fi
  if [ -n "$wm" ]; then kill "$wm" 2>/dev/null || true; fi
  exit 1
}

# numbers <text>: the decimal numbers in the text, one per line.
numbers() { grep -oE '[0-9]+' <<<"$1"; }

openbox --sm-disable 2>/dev/null &
wm=$!
for _ in $(seq 100); do
  xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
  kill -0 "$wm" 2>/dev/null || fail "openbox ended"
  sleep 0.1
done
xprop -root _NET_SUPPORTING_WM_CHECK | grep -q 'window id' || fail "openbox did not start"

"$program" &
pid=$!
id=$(find_window)

# The manager announces the frame it put around the window: left, right, top, bottom.
extents=
for _ in $(seq 100); do
  extents=$(xprop -id "$id" _NET_FRAME_EXTENTS 2>/dev/null | grep '=' || true)
  [ -n "$extents" ] && break
  sleep 0.1
done
[ -n "$extents" ] || fail "the window manager set no frame extents"
read -r left right top bottom < <(numbers "${extents#*=}" | xargs)
[ "$top" -gt "$bottom" ] || fail "no title bar above the window: $extents"
read -r ax ay aw ah < <(numbers "$(xprop -root _NET_WORKAREA | cut -d= -f2)" | head -n 4 | xargs)

# The program moves its frame once the manager has framed it: wait for the centre, bounded.
off=
for _ in $(seq 50); do
  info=$(xwininfo -id "$id")
  cx=$(awk '/Absolute upper-left X:/ {print $4}' <<<"$info")
  cy=$(awk '/Absolute upper-left Y:/ {print $4}' <<<"$info")
  cw=$(awk '/^ *Width:/ {print $2}' <<<"$info")
  ch=$(awk '/^ *Height:/ {print $2}' <<<"$info")
  # Twice the centres, to stay in whole pixels: frame against work area.
  dx=$(((2 * (cx - left) + cw + left + right) - (2 * ax + aw)))
  dy=$(((2 * (cy - top) + ch + top + bottom) - (2 * ay + ah)))
  off="frame $((cx - left)),$((cy - top)) $((cw + left + right))x$((ch + top + bottom)) in the work area $ax,$ay ${aw}x$ah"
  [ "${dx#-}" -le 1 ] && [ "${dy#-}" -le 1 ] && break
  sleep 0.1
done
if [ "${dx#-}" -gt 1 ] || [ "${dy#-}" -gt 1 ]; then fail "not centred: $off"; fi
echo "centring: $off"

# A fixed-size window offers no maximize box: the manager's list of allowed actions says so.
actions=$(xprop -id "$id" _NET_WM_ALLOWED_ACTIONS)
echo "centring: $actions"
case $actions in
  *_NET_WM_ACTION_MAXIMIZE*) fail "the window manager offers to maximize it: $actions" ;;
  *_NET_WM_ACTION_MINIMIZE*) ;;
  *) fail "the window manager offers no minimize: $actions" ;;
esac

exit_by_button "$id" 1
kill "$wm" 2>/dev/null || true
wait "$wm" 2>/dev/null || true
echo "centring: the Exit button ended the program with status 0"
