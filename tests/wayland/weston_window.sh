#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The Tessavar System developers
#
# SPDX-License-Identifier: MIT

# Starts the program natively on Wayland, under weston's headless backend, and shows from the
# compositor's side that it maps one top-level window of 1012 x 740 with its caption and
# application id; then presses the window's Exit button over AT-SPI and expects the program to
# end by itself with status 0 and nothing on its error output.
# Run inside a D-Bus session: dbus-run-session -- weston_window.sh <tessavar> <press_exit.py> <dir>
# The evidence stays in <dir>: weston's log, its protocol dump and the scene graph it listed.
set -euo pipefail
program=$1 presser=$2 evidence=$3

fail() {
  echo "wayland: $*" >&2
  exit 1
}

rm -rf "$evidence"
mkdir -p "$evidence"
runtime=$(mktemp -d)
chmod 700 "$runtime"
pids=()
cleanup() {
  kill "${program_pid:-}" 2>/dev/null || true
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  wait 2>/dev/null || true
  rm -rf "$runtime"
}
trap cleanup EXIT

# wait_for <tenths of a second> <command...>: polls the condition until it holds or time is up.
wait_for() {
  local tenths=$1
  shift
  for ((i = 0; i < tenths; i++)); do
    "$@" && return 0
    sleep 0.1
  done
  return 1
}

export XDG_RUNTIME_DIR=$runtime WAYLAND_DISPLAY=tessavar-test
# The debug protocol lets weston-debug read the compositor's own view of its clients.
weston --backend=headless-backend.so --socket="$WAYLAND_DISPLAY" --width=1280 --height=1024 \
  --idle-time=0 --no-config --debug --log="$evidence/weston.log" 2>/dev/null &
pids+=($!)
wait_for 100 test -S "$runtime/$WAYLAND_DISPLAY" || fail "weston did not open its socket"

# Every request of every client from here on, among them the window geometry the program sets.
weston-debug -o "$evidence/protocol.log" proto 2>/dev/null &
pids+=($!)
# Once subscribed, the stream logs weston-debug's own requests; a program started before that
# would set its size unseen.
wait_for 100 test -s "$evidence/protocol.log" ||
  fail "weston-debug did not subscribe to the protocol stream within 10 s"

/usr/libexec/at-spi-bus-launcher --launch-immediately &
pids+=($!)
# Qt asks the session bus for the accessibility bus once, at start-up: a program started before
# the launcher answers cannot be reached over AT-SPI, so its Exit button could not be pressed.
bus_answers() {
  dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus \
    org.a11y.Bus.GetAddress >/dev/null 2>&1
}
wait_for 300 bus_answers || fail "the accessibility bus did not answer within 30 s"

QT_QPA_PLATFORM=wayland QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 "$program" 2>"$evidence/stderr.txt" &
program_pid=$!

toplevel="top-level window 'Tessavar System V1.0' of org.example.tessavar"
mapped() {
  weston-debug -o "$evidence/scene-graph.txt" scene-graph 2>/dev/null
  grep -qF "$toplevel" "$evidence/scene-graph.txt"
}
wait_for 300 mapped || fail "no $toplevel in weston's scene graph:
$(cat "$evidence/scene-graph.txt")"
echo "wayland: weston shows the $toplevel"

# The size as the program declares it to the compositor: a fixed size (the least and the
# greatest size the same), and the window's contents, which Qt marks opaque inside the frame it
# draws itself (weston draws none), as weston then places them on its output.
protocol=$(grep -o 'xdg_toplevel@[0-9]*\.set_m[a-z]*_size([^)]*)' "$evidence/protocol.log") ||
  fail "the program set no size limits"
while IFS= read -r request; do echo "wayland: $request"; done <<<"$protocol"
grep -qx 'xdg_toplevel@[0-9]*\.set_min_size(1012, 740)' <<<"$protocol" ||
  fail "the least size is not 1012 x 740"
grep -qx 'xdg_toplevel@[0-9]*\.set_max_size(1012, 740)' <<<"$protocol" ||
  fail "the greatest size is not 1012 x 740"
opaque=$(grep -A3 -F "$toplevel" "$evidence/scene-graph.txt" |
  sed -n 's/.*\[opaque: (\([0-9]*\), \([0-9]*\)) -> (\([0-9]*\), \([0-9]*\))\]/\1 \2 \3 \4/p')
read -r x0 y0 x1 y1 <<<"$opaque" || fail "weston lists no opaque contents of the window"
echo "wayland: weston places the window's contents at ($x0, $y0) -> ($x1, $y1)"
if [ $((x1 - x0)) -ne 1012 ] || [ $((y1 - y0)) -ne 740 ]; then
  fail "the contents on weston's output are $((x1 - x0)) x $((y1 - y0)), not 1012 x 740"
fi

/usr/bin/python3 "$presser" tessavar 'Tessavar System V1.0' 'Выход' ||
  fail "the Exit button could not be pressed"
ended() { ! kill -0 "$program_pid" 2>/dev/null; }
wait_for 100 ended || fail "the program still runs 10 s after Exit"
status=0
wait "$program_pid" || status=$?
[ "$status" -eq 0 ] || fail "the program ended with status $status"
[ ! -s "$evidence/stderr.txt" ] || fail "the program wrote to its error output:
$(cat "$evidence/stderr.txt")"
echo "wayland: the program ended with status 0 after Exit, with an empty error output"
