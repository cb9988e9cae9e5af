#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The Tessavar System developers
#
# SPDX-License-Identifier: MIT

# The window read from outside over AT-SPI, as a screen reader reads it. Run inside a D-Bus
# session on an X display: with_xvfb.sh --dbus -- atspi_names.sh <tessavar> <reader.py>
set -euo pipefail
program=$1
reader=$2

# The test driver may ask Qt for the offscreen platform, which has no accessibility bridge.
export QT_QPA_PLATFORM=xcb
# Qt exposes its widgets only when a screen reader is announced; here none is, so ask for it.
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1

/usr/libexec/at-spi-bus-launcher --launch-immediately &
launcher=$!
# Qt asks the session bus for the accessibility bus once, at start-up; a program started before
# the launcher answers stays unreachable to every screen reader. So wait until it answers.
answered=
for _ in $(seq 300); do
  if dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus \
    org.a11y.Bus.GetAddress >/dev/null 2>&1; then
    answered=1
    break
  fi
  kill -0 "$launcher" 2>/dev/null || break
  sleep 0.1
done
if [ -z "$answered" ]; then
  echo "atspi: the accessibility bus did not answer within 30 s" >&2
  kill "$launcher" 2>/dev/null || true
  exit 1
fi
"$program" &
pid=$!
status=0
/usr/bin/python3 "$reader" tessavar 'Tessavar System V1.0' || status=$?
kill "$pid" "$launcher" 2>/dev/null || true
wait "$pid" "$launcher" 2>/dev/null || true
exit "$status"
