#!/usr/bin/env bash
# Packs the game of build/ (or FENNROW_BUILD_DIR) as a Debian package, installs
# it with apt-get as a player would, checks that the installed game answers
# --version and starts headless from /usr/share/fennrow, and removes it again.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${FENNROW_BUILD_DIR:-$root/build}
sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"

# A package left installed by a check that was stopped half-way is replaced
# and removed like a fresh one.
if dpkg-query -W -f='${Status}' fennrow 2>/dev/null | grep -q 'install ok installed'; then
  echo "deb-check: replacing the fennrow package installed already ($(dpkg-query -W -f='${Version}' fennrow))"
fi

work=$(mktemp -d)
installed=0
cleanup() {
  if [ $installed -eq 1 ]; then
    DEBIAN_FRONTEND=noninteractive $sudo apt-get remove -y -qq fennrow >/dev/null || true
  fi
  rm -rf "$work"
}
trap cleanup EXIT
fail() {
  echo "deb-check: $*" >&2
  exit 1
}

version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
[ -n "$version" ] || fail "no configured build in $build"
cpack --config "$build/CPackConfig.cmake" -B "$work" >"$work/cpack.log" 2>&1 || {
  cat "$work/cpack.log" >&2
  fail "cpack failed"
}
deb="fennrow_${version}_amd64.deb"
[ -f "$work/$deb" ] || fail "cpack made no $deb: $(ls "$work")"

depends=$(dpkg-deb -f "$work/$deb" Depends)
for lib in libsdl2-2.0-0 libsdl2-image-2.0-0 libsdl2-mixer-2.0-0 libsdl2-ttf-2.0-0; do
  grep -q "\b$lib\b" <<<"$depends" || fail "Depends lacks $lib: $depends"
done
if dpkg-deb -c "$work/$deb" | grep -q 'savedata'; then fail "the package carries a savedata folder"; fi

(cd "$work" && DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "./$deb" >"$work/apt.log" 2>&1) || {
  cat "$work/apt.log" >&2
  fail "apt-get install ./$deb failed"
}
installed=1

[ "$(command -v fennrow)" = /usr/bin/fennrow ] || fail "fennrow is not /usr/bin/fennrow"
[ "$(fennrow --version)" = "fennrow $version" ] || fail "fennrow --version says '$(fennrow --version)'"

# One frame, headless, from the installed content root, with a player's
# folder of its own.
player="$work/player"
mkdir -p "$player"
echo 1 >"$work/one-frame.txt"
out=$(cd /usr/share/fennrow && env HOME="$player" XDG_DATA_HOME="$player/data" fennrow --replay "$work/one-frame.txt" 2>"$work/run.err") || {
  cat "$work/run.err" >&2
  fail "the installed game did not start"
}
grep -q '^replay: frames=' <<<"$out" || fail "no replay report: $out"
[ -f "$player/data/fennrow/settings.ini" ] || fail "no settings.ini in the player's folder"
[ ! -e /usr/share/fennrow/savedata ] || fail "the game wrote into /usr/share/fennrow"

DEBIAN_FRONTEND=noninteractive $sudo apt-get remove -y -qq fennrow >"$work/apt.log" 2>&1 || {
  cat "$work/apt.log" >&2
  fail "apt-get remove fennrow failed"
}
installed=0
[ ! -e /usr/bin/fennrow ] || fail "/usr/bin/fennrow is still there after the removal"
echo "deb-check: $deb ($(du -k "$work/$deb" | cut -f1) KiB) installs, starts and is removed; Depends: $depends"
