#!/usr/bin/env bash
# Builds zubs as a web page with Debian's emscripten: OUTDIR (default build-web/) gets
# index.html, zubs.js and zubs.wasm, which any static web host can serve as they are.
# The build trees go to OUTDIR/.work (or $ZUBS_WEB_WORK). The font tables are made by a
# zubs-fontgen built for this machine: $ZUBS_HOST_FONTGEN names one, or one is built here; the
# page's icons likewise by a zubs-icon ($ZUBS_HOST_ICON, or built here with the host's compiler).
set -euo pipefail
ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)

usage() { echo "usage: scripts/build-web.sh [OUTDIR]" >&2; exit 2; }
[ $# -le 1 ] || usage
case "${1:-}" in -h|--help) echo "usage: scripts/build-web.sh [OUTDIR]  (default: build-web)"; exit 0 ;; -*) usage ;; esac
OUT=${1:-$ROOT/build-web}
mkdir -p "$OUT"
OUT=$(cd "$OUT" && pwd)
WORK=${ZUBS_WEB_WORK:-$OUT/.work}
mkdir -p "$WORK"

for tool in emcc emcmake cmake c++ pkg-config; do
  command -v "$tool" >/dev/null 2>&1 ||
    { echo "build-web: '$tool' is missing (scripts/setup.sh installs emscripten and the build tools)" >&2; exit 1; }
done
# emscripten's JS optimiser needs Debian's acorn, which a Node.js from elsewhere does not look for.
[ -d /usr/share/nodejs ] && export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}

FONTGEN=${ZUBS_HOST_FONTGEN:-}
if [ -z "$FONTGEN" ]; then
  FONTGEN=$WORK/host/zubs-fontgen
  SRC=$ROOT/tools/fontgen/fontgen.cpp
  if [ ! -x "$FONTGEN" ] || [ "$SRC" -nt "$FONTGEN" ] || [ "$ROOT/src/display/cp437.h" -nt "$FONTGEN" ]; then
    mkdir -p "$WORK/host"
    echo "build-web: building zubs-fontgen for this machine"
    # shellcheck disable=SC2046  # pkg-config's flags are words of their own
    c++ -std=c++20 -O2 -I"$ROOT/src" -o "$FONTGEN" "$SRC" $(pkg-config --cflags --libs freetype2)
  fi
fi
[ -x "$FONTGEN" ] || { echo "build-web: $FONTGEN is not an executable zubs-fontgen" >&2; exit 1; }

JOBS=$( (nproc 2>/dev/null || echo 2) | tr -d ' ')
ICON=${ZUBS_HOST_ICON:-}
if [ -z "$ICON" ]; then
  echo "build-web: building zubs-icon for this machine"
  cmake -S "$ROOT" -B "$WORK/host-tools" -DCMAKE_BUILD_TYPE=Release -DZUBS_BUILD_TESTS=OFF -DZUBS_BUILD_BENCH=OFF >/dev/null
  cmake --build "$WORK/host-tools" --target zubs-icon -j"$JOBS" >/dev/null
  ICON=$WORK/host-tools/zubs-icon
fi
[ -x "$ICON" ] || { echo "build-web: $ICON is not an executable zubs-icon" >&2; exit 1; }
# Compiled for size (-Oz), not speed: about 6 KB less gzipped wasm, and the page mostly waits.
# With WebAssembly's 128-bit SIMD (the fill paints sixteen pixels a step) and bulk memory (a
# memset or a screen clear is one instruction), which every current browser runs.
emcmake cmake -S "$ROOT" -B "$WORK/wasm" -DCMAKE_BUILD_TYPE=Release "-DCMAKE_CXX_FLAGS=-msimd128 -mbulk-memory" \
  "-DCMAKE_CXX_FLAGS_RELEASE=-Oz -DNDEBUG" \
  -DZUBS_HOST_FONTGEN="$FONTGEN" -DZUBS_HOST_ICON="$ICON" -DZUBS_WEB_SITE="$OUT" -DZUBS_BUILD_TESTS=OFF -DZUBS_BUILD_BENCH=OFF >/dev/null
cmake --build "$WORK/wasm" --target zubs -j"$JOBS"

for f in index.html zubs.js zubs.wasm zubs_page.js settings.js sw.js manifest.webmanifest icon-192.png icon-512.png icon-maskable-512.png \
  screenshot-menu.png screenshot-shapes.png; do
  [ -s "$OUT/$f" ] || { echo "build-web: $OUT/$f was not made" >&2; exit 1; }
done
size() { printf '%s bytes, %s gzipped' "$(wc -c <"$1" | tr -d ' ')" "$(gzip -9c "$1" | wc -c | tr -d ' ')"; }
echo "build-web: $OUT/zubs.wasm: $(size "$OUT/zubs.wasm")"
echo "build-web: $OUT/zubs.js: $(size "$OUT/zubs.js")"
echo "build-web: serve it with scripts/serve-web.sh, or copy the folder's files to any web host"
