#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The Tessavar System developers
#
# SPDX-License-Identifier: MIT

# Builds the Debian package with CPack, checks its control fields and its contents, unpacks it
# into a scratch root with `dpkg -x` and starts the program from there on a virtual X display,
# where its window is found by its caption and closed with its Exit button. Without the display
# tools the program is not started, and the test ends as skipped (77) after the package checks.
# Usage: package_test.sh <cpack> <CPackConfig.cmake> <scratch dir> <app id>
#                        [<with_xvfb.sh> <smoke script>]
set -euo pipefail
cpack=$1 config=$2 scratch=$3 id=$4 with_xvfb=${5:-} smoke=${6:-}

fail() {
  echo "package: $*" >&2
  exit 1
}

rm -rf "$scratch"
mkdir -p "$scratch"
"$cpack" --config "$config" -B "$scratch/out" >"$scratch/cpack.log" 2>&1 ||
  fail "cpack failed: $(cat "$scratch/cpack.log")"
mapfile -t debs < <(find "$scratch/out" -maxdepth 1 -name '*.deb')
[ "${#debs[@]}" -eq 1 ] || fail "expected one package, found ${#debs[@]}"
deb=${debs[0]}
echo "package: $(basename "$deb")"

[ "$(dpkg-deb --field "$deb" Package)" = tessavar ] || fail "the package is not named tessavar"
grep -q '@example\.org>$' <<<"$(dpkg-deb --field "$deb" Maintainer)" ||
  fail "the maintainer is not the example.org placeholder"
depends=$(dpkg-deb --field "$deb" Depends)
echo "package: Depends: $depends"
# The libraries the program links, found by dpkg-shlibdeps, the window's font and the toolkit's Russian texts.
names=$(sed 's/ ([^)]*)//g; s/, */\n/g' <<<"$depends")
for need in libc6 libstdc++6 libqt6core6 libqt6gui6 libqt6widgets6 libqt6svg6 fonts-liberation2 \
  qt6-translations-l10n; do
  grep -qxF "$need" <<<"$names" || fail "Depends lacks $need"
done

recommends=$(dpkg-deb --field "$deb" Recommends)
[ "$recommends" = qt6-wayland ] || fail "Recommends is '$recommends', not qt6-wayland"

root=$scratch/root
dpkg -x "$deb" "$root"
expected=$(sort <<EOF_FILES
usr/bin/tessavar
usr/bin/tessavar-calc
usr/share/applications/$id.desktop
usr/share/doc/tessavar/changelog.gz
usr/share/doc/tessavar/copyright
usr/share/icons/hicolor/32x32/apps/$id.png
usr/share/icons/hicolor/32x32@2/apps/$id.png
usr/share/icons/hicolor/scalable/apps/$id.svg
usr/share/man/man1/tessavar-calc.1.gz
usr/share/man/man1/tessavar.1.gz
usr/share/man/ru/man1/tessavar-calc.1.gz
usr/share/man/ru/man1/tessavar.1.gz
usr/share/metainfo/$id.metainfo.xml
EOF_FILES
)
actual=$(cd "$root" && find . -type f -printf '%P\n' | sort)
[ "$actual" = "$expected" ] || fail "the package holds other files than expected:
$(diff <(echo "$expected") <(echo "$actual") || true)"

program=$root/usr/bin/tessavar
[ -x "$program" ] || fail "usr/bin/tessavar is not executable"
# Installed, the program must find its libraries on the system, not in the build tree.
# Whole outputs first: under pipefail, `tool | grep -q` can fail on the tool's SIGPIPE and so
# hide the very match it looks for.
dynamic=$(readelf -d "$program")
grep -Eq 'R(UN)?PATH' <<<"$dynamic" && fail "the program carries a library path"
libraries=$(ldd "$program")
grep -q 'not found' <<<"$libraries" && fail "libraries not found: $libraries"

if [ -z "$smoke" ]; then
  echo "package: the unpacked program was not started: no virtual X display"
  exit 77
fi
bash "$with_xvfb" -s "-screen 0 1280x1024x24" -- bash "$smoke" "$program" "$scratch/window.png"
