#!/bin/sh

# SPDX-FileCopyrightText: 2026 The Tessavar System developers
#
# SPDX-License-Identifier: MIT

# Every benchmark in one go: the core and the conversions, one Calculate click through the window,
# the error box for a text of ten million characters, start-up and memory against the toolkit's
# floor, the field rate against numpy, the field table (CSV and .npy), the inductances and the
# whole winding's field, the systems of coils and their calibration, the optimisation of the outer
# coils, and the Python package's field against the C++ library and numpy. Figures only; nothing
# here is a test.
# Usage: bench/run.sh [BUILD_DIR]   (default: build-bench in the repository)
set -eu

here=$(cd "$(dirname "$0")" && pwd)
build=${1:-"$here/../build-bench"}
runtime=$(mktemp -d)
trap 'rm -rf "$runtime"' EXIT INT TERM
export XDG_RUNTIME_DIR="$runtime"

"$build/bench/tessavar_core_bench"
echo
QT_QPA_PLATFORM=offscreen "$build/bench/tessavar_click_bench" -median 9 2>&1 |
  grep -v -e '^QWARN' -e 'does not support raise'
echo
QT_QPA_PLATFORM=offscreen "$build/bench/tessavar_error_box_bench" 2>&1 | grep -e '^QINFO' -e '^FAIL'
"$here/startup.sh" "$build"
echo
"$build/bench/tessavar_field_bench" "$build/cli/tessavar-calc" "$here/numpy_field_rate.py"
echo
"$build/bench/tessavar_field_table_bench" "$build/cli/tessavar-calc"
echo
"$build/bench/tessavar_analysis_bench"
echo
"$build/bench/tessavar_system_bench"
echo
"$build/bench/tessavar_fit_bench"
echo
"$here/optimise.sh" "$build"
echo
/usr/bin/python3 "$here/python_field_bench.py" "$build"
