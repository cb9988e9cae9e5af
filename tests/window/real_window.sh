# shellcheck shell=bash

# SPDX-FileCopyrightText: 2026 The Tessavar System developers
#
# SPDX-License-Identifier: MIT

# Shared steps of the tests that drive the real program on an X display. Sourced; the sourcing
# script defines fail() and `caption`, and keeps the program's process id in `pid`.
: "${caption:?the sourcing script sets the window caption}"

# The test driver may ask Qt for the offscreen platform; these tests need the real display.
export QT_QPA_PLATFORM=xcb

# Every step reads a tool's whole output into a variable before matching it: under pipefail,
# `tool | grep -q` fails when grep stops reading at its first match and the tool, still
# writing, dies of SIGPIPE.

# find_window: prints the id of the program's window once it is mapped. The caption is set
# while the window is still being built (its size hints and icon come after it, before the map),
# so a window found by caption alone may not carry them yet; what a desktop sees is the mapped
# window. Waiting is bounded so that a program that never shows its window fails instead of
# hanging.
find_window() {
  local id='' ids
  for _ in $(seq 200); do
    ids=$(xdotool search --onlyvisible --name "^${caption}\$" 2>/dev/null) || true
    id=${ids%%$'\n'*}
    [ -n "$id" ] && break
    kill -0 "$pid" 2>/dev/null || fail "the program ended before showing its window"
    sleep 0.1
  done
  [ -n "$id" ] || fail "no window with the caption '$caption'"
  echo "$id"
}

# client_size <id>: prints the window's client area as WIDTHxHEIGHT.
client_size() {
  local info
  info=$(xwininfo -id "$1")
  echo "$(awk '/^ *Width:/ {print $2}' <<<"$info")x$(awk '/^ *Height:/ {print $2}' <<<"$info")"
}

# shoot_painted <id> <png>: a screenshot once the window has painted (a blank window has only a
# colour or two); prints the number of colours.
shoot_painted() {
  local colours=0
  for _ in $(seq 50); do
    import -window "$1" "$2" || fail "no screenshot of window $1"
    colours=$(identify -format '%k' "$2")
    [ "$colours" -gt 50 ] && break
    sleep 0.1
  done
  [ "$colours" -gt 50 ] || fail "the window did not paint (screenshot has $colours colours)"
  echo "$colours"
}

# exit_by_button <id> <scale>: presses the Exit button (bbExit: Left 912, Top 696, 75 x 25
# device-independent pixels) and checks the program ended at once with status 0.
exit_by_button() {
  local scale=$2 status=0
  xdotool mousemove --window "$1" $((949 * scale)) $((708 * scale)) click 1
  for _ in $(seq 100); do
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
  done
  kill -0 "$pid" 2>/dev/null && fail "the program still runs after its Exit button was pressed"
  wait "$pid" || status=$?
  pid=
  [ "$status" -eq 0 ] || fail "the program ended with status $status"
}
