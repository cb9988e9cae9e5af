#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The Tessavar System developers
#
# SPDX-License-Identifier: MIT

# The program has no command line: the toolkit's own options given to it change nothing (run
# on an X display of its own). The window started with them must look exactly as the window started
# without: -reverse would mirror its captions and radio buttons, -style would change every
# control, -stylesheet would paint it red, -qwindowtitle would change its caption and
# -platform offscreen would keep it off the display.
# Usage: toolkit_options.sh <path to tessavar> <directory for the screenshots>
set -euo pipefail
program=$1
shots=$2
caption='Tessavar System V1.0'

pid=
source "$(dirname "$0")/real_window.sh"

mkdir -p "$shots"
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
fail() {
  echo "options: $*" >&2
  if [ -n "$pid" ]; then kill "$pid" 2>/dev/null || true; fi
  exit 1
}

# shoot_settled <id> <png>: a screenshot once the window has painted and two in a row agree.
shoot_settled() {
  shoot_painted "$1" "$2" >/dev/null
  for _ in $(seq 50); do
    sleep 0.1
    import -window "$1" "$scratch/again.png"
    [ "$(compare -metric AE "$2" "$scratch/again.png" null: 2>&1 || true)" = 0 ] && return
    mv "$scratch/again.png" "$2"
  done
  fail "the window kept changing"
}

# run_and_shoot <png> [options...]: starts the program, shoots its window, ends it by its Exit
# button (which is where it belongs only when nothing was mirrored).
run_and_shoot() {
  local png=$1
  shift
  xdotool mousemove 0 0  # no control under the pointer
  "$program" "$@" &
  pid=$!
  local id size
  id=$(find_window)
  size=$(client_size "$id")
  [ "$size" = 1012x740 ] || fail "client area is $size, not 1012x740 (options: $*)"
  shoot_settled "$id" "$png"
  exit_by_button "$id" 1
}

run_and_shoot "$shots/plain.png"
echo '* { background: rgb(255, 0, 0); }' >"$scratch/red.qss"
run_and_shoot "$shots/options.png" -platform offscreen -reverse -style windows \
  -stylesheet "$scratch/red.qss" -qwindowtitle Other -qwindowgeometry 300x200+0+0
differing=$(compare -metric AE "$shots/plain.png" "$shots/options.png" "$shots/difference.png" \
  2>&1 || true)
[ "$differing" = 0 ] || fail "$differing pixels differ from the window started without options"
echo "options: the window with the toolkit's options is the window without them, pixel for pixel"
