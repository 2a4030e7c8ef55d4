#!/usr/bin/env bash
# Builds the libraries the browser build links against, from Debian's own source packages,
# with Emscripten, into one prefix. Emscripten's bundled ports would download from the
# internet, so they are not used. The prefix lives in a cache folder outside the source tree,
# keyed by the library versions (those of the installed -dev packages, so desktop and browser
# builds use the same code), Emscripten's version and this recipe's revision: it is built
# once and reused after. An interrupted build resumes with the library it stopped at.
#
#   tools/web/deps.sh          build when missing, print the prefix
#   tools/web/deps.sh --path   print the prefix it would use (nothing is built)
set -euo pipefail

# Debian source package -> the -dev package whose version picks the source to fetch.
SOURCES=(
  libsdl2:libsdl2-dev libsdl2-image:libsdl2-image-dev libsdl2-mixer:libsdl2-mixer-dev
  libsdl2-ttf:libsdl2-ttf-dev freetype:libfreetype-dev harfbuzz:libharfbuzz-dev
  box2d:libbox2d-dev fribidi:libfribidi-dev sqlite3:libsqlite3-dev fmtlib:libfmt-dev
  nlohmann-json3:nlohmann-json3-dev
)

# Bump when the way the libraries are built changes: the cache is then built afresh.
RECIPE=1

JOBS="${JOBS:-$(nproc 2>/dev/null || echo 2)}"
[ "$JOBS" -gt 6 ] && JOBS=6
export NODE_PATH="${NODE_PATH:-/usr/share/nodejs}"

versions=""
for entry in "${SOURCES[@]}"; do
  src="${entry%%:*}" dev="${entry#*:}"
  v="$(dpkg-query -W -f='${source:Version}' "$dev" 2>/dev/null || true)"
  if [ -z "$v" ]; then echo "web deps: $dev is not installed (run tools/bootstrap.sh)" >&2; exit 1; fi
  versions+="$src=$v "
done
emver="$(emcc --version | head -n1)"
key="$(printf '%s\n%s\nrecipe %s\n' "$versions" "$emver" "$RECIPE" | sha256sum | cut -c1-16)"
CACHE="${IRONBRICK_WEB_DEPS:-${XDG_CACHE_HOME:-$HOME/.cache}/ironbrick/web-deps}"
PREFIX="$CACHE/$key"

if [ "${1:-}" = "--path" ]; then echo "$PREFIX"; exit 0; fi
if [ -f "$PREFIX/.complete" ]; then echo "$PREFIX"; exit 0; fi

echo "web deps: building into $PREFIX (once; about five to six minutes on 2 cores)" >&2
WORK="$CACHE/work-$key"
mkdir -p "$WORK/apt/lists/partial" "$WORK/apt/cache/archives/partial" "$WORK/apt/parts" "$PREFIX/.built"
# The work folder goes once everything is in place; a failed build leaves it for its logs.

# A private deb-src list: the system's apt configuration stays as it is.
cat > "$WORK/apt/sources.list" <<LIST
deb-src http://deb.debian.org/debian bookworm main
deb-src http://deb.debian.org/debian bookworm-updates main
deb-src http://deb.debian.org/debian-security bookworm-security main
LIST
APT=(-o "Dir::Etc::SourceList=$WORK/apt/sources.list" -o "Dir::Etc::SourceParts=$WORK/apt/parts"
     -o "Dir::State::Lists=$WORK/apt/lists" -o "Dir::Cache=$WORK/apt/cache" -o Debug::NoLocking=1
     -o APT::Sandbox::User=root)
cd "$WORK"
if [ ! -f "$WORK/.sources" ]; then
  apt-get "${APT[@]}" update -qq
  wanted=()
  for pair in $versions; do wanted+=("$pair"); done
  apt-get "${APT[@]}" source -qq "${wanted[@]}" >/dev/null
  touch "$WORK/.sources"
fi
srcdir() { find "$WORK" -maxdepth 1 -type d -name "$1-[0-9]*" | head -n1; }

CM=(-G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_SHARED_LIBS=OFF -DCMAKE_INSTALL_PREFIX="$PREFIX"
    -DCMAKE_PREFIX_PATH="$PREFIX" -DCMAKE_FIND_ROOT_PATH="$PREFIX" -DCMAKE_INSTALL_LIBDIR=lib)
built() { [ -f "$PREFIX/.built/$1" ]; }
build() {  # name, source dir, cmake options...
  local name="$1" dir="$2"; shift 2
  built "$name" && return
  local t0=$SECONDS
  emcmake cmake -S "$dir" -B "$WORK/build-$name" "${CM[@]}" "$@" >"$WORK/$name.log" 2>&1 &&
    cmake --build "$WORK/build-$name" -j"$JOBS" >>"$WORK/$name.log" 2>&1 &&
    cmake --install "$WORK/build-$name" >>"$WORK/$name.log" 2>&1 ||
    { tail -n 40 "$WORK/$name.log" >&2; echo "web deps: $name failed" >&2; exit 1; }
  touch "$PREFIX/.built/$name"
  echo "web deps: $name $((SECONDS - t0)) s" >&2
}

build sdl2 "$(srcdir libsdl2)" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF
build freetype "$(srcdir freetype)" -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
  -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON
build harfbuzz "$(srcdir harfbuzz)" -DHB_HAVE_FREETYPE=ON -DHB_BUILD_SUBSET=OFF -DHB_BUILD_UTILS=OFF \
  -DHB_HAVE_GLIB=OFF -DHB_HAVE_ICU=OFF -DHB_HAVE_GOBJECT=OFF
build sdl2-image "$(srcdir libsdl2-image)" -DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_BACKEND_STB=ON \
  -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_JXL=OFF -DSDL2IMAGE_TIF=OFF -DSDL2IMAGE_WEBP=OFF -DSDL2IMAGE_SAMPLES=OFF
build sdl2-mixer "$(srcdir libsdl2-mixer)" -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_OGG_STB=ON \
  -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MP3=OFF -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_OPUS=OFF \
  -DSDL2MIXER_SAMPLES=OFF
build sdl2-ttf "$(srcdir libsdl2-ttf)" -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=ON -DSDL2TTF_SAMPLES=OFF
build box2d "$(srcdir box2d)" -DBOX2D_BUILD_UNIT_TESTS=OFF -DBOX2D_BUILD_TESTBED=OFF -DBOX2D_BUILD_DOCS=OFF
build fmt "$(srcdir fmtlib)" -DFMT_TEST=OFF -DFMT_DOC=OFF
build json "$(srcdir nlohmann-json3)" -DJSON_BuildTests=OFF -DJSON_Install=ON

# fribidi ships its generated tables, so only its library is built, with autotools (it has
# no CMake build). --host marks the build as a cross build: configure cannot run wasm.
if ! built fribidi; then
  t0=$SECONDS
  ( cd "$(srcdir fribidi)" && emconfigure ./configure --host=wasm32-unknown-none --prefix="$PREFIX" \
      --disable-shared --enable-static >"$WORK/fribidi.log" 2>&1 &&
      emmake make -C lib -j"$JOBS" install >>"$WORK/fribidi.log" 2>&1 ) ||
    { tail -n 40 "$WORK/fribidi.log" >&2; echo "web deps: fribidi failed" >&2; exit 1; }
  touch "$PREFIX/.built/fribidi"
  echo "web deps: fribidi $((SECONDS - t0)) s" >&2
fi

# SQLite: the amalgamation is generated with the host's compiler and tclsh, then compiled with
# emcc. A browser tab has no shared memory for WAL's index: exclusive locking keeps the index
# on the heap; the store's file format is the desktop's.
if ! built sqlite; then
  t0=$SECONDS
  ( cd "$(srcdir sqlite3)" && ./configure --disable-tcl --disable-readline >"$WORK/sqlite.log" 2>&1 &&
      make -j"$JOBS" sqlite3.c >>"$WORK/sqlite.log" 2>&1 &&
      emcc -O2 -c sqlite3.c -o sqlite3.o -DSQLITE_THREADSAFE=0 -DSQLITE_OMIT_LOAD_EXTENSION \
        -DSQLITE_DEFAULT_LOCKING_MODE=1 >>"$WORK/sqlite.log" 2>&1 &&
      mkdir -p "$PREFIX/lib" "$PREFIX/include" && rm -f "$PREFIX/lib/libsqlite3.a" &&
      emar rcs "$PREFIX/lib/libsqlite3.a" sqlite3.o && cp sqlite3.h sqlite3ext.h "$PREFIX/include/" ) ||
    { tail -n 40 "$WORK/sqlite.log" >&2; echo "web deps: sqlite failed" >&2; exit 1; }
  touch "$PREFIX/.built/sqlite"
  echo "web deps: sqlite $((SECONDS - t0)) s" >&2
fi

printf '%s\n%s\n' "$versions" "$emver" > "$PREFIX/.complete"
rm -rf "$WORK"
echo "$PREFIX"
