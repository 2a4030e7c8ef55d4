#!/usr/bin/env bash
# Builds the game for the browser into build-web/: index.html, index.js, index.wasm and
# index.data (the content, fonts cut to the texts' characters), with the app manifest, the
# icons and the offline worker beside them. Installs what is missing first (Emscripten,
# Chromium, fonttools, the browser test's driver); the libraries are built from Debian's
# sources once into a cache folder outside the tree (see tools/web/deps.sh) and reused.
#
#   tools/web.sh           build
#   tools/web.sh --test    build, then play it in headless Chromium (tools/web/test.sh)
#
# Serve it with `python3 -m http.server -d build-web 8000` and open http://localhost:8000/
# (see the README for a phone on the same network).
source "$(dirname "$0")/common.sh"
[ "$JOBS" -gt 6 ] && JOBS=6
export JOBS

WEB_PACKAGES=(emscripten chromium python3-fonttools dpkg-dev ninja-build librsvg2-bin tcl)
command -v node >/dev/null 2>&1 || WEB_PACKAGES+=(nodejs)
command -v npm >/dev/null 2>&1 || WEB_PACKAGES+=(npm)
missing=()
for p in "${WEB_PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "web: installing ${missing[*]}"
  SUDO=""; [ "$(id -u)" -ne 0 ] && SUDO="sudo"
  $SUDO env DEBIAN_FRONTEND=noninteractive apt-get update -qq
  $SUDO env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
export NODE_PATH="${NODE_PATH:-/usr/share/nodejs}"

OUT="${IRONBRICK_WEB_BUILD:-build-web}"
PREFIX="$(tools/web/deps.sh)"
mkdir -p "$OUT/cmake"
/usr/bin/python3 tools/web/subset_fonts.py assets "$OUT/cmake/fonts" >/dev/null
emcmake cmake -S . -B "$OUT/cmake" -G Ninja -DCMAKE_BUILD_TYPE=Release -DIRONBRICK_TESTS=OFF \
  -DIRONBRICK_BENCH=OFF -DCMAKE_PREFIX_PATH="$PREFIX" -DCMAKE_FIND_ROOT_PATH="$PREFIX" \
  -DIRONBRICK_WEB_OUT="$PWD/$OUT" -DIRONBRICK_WEB_FONTS="$PWD/$OUT/cmake/fonts" >/dev/null
# The content is packed when the page links: link again so edited content is never stale.
rm -f "$OUT/index.html"
cmake --build "$OUT/cmake" -j"$JOBS" --target ironbrick

# The page's companions: manifest, icons and the offline worker, whose cache is named after
# this build's files so a new build replaces the old copy on the phone.
cp app/web/manifest.webmanifest app/web/icon.svg "$OUT/"
for size in 192 512; do
  [ "$OUT/icon-$size.png" -nt app/web/icon.svg ] ||
    rsvg-convert -w "$size" -h "$size" -o "$OUT/icon-$size.png" app/web/icon.svg
done
files=(index.html index.js index.wasm index.data manifest.webmanifest icon.svg icon-192.png icon-512.png)
build_id="$(cd "$OUT" && cat "${files[@]}" | sha256sum | cut -c1-12)"
list="$(printf "'./%s', " "${files[@]}")"
sed -e "s|__BUILD_ID__|$build_id|" -e "s|__FILES__|'./', ${list%, }|" app/web/sw.js > "$OUT/sw.js"

gz() { gzip -9 -c "$OUT/$1" | wc -c; }
total=0
for f in "${files[@]}"; do total=$((total + $(gz "$f"))); done
echo "web: built $OUT/ (build $build_id): $(du -cb "${files[@]/#/$OUT/}" | tail -1 | cut -f1) bytes," \
  "$total bytes gzip-compressed"

tools/web/test.sh --install
if [ "${1:-}" = "--test" ]; then exec tools/web/test.sh; fi
