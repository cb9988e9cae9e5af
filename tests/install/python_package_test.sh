#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The Tessavar System developers
#
# SPDX-License-Identifier: MIT

# The Python package installed: `cmake --install --component Python` into a scratch prefix puts
# it in Debian's layout, lib/python3/dist-packages/tessavar; the Debian package python3-tessavar,
# built with CPack, holds exactly that and its documents, depends on the interpreter, numpy and
# the libraries the module links, and, unpacked with `dpkg -x`, imports and prints the window's
# B0 text of the default design.
# Usage: python_package_test.sh <build dir> <cpack> <scratch dir> <python> <B0 text>
set -euo pipefail
build=$1 cpack=$2 scratch=$3 python=$4 b0=$5
site=lib/python3/dist-packages

fail() {
  echo "python package: $*" >&2
  exit 1
}

files="tessavar/__init__.py
tessavar/__init__.pyi
tessavar/_core.$("$python" -c 'import sysconfig; print(sysconfig.get_config_var("SOABI"))').so
tessavar/_design.py
tessavar/_errors.py
tessavar/_results.py
tessavar/_system.py
tessavar/_core.pyi
tessavar/_design.pyi
tessavar/_results.pyi
tessavar/_system.pyi
tessavar/_version.py
tessavar/py.typed"

# The package's files under a folder.
files_under() {
  awk -v folder="$1" '{ print folder "/" $0 }' <<<"$files"
}

# B0 of the default design, printed by the package found under `root`, alone on the path.
check_import() {
  local root=$1 out
  out=$(cd / && env -u PYTHONPATH PYTHONPATH="$root" PYTHONNOUSERSITE=1 "$python" -c \
    "import tessavar; print(tessavar.__file__); print(tessavar.Design().calculate().texts['eB0'])")
  [ "$(sed -n 1p <<<"$out")" = "$root/tessavar/__init__.py" ] || fail "imported $(sed -n 1p <<<"$out")"
  [ "$(sed -n 2p <<<"$out")" = "$b0" ] || fail "B0 is '$(sed -n 2p <<<"$out")', not '$b0'"
}

rm -rf "$scratch"
mkdir -p "$scratch"
prefix=$scratch/prefix
cmake --install "$build" --prefix "$prefix" --component Python >/dev/null
actual=$(cd "$prefix" && find . -type f -printf '%P\n' | grep -v '^share/doc/' | sort)
[ "$actual" = "$(files_under "$site" | sort)" ] ||
  fail "installed files differ: $actual"
check_import "$prefix/$site"

"$cpack" --config "$build/CPackConfigPython.cmake" -B "$scratch/out" >"$scratch/cpack.log" 2>&1 ||
  fail "cpack failed: $(cat "$scratch/cpack.log")"
mapfile -t debs < <(find "$scratch/out" -maxdepth 1 -name '*.deb')
[ "${#debs[@]}" -eq 1 ] || fail "expected one package, found ${#debs[@]}"
deb=${debs[0]}
echo "python package: $(basename "$deb")"
[ "$(dpkg-deb --field "$deb" Package)" = python3-tessavar ] || fail "the package's name"
[ "$(dpkg-deb --field "$deb" Section)" = python ] || fail "the package's section"
names=$(dpkg-deb --field "$deb" Depends | sed 's/ ([^)]*)//g; s/, */\n/g')
echo "python package: Depends: $(dpkg-deb --field "$deb" Depends)"
for need in python3 python3-numpy libc6 libstdc++6 libtbb12; do
  grep -qxF "$need" <<<"$names" || fail "Depends lacks $need"
done
root=$scratch/root
dpkg -x "$deb" "$root"
expected=$( (files_under "usr/$site"
  echo usr/share/doc/python3-tessavar/changelog.gz
  echo usr/share/doc/python3-tessavar/copyright) | sort)
actual=$(cd "$root" && find . -type f -printf '%P\n' | sort)
[ "$actual" = "$expected" ] || fail "the package holds other files than expected:
$(diff <(echo "$expected") <(echo "$actual") || true)"
module=$(find "$root/usr/$site/tessavar" -name '_core.*.so')
dynamic=$(readelf -d "$module")
grep -Eq 'R(UN)?PATH' <<<"$dynamic" && fail "the module carries a library path"
check_import "$root/usr/$site"
echo "python package: installed and packaged; B0 $b0"
