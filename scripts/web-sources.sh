#!/usr/bin/env bash
# The Debian sources the browser build compiles (SDL2 and the libraries
# around it) come through an apt configuration of the build's own, so that
# the machine's package sources are left as they are: the deb-src entries of
# the Debian mirror this machine already uses (the same URIs, suites,
# components and keys as its deb entries) are written into a private
# sources.list under the web cache, with a state and cache folder of their
# own beside it, and every apt call of the build is given them with -o:
#
#   apt-get "${apt_private[@]}" source --download-only PACKAGE
#
# Sourced by scripts/web.sh, which uses apt_private; run alone, it prepares
# the folder and fetches the source lists. Nothing is written under /etc/apt.
#
#   scripts/web-sources.sh [--update]    (--update fetches the lists again)
set -euo pipefail
web_apt_dir=${FENNROW_WEB_CACHE:-$HOME/.cache/fennrow-web}/apt
apt_private=(-o "Dir::Etc::SourceList=$web_apt_dir/sources.list"
  -o "Dir::Etc::SourceParts=$web_apt_dir/sources.list.d"
  -o "Dir::State=$web_apt_dir/state" -o "Dir::Cache=$web_apt_dir/cache")
# As root apt fetches as the user _apt, who cannot enter a home folder; the
# folder is the caller's own anyway.
[ "$(id -u)" -ne 0 ] || apt_private+=(-o APT::Sandbox::User=root)

web_sources_prepare() {
  local entries lines f
  mkdir -p "$web_apt_dir/sources.list.d" "$web_apt_dir/state/lists/partial" "$web_apt_dir/cache/archives/partial"
  entries=""
  # deb822 files: every stanza whose Types has deb, as deb-src.
  for f in /etc/apt/sources.list.d/*.sources; do
    [ -f "$f" ] || continue
    case $f in */fennrow-deb-src.sources) continue ;; esac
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
    return 1
  fi
  printf '%s\n' "$lines" >"$web_apt_dir/sources.list.new"
  printf '%s\n' "$entries" >"$web_apt_dir/sources.list.d/debian-src.sources.new"
  # New entries (the machine's mirror changed) fetch the lists again.
  local changed=0
  cmp -s "$web_apt_dir/sources.list.new" "$web_apt_dir/sources.list" || changed=1
  cmp -s "$web_apt_dir/sources.list.d/debian-src.sources.new" "$web_apt_dir/sources.list.d/debian-src.sources" || changed=1
  mv -f "$web_apt_dir/sources.list.new" "$web_apt_dir/sources.list"
  mv -f "$web_apt_dir/sources.list.d/debian-src.sources.new" "$web_apt_dir/sources.list.d/debian-src.sources"
  if [ $changed = 1 ] || [ "${1:-}" = --update ] || ! ls "$web_apt_dir/state/lists/"*Sources* >/dev/null 2>&1; then
    echo "web-sources: fetching the Debian source lists into $web_apt_dir"
    apt-get "${apt_private[@]}" update -qq
  fi
  for f in /etc/apt/sources.list.d/fennrow-deb-src.sources /etc/apt/sources.list.d/fennrow-deb-src.list; do
    [ ! -f "$f" ] || echo "web-sources: $f was added by an older build and is no longer needed; remove it when you like"
  done
}

web_sources_prepare "$@"
