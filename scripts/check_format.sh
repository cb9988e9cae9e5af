#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The Tessavar System developers
#
# SPDX-License-Identifier: MIT

# Fails when clang-format (with the repository's .clang-format) would change any C++ file, or
# when shellcheck (with .shellcheckrc) finds anything in a shell script.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  mapfile -t files < <(git ls-files '*.cpp' '*.h')
  mapfile -t scripts < <(git ls-files 'scripts/*.sh' 'tests/*.sh' 'bench/*.sh' .ci/run)
else
  mapfile -t files < <(find . -path ./build\* -prune -o \( -name '*.cpp' -o -name '*.h' \) -print)
  mapfile -t scripts < <(find scripts tests bench -name '*.sh'; echo .ci/run)
fi
clang-format --dry-run --Werror "${files[@]}"
echo "format: ${#files[@]} files as clang-format writes them"
shellcheck "${scripts[@]}"
echo "shellcheck: ${#scripts[@]} scripts without a finding"
