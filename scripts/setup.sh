#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The Tessavar System developers
#
# SPDX-License-Identifier: MIT

# Installs what building, running and testing Tessavar System needs on Debian 12.
# Safe to run again: it installs only the packages that are missing and generates the
# ru_RU.UTF-8 locale (used by the tests that prove the conversions ignore the process locale).
set -euo pipefail

packages=(
  # toolchain and libraries
  cmake make g++ pkg-config clang libclang-rt-14-dev clang-format
  # the check of the shell scripts (scripts/check_format.sh)
  shellcheck
  # one compiler cache for the package's three pip builds (tests/install/python_pip_test.sh)
  ccache
  # the files a run opens (tests/cli/design_read_once_test.sh)
  strace
  libgtest-dev libgmock-dev libbenchmark-dev
  # the command-line program: its options, design files, parallel loops and local optimiser
  libcli11-dev nlohmann-json3-dev libtbb-dev libnlopt-cxx-dev
  # the least-squares solver of the calibration of a built system from its measured field
  libceres-dev
  # the reference values of the tests (tests/calc/reference_values.py)
  python3-mpmath bc
  # the field analysis references (tests/analysis/reference_values.py) and the numpy benchmark
  python3-numpy python3-scipy
  qt6-base-dev qt6-svg-dev libqt6svg6 libxkbcommon-dev
  # fonts with full Cyrillic coverage
  fonts-dejavu-core fonts-liberation2 fontconfig
  # the toolkit's own texts in Russian (qtbase_ru.qm)
  qt6-translations-l10n
  # a real X display for the window, screenshots and driving it from outside
  xvfb xauth xdotool x11-utils x11-apps imagemagick
  # a real window manager on that display, for the window's frame and its placement
  openbox
  # locales for the locale-independence tests
  locales
  # desktop integration and packaging checks
  desktop-file-utils appstream dpkg-dev file lintian reuse python3 man-db
  # the window as a native Wayland client, under a headless compositor
  qt6-wayland weston
  # reading the window from outside as a screen reader does (AT-SPI over D-Bus)
  dbus at-spi2-core python3-pyatspi gir1.2-atspi-2.0
  # the check of the include rules of the source tree
  python3
  # the Python package (python/): its binding to numpy (python3-numpy above), its tests and the
  # README's plot of a deviation map
  pybind11-dev python3-pybind11 python3-dev python3-pytest python3-matplotlib
  # the package as pip and wheels install it, offline (pyproject.toml: pip install ., python3 -m
  # build --wheel, into virtual environments), its stubs checked by stubtest, and the notebook
  # tour of docs/ run by nbclient in a Jupyter kernel
  python3-venv python3-pip python3-setuptools python3-wheel python3-build python3-mypy
  python3-nbclient python3-nbformat python3-ipykernel
  # a notebook kernel of the package's tests, interrupted as a notebook's Stop button does
  python3-jupyter-client
  # the check that the package's docstrings follow numpydoc (tests/python/test_docstrings.py)
  python3-numpydoc
)

as_root() {
  if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi
}

missing=()
for p in "${packages[@]}"; do
  status=$(dpkg-query -W -f='${Status}' "$p" 2>/dev/null) || true
  if [ "$status" != 'install ok installed' ]; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -gt 0 ]; then
  echo "setup: installing ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  as_root apt-get update -qq
  as_root apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

locales=$(locale -a 2>/dev/null) || true
if ! grep -qi '^ru_RU\.utf-\?8$' <<<"$locales"; then
  echo "setup: generating the ru_RU.UTF-8 locale"
  as_root localedef -i ru_RU -f UTF-8 ru_RU.UTF-8
fi
