#!/usr/bin/env bash
# Builds the browser version into build-web/ (index.html, fennrow.js,
# fennrow.wasm.gz, and the content in sets listed in packs.json, each fetched
# when the game first needs it) with Debian's emscripten.
#
#   scripts/web.sh [-Os|-O2]     (default -Os: 6% smaller than -O2, and
#                                 the same 60 frames per second here)
#
# Emscripten's own SDL ports download from the internet, so SDL2, SDL2_image,
# SDL2_mixer, SDL2_ttf, freetype, zlib and mpg123 are built here from Debian's
# source packages into ~/.cache/fennrow-web/<recipe>-<versions>/ (or under
# $FENNROW_WEB_CACHE), once: later builds reuse them while the Debian versions
# stay the same. The sources are fetched through an apt configuration of the
# build's own (scripts/web-sources.sh), never by changing the machine's.
# The default content comes from the desktop build (build/content), which is
# brought up to date first.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
opt=${1:--Os}
case $opt in -O2 | -Os | -O3 | -Oz) ;; *) echo "usage: $0 [-O2|-Os]" >&2; exit 2 ;; esac

"$root/scripts/setup.sh" web
# Sets apt_private: the options of the build's own apt configuration.
. "$root/scripts/web-sources.sh"

# Debian's emscripten needs Debian's acorn, which this machine's node may not
# look for in Debian's module folder.
acorn=$(dpkg -L node-acorn | awk '/\/acorn$/ && !found { print; found = 1 }')
export NODE_PATH=$(dirname "$acorn")${NODE_PATH:+:$NODE_PATH}

jobs=$(nproc)
packages=(zlib freetype libsdl2 libsdl2-image mpg123 libsdl2-mixer libsdl2-ttf)
# Bump when the way the libraries are built changes: a new cache folder.
recipe=r1

# The versions of a source package the mirror offers, newest first.
source_versions() {
  apt-cache "${apt_private[@]}" showsrc --only-source "$1" | sed -n 's/^Version: //p' | sort -u | sort -rV
}

# Fetches a source package into the shared sources folder (once) and prints
# its .dsc. A mirror may lack a file the newest upload lists (a signature, a
# security update's tarball): then the next older version is taken. The files
# are checked against the .dsc's sums.
fetch() {
  local p=$1 v dsc ok sum file
  cd "$cache/sources"
  while read -r v; do
    dsc="${p}_${v#*:}.dsc"
    [ -f "$dsc" ] || apt-get "${apt_private[@]}" source --download-only "$p=$v" >/dev/null 2>&1 || true
    [ -f "$dsc" ] || continue
    ok=1
    while read -r sum _ file; do
      case $file in *.asc) continue ;; esac
      [ -f "$file" ] && [ "$(sha256sum "$file" | cut -d' ' -f1)" = "$sum" ] || ok=0
    done < <(sed -n '/^Checksums-Sha256:/,/^[^ ]/{/^ /p}' "$dsc")
    if [ $ok = 1 ]; then
      echo "$dsc"
      return 0
    fi
  done < <(source_versions "$p")
  echo "web: cannot fetch the Debian source of $p (from the lists in $web_apt_dir; scripts/web-sources.sh --update fetches them again)" >&2
  return 1
}

cache=${FENNROW_WEB_CACHE:-$HOME/.cache/fennrow-web}
mkdir -p "$cache/sources"
declare -A dscs
key="emscripten_$(dpkg-query -W -f='${Version}' emscripten)"
for p in "${packages[@]}"; do
  dscs[$p]=$(fetch "$p")
  key+=" ${dscs[$p]%.dsc}"
done
# The folder is named by the versions it was built from.
prefix="$cache/$recipe-$(echo "$key" | sed 's/ /-/g; s/~/./g; s/+dfsg//g')"
mkdir -p "$prefix"
echo "web: libraries in $prefix"

unpack() {
  local p=$1 dir="$prefix/src/$1"
  [ -d "$dir" ] && return 0
  mkdir -p "$prefix/src"
  dpkg-source --no-check -x "$cache/sources/${dscs[$p]}" "$dir" >/dev/null
  rm -f "$prefix/src/"*.orig*.tar.* # copies of what is in the sources folder
}

log() { echo "web: $*"; }
cmake_lib() { # source dir, build dir, extra args...
  local s=$1 b=$2
  shift 2
  emcmake cmake -S "$s" -B "$b" -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" \
    -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" -DBUILD_SHARED_LIBS=OFF \
    -DCMAKE_C_FLAGS_RELEASE="-O2 -DNDEBUG" "$@" >"$b.log" 2>&1 &&
    nice -n 10 cmake --build "$b" -j"$jobs" >>"$b.log" 2>&1 &&
    cmake --install "$b" >>"$b.log" 2>&1
}

build_lib() {
  local p=$1 s="$prefix/src/$1" b="$prefix/build/$1"
  [ -f "$prefix/.built-$p" ] && return 0
  unpack "$p"
  log "building $p (log in $b.log)"
  rm -rf "$b"
  mkdir -p "$b"
  case $p in
  zlib)
    (cd "$s" && CFLAGS="-O2" emconfigure ./configure --static --prefix="$prefix" &&
      nice -n 10 emmake make -j"$jobs" libz.a && emmake make install) >"$b.log" 2>&1
    ;;
  freetype)
    # With the zlib above: its own copy would clash with it at the link.
    cmake_lib "$s" "$b" -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
      -DFT_DISABLE_BROTLI=ON -DFT_REQUIRE_ZLIB=ON -DZLIB_ROOT="$prefix"
    ;;
  libsdl2)
    cmake_lib "$s" "$b" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_TESTS=OFF
    ;;
  libsdl2-image)
    cmake_lib "$s" "$b" -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_DEPS_SHARED=OFF -DSDL2IMAGE_VENDORED=OFF \
      -DSDL2IMAGE_BACKEND_STB=ON -DSDL2IMAGE_JPG=OFF -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_JXL=OFF \
      -DSDL2IMAGE_TIF=OFF -DSDL2IMAGE_WEBP=OFF -DSDL2IMAGE_SVG=OFF -DSDL2IMAGE_XCF=OFF -DSDL2IMAGE_LBM=OFF \
      -DSDL2IMAGE_PCX=OFF -DSDL2IMAGE_XPM=OFF -DSDL2IMAGE_XV=OFF -DSDL2IMAGE_QOI=OFF -DSDL2IMAGE_PNM=OFF \
      -DSDL2IMAGE_TGA=OFF -DSDL2IMAGE_GIF=OFF
    ;;
  mpg123)
    # Only the decoding library, in portable C (no assembly, no output modules).
    # config.sub knows no emscripten; a cross host keeps configure from
    # running what it compiles.
    (cd "$b" && CFLAGS="-O2" emconfigure "$s/configure" --host=wasm32-unknown-linux-gnu --prefix="$prefix" \
      --disable-shared --enable-static --with-cpu=generic_fpu --disable-components --enable-libmpg123 \
      --disable-modules --disable-largefile &&
      nice -n 10 emmake make -j"$jobs" && emmake make install) >"$b.log" 2>&1
    ;;
  libsdl2-mixer)
    cmake_lib "$s" "$b" -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_DEPS_SHARED=OFF -DSDL2MIXER_VENDORED=OFF \
      -DSDL2MIXER_MP3=ON -DSDL2MIXER_MP3_DRMP3=OFF -DSDL2MIXER_MP3_MPG123=ON -DSDL2MIXER_FLAC=OFF \
      -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_VORBIS=OFF -DSDL2MIXER_CMD=OFF \
      -DMPG123_INCLUDE_DIR="$prefix/include" -DMPG123_LIBRARY="$prefix/lib/libmpg123.a"
    ;;
  libsdl2-ttf)
    cmake_lib "$s" "$b" -DSDL2TTF_SAMPLES=OFF -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF \
      -DFREETYPE_INCLUDE_DIRS="$prefix/include/freetype2" -DFREETYPE_LIBRARY="$prefix/lib/libfreetype.a"
    ;;
  esac || {
    echo "web: building $p failed; the end of $b.log:" >&2
    tail -30 "$b.log" >&2
    exit 1
  }
  touch "$prefix/.built-$p"
}

for p in "${packages[@]}"; do build_lib "$p"; done

# The default content and the tools that make it come from the desktop build.
host="$root/build"
[ -f "$host/CMakeCache.txt" ] || cmake -S "$root" -B "$host" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$host" -j"$jobs" --target fennrow_content_root fennrow-cp932

# The browser's content root (no saves): the resource folder plain, since
# the page fetches it in sets (web/pack_content.py), and the font cut to the
# characters the game shows (web/font_subset.py, which fails the build when
# one of them has no glyph).
out="$root/build-web"
stage="$out/stage"
rm -rf "$stage"
mkdir -p "$stage"
for f in "$host/content"/*; do
  case $(basename "$f") in savedata | resource.qpk | resource) ;; *) cp -r "$f" "$stage/" ;; esac
done
plain="$host/content-plain/resource"
[ -d "$plain" ] || plain="$host/content/resource"
cp -r "$plain" "$stage/resource"
font=/usr/share/fonts/opentype/ipafont-gothic/ipag.ttf
mkdir -p "$stage$(dirname "$font")"
# The first set's cut holds what the English game draws; each language pack
# carries a cut of its own with its texts' characters too (font/ipag.ttf,
# which the kit takes first while the language is on).
/usr/bin/python3 "$root/web/font_subset.py" "$font" "$stage$font" "$stage" "$root/src" --skip=lang
for lang in "$stage"/lang/*/; do
  [ -d "$lang" ] || continue
  mkdir -p "$lang/font"
  /usr/bin/python3 "$root/web/font_subset.py" "$font" "$lang/font/ipag.ttf" "$stage" "$root/src"
done
# English text is drawn in a Latin font where the kit finds one at its Debian
# path (the condensed cut first, as on the desktop); staged there under usr/,
# it comes with the first content set.
for latin in /usr/share/fonts/truetype/dejavu/DejaVuSansCondensed.ttf /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf; do
  [ -f "$latin" ] || continue
  mkdir -p "$stage$(dirname "$latin")"
  /usr/bin/python3 "$root/web/font_subset.py" "$latin" "$stage$latin" "$stage" "$root/src" --latin
  break
done
[ -n "$(ls "$stage/usr/share/fonts/truetype/dejavu" 2>/dev/null)" ] || { echo "web.sh: no DejaVu Sans to stage (fonts-dejavu-core)" >&2; exit 1; }

# The browser's C library has no code page 932: its table comes from this
# machine's converter.
mkdir -p "$out/generated"
"$host/fennrow-cp932" "$out/generated/cp932_table.inc"

log "building the game ($opt)"
launcher=()
if command -v ccache >/dev/null; then
  launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
  # Paths below the clone are hashed relative to it, so another clone of the
  # same code (a CI run) finds what this one compiled.
  export CCACHE_BASEDIR="$root" CCACHE_NOHASHDIR=1
fi
emcmake cmake -S "$root" -B "$out/cmake" -DCMAKE_BUILD_TYPE=Release -DFENNROW_TESTS=OFF -DFENNROW_BENCH=OFF \
  -DCMAKE_CXX_FLAGS_RELEASE="$opt -DNDEBUG" -DCMAKE_C_FLAGS_RELEASE="$opt -DNDEBUG" \
  -DFENNROW_WEB_PREFIX="$prefix" -DFENNROW_WEB_OPT="$opt" \
  -DFENNROW_WEB_GENERATED="$out/generated" -DCMAKE_FIND_ROOT_PATH="$prefix" \
  -DFENNROW_WEB_OUT="$out" "${launcher[@]}" >"$out/cmake.log" 2>&1 || { tail -30 "$out/cmake.log" >&2; exit 1; }
nice -n 10 cmake --build "$out/cmake" -j"$jobs" --target fennrow
cp -f "$out/fennrow.html" "$out/index.html"
# The content in sets, and the module gzip-packed: the page unpacks both, as
# a plain server compresses nothing.
/usr/bin/python3 "$root/web/pack_content.py" "$stage" "$out" "$out/png-cache"
gzip -9 -n -c "$out/fennrow.wasm" >"$out/fennrow.wasm.gz"
rm -f "$out/fennrow.data" "$out/fennrow-data.js"
# Offline and installable: the manifest, its icons and the service worker.
/usr/bin/python3 "$root/web/offline_files.py" "$root/web" "$out" "$stage/resource/t_bg_00.png"
for f in index.html fennrow.js fennrow.wasm.gz packs.json; do
  printf 'web: %-15s %8d KiB\n' "$f" $(($(stat -c %s "$out/$f") / 1024))
done
echo "web: serve it with: python3 -m http.server -d build-web 8000 (then open http://127.0.0.1:8000/)"
