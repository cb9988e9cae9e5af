#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The Tessavar System developers
#
# SPDX-License-Identifier: MIT

# The window read from outside over AT-SPI, as a screen reader reads it. Run inside a D-Bus
# session on an X display: xvfb-run -a dbus-run-session -- atspi_names.sh <tessavar> <reader.py>
set -euo pipefail
program=$1
reader=$2

# The test driver may ask Qt for the offscreen platform, which has no accessibility bridge.
export QT_QPA_PLATFORM=xcb
# Qt exposes its widgets only when a screen reader is announced; here none is, so ask for it.
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1

/usr/libexec/at-spi-bus-launcher --launch-immediately &
launcher=$!
"$program" &
pid=$!
status=0
/usr/bin/python3 "$reader" tessavar 'Tessavar System V1.0' || status=$?
kill "$pid" "$launcher" 2>/dev/null || true
wait "$pid" "$launcher" 2>/dev/null || true
exit "$status"
