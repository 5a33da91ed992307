#!/usr/bin/env bash
# Builds the Debian packages (fennrow, and fennrow-data with the content)
# from a copy of the source tree with Debian's own tools (dpkg-buildpackage
# -b -us -uc, debian/), checks them with lintian (no error, and no warning
# that debian/*.lintian-overrides does not name with its reason), installs
# them with apt-get as a player would, checks that the installed game answers
# --version, starts headless from any folder and finds its content in
# /usr/share/games/fennrow, that its desktop entry, metainfo and man page are
# in place, and removes them again. The packages and lintian's report are
# kept in build/deb/ (or $FENNROW_BUILD_DIR/deb).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${FENNROW_BUILD_DIR:-$root/build}
out="$build/deb"
sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
packages=(fennrow fennrow-data)

# Packages left installed by a check that was stopped half-way are replaced
# and removed like fresh ones.
for p in "${packages[@]}"; do
  if dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    echo "deb-check: replacing the $p package installed already ($(dpkg-query -W -f='${Version}' "$p"))"
  fi
done

work=$(mktemp -d)
installed=0
cleanup() {
  if [ $installed -eq 1 ]; then
    DEBIAN_FRONTEND=noninteractive $sudo apt-get remove -y -qq "${packages[@]}" >/dev/null || true
  fi
  rm -rf "$work"
}
trap cleanup EXIT
fail() {
  echo "deb-check: $*" >&2
  exit 1
}

version=$(dpkg-parsechangelog -l "$root/debian/changelog" -S Version)
# The tracked and new files of the working tree, without the build folders
# (.gitignore): what a clone of this tree would build.
mkdir -p "$work/src"
git -C "$root" ls-files -z -co --exclude-standard | tar -C "$root" --null -T - -cf - | tar -C "$work/src" -xf -
start=$(date +%s)
(cd "$work/src" && DEB_BUILD_OPTIONS="parallel=$(nproc)" dpkg-buildpackage -b -us -uc >"$work/build.log" 2>&1) || {
  tail -40 "$work/build.log" >&2
  fail "dpkg-buildpackage failed (the whole log: $out/build.log)"
}
rm -rf "$out"
mkdir -p "$out"
cp "$work/build.log" "$work"/*.deb "$work"/*.changes "$work"/*.buildinfo "$out/"
debs=("fennrow_${version}_amd64.deb" "fennrow-data_${version}_all.deb")
for d in "${debs[@]}"; do [ -f "$out/$d" ] || fail "dpkg-buildpackage made no $d: $(ls "$out")"; done
echo "deb-check: dpkg-buildpackage made ${debs[*]} in $(($(date +%s) - start)) s"

# lintian: every tag at pedantic level and above is shown, the overridden
# ones too (O:); an error or an unexplained warning fails. (Shown overrides
# count as failures to lintian itself, so the verdict is a second run.)
lintian --info --display-level ">=pedantic" --show-overrides "$out/fennrow_${version}_amd64.changes" \
  >"$out/lintian.txt" 2>&1 || true
grep -v -e '^running with root privileges' -e '^N:' "$out/lintian.txt" | sed 's/^/lintian: /' || true
errors=$(grep -c '^E: ' "$out/lintian.txt" || true)
warnings=$(grep -c '^W: ' "$out/lintian.txt" || true)
overridden=$(grep -c '^O: ' "$out/lintian.txt" || true)
echo "deb-check: lintian: $errors errors, $warnings warnings, $overridden overridden (named with their reason in debian/*.lintian-overrides)"
lintian --display-level ">=pedantic" --fail-on error,warning "$out/fennrow_${version}_amd64.changes" >/dev/null 2>&1 ||
  fail "lintian failed: $out/lintian.txt"

depends=$(dpkg-deb -f "$out/${debs[0]}" Depends)
for lib in libsdl2-2.0-0 libsdl2-image-2.0-0 libsdl2-mixer-2.0-0 libsdl2-ttf-2.0-0 libfontconfig1 fennrow-data; do
  grep -q "\b$lib\b" <<<"$depends" || fail "Depends lacks $lib: $depends"
done
for d in "${debs[@]}"; do
  if dpkg-deb -c "$out/$d" | grep -q 'savedata'; then fail "$d carries a savedata folder"; fi
done

(cd "$out" && DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "${debs[@]/#/./}" >"$work/apt.log" 2>&1) || {
  cat "$work/apt.log" >&2
  fail "apt-get install ${debs[*]} failed"
}
installed=1

game=/usr/games/fennrow
[ -x $game ] || fail "no $game"
[ "$($game --version)" = "fennrow $version" ] || fail "fennrow --version says '$($game --version)'"
for f in /usr/share/applications/org.fennrow.Fennrow.desktop /usr/share/metainfo/org.fennrow.Fennrow.metainfo.xml \
  /usr/share/icons/hicolor/scalable/apps/org.fennrow.Fennrow.svg /usr/share/man/man6/fennrow.6.gz \
  /usr/share/games/fennrow/map/result.csv /usr/share/doc/fennrow/copyright; do
  [ -f "$f" ] || fail "the package did not install $f"
done

# One frame, headless, started from an empty folder (so that the game finds
# /usr/share/games/fennrow itself), with a player's folder of its own.
player="$work/player"
mkdir -p "$player/cwd"
echo 1 >"$work/one-frame.txt"
out_run=$(cd "$player/cwd" && env HOME="$player" XDG_DATA_HOME="$player/data" $game --replay "$work/one-frame.txt" 2>"$work/run.err") || {
  cat "$work/run.err" >&2
  fail "the installed game did not start"
}
grep -q '^replay: frames=' <<<"$out_run" || fail "no replay report: $out_run"
[ -f "$player/data/fennrow/settings.ini" ] || fail "no settings.ini in the player's folder"
[ ! -e /usr/share/games/fennrow/savedata ] || fail "the game wrote into /usr/share/games/fennrow"

DEBIAN_FRONTEND=noninteractive $sudo apt-get remove -y -qq "${packages[@]}" >"$work/apt.log" 2>&1 || {
  cat "$work/apt.log" >&2
  fail "apt-get remove ${packages[*]} failed"
}
installed=0
[ ! -e $game ] || fail "$game is still there after the removal"
[ ! -e /usr/share/games/fennrow ] || fail "/usr/share/games/fennrow is still there after the removal"
echo "deb-check: ${debs[*]} ($(du -k "$out/${debs[0]}" | cut -f1) + $(du -k "$out/${debs[1]}" | cut -f1) KiB) install, start and are removed; Depends: $depends"
