#!/usr/bin/env bash
# Adds deb-src entries for the Debian mirror this machine already uses (the same
# URIs, suites and components as its deb entries), so that `apt-get source`
# can fetch the libraries the browser build compiles itself. Does nothing when
# the entries are there already.
set -euo pipefail
sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
out=/etc/apt/sources.list.d/fennrow-deb-src.sources
[ -f "$out" ] && exit 0

entries=""
# deb822 files: every stanza whose Types has deb, as deb-src.
for f in /etc/apt/sources.list.d/*.sources; do
  [ -f "$f" ] || continue
  [ "$f" = "$out" ] && continue
  entries+=$(awk '
    function flush() {
      if (types ~ /(^|[ \t])deb([ \t]|$)/ && uris ~ /debian/) {
        printf "Types: deb-src\nURIs: %s\nSuites: %s\nComponents: %s\n", uris, suites, comps
        if (signed != "") printf "Signed-By: %s\n", signed
        printf "\n"
      }
      types = uris = suites = comps = signed = ""
    }
    /^[ \t]*$/ { flush(); next }
    /^#/ { next }
    /^Types:/ { sub(/^Types:[ \t]*/, ""); types = $0 }
    /^URIs:/ { sub(/^URIs:[ \t]*/, ""); uris = $0 }
    /^Suites:/ { sub(/^Suites:[ \t]*/, ""); suites = $0 }
    /^Components:/ { sub(/^Components:[ \t]*/, ""); comps = $0 }
    /^Signed-By:/ { sub(/^Signed-By:[ \t]*/, ""); signed = $0 }
    END { flush() }' "$f")$'\n'
done
# One-line sources: "deb [options] URI suite components" as deb-src.
lines=$(cat /etc/apt/sources.list /etc/apt/sources.list.d/*.list 2>/dev/null |
  sed -n 's/^[ \t]*deb[ \t]\+\(.*debian.*\)$/deb-src \1/p' || true)

if [ -z "${entries//[$'\n']/}" ] && [ -z "$lines" ]; then
  echo "web-sources: no Debian deb entries found to mirror as deb-src" >&2
  exit 1
fi
tmp=$(mktemp)
printf '%s\n' "$entries" >"$tmp"
if [ -n "$lines" ]; then
  $sudo tee /etc/apt/sources.list.d/fennrow-deb-src.list >/dev/null <<<"$lines"
fi
$sudo install -m 644 "$tmp" "$out"
rm -f "$tmp"
$sudo apt-get update -qq
