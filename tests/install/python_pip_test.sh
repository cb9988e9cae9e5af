#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The Tessavar System developers
#
# SPDX-License-Identifier: MIT

# The Python package as pip users get it, offline, with Debian's pip, setuptools, build and
# pybind11: from a copy of the source tree (pyproject.toml, setup.py running the project's CMake)
#   pip:   `pip install --no-index --no-build-isolation .` into a fresh virtual environment;
#   wheel: `python3 -m build --wheel --no-isolation`, then the wheel into a fresh one;
#   sdist: `python3 -m build --sdist --no-isolation`, then pip builds and installs the source
#          distribution (MANIFEST.in) alone, without the tree.
# Each way the environment (with the system's site packages, for Debian's numpy) imports its
# own copy of the package, alone on the path, with the project's version and the window's B0 text
# of the default design; the package holds exactly the files `cmake --install --component
# Python` installs (those of the Debian package); `pip uninstall` takes it away again.
# Usage: python_pip_test.sh pip|wheel|sdist <source dir> <build dir> <scratch dir> <python>
#        <version> <B0 text>
set -euo pipefail
mode=$1 source=$2 build=$3 scratch=$4 python=$5 version=$6 b0=$7

fail() {
  echo "python $mode: $*" >&2
  exit 1
}

rm -rf "$scratch"
mkdir -p "$scratch/src"
# The source tree as a checkout or a tarball has it: none of the build folders, the repository or
# a previous setuptools run.
tar -C "$source" --exclude='./build*' --exclude=./.git --exclude='./*.egg-info' \
  --exclude=__pycache__ -cf - . | tar -C "$scratch/src" -xf -

# The three ways build the same engine from the same sources with the same flags: one compiler
# cache in the build tree serves them all, so that the second and the third are not three times
# the first (paths are taken relative to the build folder, which each way sets up alike).
if command -v ccache >/dev/null; then
  export CMAKE_C_COMPILER_LAUNCHER=ccache CMAKE_CXX_COMPILER_LAUNCHER=ccache
  export CCACHE_DIR=$build/python_pip_ccache CCACHE_BASEDIR=/ CCACHE_NOHASHDIR=1
fi

venv=$scratch/venv
"$python" -m venv --system-site-packages "$venv"
log=$scratch/build.log
# From / and with no PYTHONPATH: nothing but the environment's own copy can be found.
cd /
export PYTHONNOUSERSITE=1
unset PYTHONPATH
case $mode in
  pip)
    "$venv/bin/python" -m pip install --no-index --no-build-isolation --no-cache-dir \
      "$scratch/src" >"$log" 2>&1 || fail "pip install failed: $(tail -40 "$log")"
    ;;
  wheel)
    "$python" -m build --wheel --no-isolation --outdir "$scratch/dist" "$scratch/src" \
      >"$log" 2>&1 || fail "python3 -m build failed: $(tail -40 "$log")"
    tag=$("$python" -c 'import sys; print(f"cp{sys.version_info[0]}{sys.version_info[1]}")')
    mapfile -t wheels < <(find "$scratch/dist" -maxdepth 1 -name '*.whl' -printf '%f\n')
    [ "${#wheels[@]}" -eq 1 ] || fail "expected one wheel, found ${wheels[*]}"
    [[ ${wheels[0]} == "tessavar-$version-$tag-$tag-linux_"*.whl ]] ||
      fail "the wheel is named ${wheels[0]}"
    wheel=$scratch/dist/${wheels[0]}
    "$venv/bin/python" -m pip install --no-index --no-cache-dir "$wheel" >"$scratch/install.log" \
      2>&1 || fail "pip install of the wheel failed: $(cat "$scratch/install.log")"
    ;;
  sdist)
    "$python" -m build --sdist --no-isolation --outdir "$scratch/dist" "$scratch/src" \
      >"$log" 2>&1 || fail "python3 -m build --sdist failed: $(tail -40 "$log")"
    sdist=$scratch/dist/tessavar-$version.tar.gz
    [ -f "$sdist" ] || fail "no $(basename "$sdist") in $(ls "$scratch/dist")"
    "$venv/bin/python" -m pip install --no-index --no-build-isolation --no-cache-dir "$sdist" \
      >"$scratch/install.log" 2>&1 ||
      fail "pip install of the source distribution failed: $(tail -40 "$scratch/install.log")"
    ;;
  *) fail "unknown mode (pip, wheel or sdist)" ;;
esac

site=$("$venv/bin/python" -c 'import sysconfig; print(sysconfig.get_paths()["platlib"])')
out=$("$venv/bin/python" -c "
import importlib.metadata as m, tessavar
print(tessavar.__file__)
print(tessavar.__version__, m.version('tessavar'))
print(' '.join(m.requires('tessavar') or []))
print(tessavar.Design().calculate().texts['eB0'])")
[ "$(sed -n 1p <<<"$out")" = "$site/tessavar/__init__.py" ] || fail "imported $(sed -n 1p <<<"$out")"
[ "$(sed -n 2p <<<"$out")" = "$version $version" ] ||
  fail "version and distribution version are '$(sed -n 2p <<<"$out")', not $version"
grep -q '^numpy' <<<"$(sed -n 3p <<<"$out")" || fail "the distribution does not require numpy"
[ "$(sed -n 4p <<<"$out")" = "$b0" ] || fail "B0 is '$(sed -n 4p <<<"$out")', not '$b0'"

# The same files as the CMake install of the package (its compiled bytecode aside).
cmake --install "$build" --prefix "$scratch/reference" --component Python >/dev/null
expected=$(cd "$scratch/reference/lib/python3/dist-packages/tessavar" && find . -type f -printf '%P\n' | sort)
actual=$(cd "$site/tessavar" && find . -type f -not -path '*__pycache__*' -printf '%P\n' | sort)
[ "$actual" = "$expected" ] || fail "the package's files differ from the CMake install's:
$(diff <(echo "$expected") <(echo "$actual") || true)"
module=$(find "$site/tessavar" -name '_core.*.so')
readelf -d "$module" | grep -Eq 'R(UN)?PATH' && fail "the module carries a library path"

"$venv/bin/python" -m pip uninstall -y tessavar >"$scratch/uninstall.log" 2>&1 ||
  fail "pip uninstall failed: $(cat "$scratch/uninstall.log")"
[ ! -e "$site/tessavar" ] || fail "pip uninstall left $(find "$site/tessavar" -type f | head -3)"
if "$venv/bin/python" -c 'import tessavar' 2>/dev/null; then
  fail "tessavar still imports after pip uninstall"
fi
echo "python $mode: tessavar $version installed in a virtual environment, B0 $b0, uninstalled"
