#!/usr/bin/env bash
# Installs the Debian packages the project needs, skipping the ones already
# there. The lists are in scripts/packages.d/: play/ holds what building and
# playing the game needs, develop/ what the tests, benchmarks, fuzzing and
# packaging add.
#
#   scripts/setup.sh [--play] [OPTIONAL...]
#
# --play installs the play/ lists alone (scripts/play.sh); without it both.
# Each OPTIONAL names a list in scripts/packages.d/optional/ that only some
# builds need (web: the browser build and its test), so that playing does not
# install a compiler for the browser and a browser.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
lists=("$here"/packages.d/play/*.txt)
if [ "${1:-}" = --play ]; then
  shift
else
  lists+=("$here"/packages.d/develop/*.txt)
fi
for o in "$@"; do
  [ -f "$here/packages.d/optional/$o.txt" ] || { echo "setup: no package list named $o" >&2; exit 2; }
  lists+=("$here/packages.d/optional/$o.txt")
done
want=$(cat "${lists[@]}" | sed 's/#.*//' | tr -s ' \n' '\n' | sort -u | grep -v '^$')
missing=()
for p in $want; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  sudo=""
  [ "$(id -u)" -eq 0 ] || sudo="sudo"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "${missing[@]}"
fi
