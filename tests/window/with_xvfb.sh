#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The Tessavar System developers
#
# SPDX-License-Identifier: MIT

# Runs a command on a virtual X display of its own: starts Xvfb on a display number that no
# other X server on the machine holds, waits until the server answers, runs the command with
# DISPLAY set to it and stops the server afterwards. Exits with the command's status.
#
# Xvfb picks the number itself (-displayfd): it skips every number whose lock file or socket is
# taken, whoever holds it, and writes the number out only once it accepts connections. Tests
# started side by side, or beside another server on :99, so never race for one display, and
# nothing is read from the display before it exists.
#
# Usage: with_xvfb.sh [-s "<Xvfb arguments>"] [--dbus] -- <command> [<arguments>...]
#   -s      arguments for Xvfb, such as "-screen 0 1280x1024x24"
#   --dbus  run the command inside a D-Bus session of its own (dbus-run-session)
set -euo pipefail

server_args=()
dbus=
while [ $# -gt 0 ]; do
  case $1 in
    -s) read -r -a server_args <<<"$2"; shift 2 ;;
    --dbus) dbus=1; shift ;;
    --) shift; break ;;
    *) echo "with_xvfb: unknown option $1" >&2; exit 2 ;;
  esac
done
[ $# -gt 0 ] || { echo "with_xvfb: no command" >&2; exit 2; }

scratch=$(mktemp -d "${TMPDIR:-/tmp}/with_xvfb.XXXXXX")
server=
# shellcheck disable=SC2317  # run by the trap below
stop_server() {
  if [ -n "$server" ]; then
    kill "$server" 2>/dev/null || true
    wait "$server" 2>/dev/null || true
  fi
  rm -rf "$scratch"
}
trap stop_server EXIT
trap 'exit 143' TERM INT

# A connection from this machine needs no cookie: -nolisten tcp keeps it to local sockets.
# -noreset: by default the server resets whenever its last client leaves (the probe below, or
# the program between two starts), and a client connecting during the reset is refused.
# The file exists before the server starts: the shell opens it for the server only after the
# fork, and the loop below may read it first.
: >"$scratch/display"
Xvfb -displayfd 3 -nolisten tcp -noreset "${server_args[@]}" 3>"$scratch/display" \
  >"$scratch/server.log" 2>&1 &
server=$!

# Bounded: a server that cannot start says why instead of leaving the test to hang.
number=
for _ in $(seq 300); do
  number=$(tr -dc '0-9' <"$scratch/display")
  [ -n "$number" ] && break
  if ! kill -0 "$server" 2>/dev/null; then
    echo "with_xvfb: Xvfb ended before it took a display: $(cat "$scratch/server.log")" >&2
    exit 1
  fi
  sleep 0.1
done
[ -n "$number" ] || { echo "with_xvfb: Xvfb took no display within 30 s" >&2; exit 1; }
export DISPLAY=:$number
unset XAUTHORITY

# The number is written once the server listens; a request answered proves it serves.
answered=
for _ in $(seq 100); do
  xdpyinfo >/dev/null 2>&1 && { answered=1; break; }
  sleep 0.1
done
[ -n "$answered" ] || { echo "with_xvfb: the server on $DISPLAY does not answer" >&2; exit 1; }

status=0
if [ -n "$dbus" ]; then
  dbus-run-session -- "$@" || status=$?
else
  "$@" || status=$?
fi
exit "$status"
