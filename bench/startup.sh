#!/bin/sh

# SPDX-FileCopyrightText: 2026 The Tessavar System developers
#
# SPDX-License-Identifier: MIT

# Start-up and memory of the window against the toolkit's floor, offscreen and under Xvfb.
# Usage: bench/startup.sh [BUILD_DIR] [RUNS]   (defaults: build-bench next to this script's
# parent directory, 15 runs of each program on each platform)
set -eu

here=$(cd "$(dirname "$0")" && pwd)
build=${1:-"$here/../build-bench"}
runs=${2:-15}
bin="$build/bench/startup"
for p in bare plain own; do
  if [ ! -x "$bin/tessavar_startup_$p" ]; then
    echo "missing $bin/tessavar_startup_$p: build first with" >&2
    echo "  cmake -S $here/.. -B $build && cmake --build $build -j2" >&2
    exit 2
  fi
done
# The programs as the positional parameters, so that a build path with blanks stays one word.
set -- "$bin/tessavar_startup_bare" "$bin/tessavar_startup_plain" "$bin/tessavar_startup_own"

work=$(mktemp -d)
xvfb_pid=
# shellcheck disable=SC2317  # run by the trap below
cleanup() {
  if [ -n "$xvfb_pid" ]; then
    kill "$xvfb_pid" 2>/dev/null || true
    wait "$xvfb_pid" 2>/dev/null || true
  fi
  rm -rf "$work"
}
trap cleanup EXIT INT TERM

# Every program gets the same private runtime directory and no session services to look for.
mkdir -m 700 "$work/runtime"
export XDG_RUNTIME_DIR="$work/runtime"
unset DBUS_SESSION_BUS_ADDRESS SESSION_MANAGER 2>/dev/null || true

echo "Machine: $(lscpu | sed -n 's/^Model name: *//p'), $(nproc) CPUs; $(uname -sr)"

QT_QPA_PLATFORM=offscreen python3 "$here/startup_runner.py" --runs "$runs" \
  --label "QT_QPA_PLATFORM=offscreen" "$@" || status=$?

# One X server for all runs under xcb; it tells its display number through fd 3.
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
xvfb_pid=$!
tries=0
while [ ! -s "$work/display" ]; do
  tries=$((tries + 1))
  if [ "$tries" -gt 100 ] || ! kill -0 "$xvfb_pid" 2>/dev/null; then
    echo "Xvfb did not start:" >&2
    cat "$work/xvfb.log" >&2
    exit 2
  fi
  sleep 0.05
done
DISPLAY=:$(head -n 1 "$work/display") QT_QPA_PLATFORM=xcb python3 "$here/startup_runner.py" \
  --runs "$runs" --label "Xvfb, QT_QPA_PLATFORM=xcb" "$@" || status=$?

exit "${status:-0}"
