#!/usr/bin/env bash
# Smoke test of the real program on an X display (run under xvfb-run): start it, find its window
# by caption, check its client size and its fixed-size hints, take a screenshot, press its Exit
# button and check that the program ended with status 0.
# Usage: smoke_real_window.sh <path to tessavar> <screenshot.png>
set -euo pipefail
program=$1
shot=$2
caption='Tessavar System V1.0'

# The test driver may ask Qt for the offscreen platform; this test needs the real display.
export QT_QPA_PLATFORM=xcb

fail() {
  echo "smoke: $*" >&2
  kill "$pid" 2>/dev/null || true
  exit 1
}

"$program" &
pid=$!

# Waiting is bounded so that a program that never shows its window fails instead of hanging.
id=
for _ in $(seq 100); do
  id=$(xdotool search --name "^${caption}\$" 2>/dev/null | head -n 1) || true
  [ -n "$id" ] && break
  kill -0 "$pid" 2>/dev/null || fail "the program ended before showing its window"
  sleep 0.1
done
[ -n "$id" ] || fail "no window with the caption '$caption'"

info=$(xwininfo -id "$id")
width=$(awk '/^ *Width:/ {print $2}' <<<"$info")
height=$(awk '/^ *Height:/ {print $2}' <<<"$info")
[ "$width" = 1012 ] && [ "$height" = 740 ] || fail "client area is ${width}x${height}, not 1012x740"
echo "smoke: window $id, client area ${width}x${height}"

hints=$(xprop -id "$id" WM_NORMAL_HINTS)
grep -q 'minimum size: 1012 by 740' <<<"$hints" || fail "no fixed minimum size: $hints"
grep -q 'maximum size: 1012 by 740' <<<"$hints" || fail "no fixed maximum size: $hints"
xprop -id "$id" _NET_WM_ICON | grep -q '=' || fail "the window has no icon"

# Screenshot once the window has painted: a blank window has only a colour or two.
colours=0
for _ in $(seq 50); do
  import -window "$id" "$shot"
  colours=$(identify -format '%k' "$shot")
  [ "$colours" -gt 50 ] && break
  sleep 0.1
done
[ "$colours" -gt 50 ] || fail "the window did not paint (screenshot has $colours colours)"
echo "smoke: screenshot $shot ($colours colours)"

# Exit button bbExit: Left 912, Top 696, 75 x 25.
xdotool mousemove --window "$id" 949 708 click 1

for _ in $(seq 100); do
  kill -0 "$pid" 2>/dev/null || break
  sleep 0.1
done
kill -0 "$pid" 2>/dev/null && fail "the program still runs after its Exit button was pressed"
status=0
wait "$pid" || status=$?
[ "$status" -eq 0 ] || fail "the program ended with status $status"
echo "smoke: the Exit button ended the program with status 0"
