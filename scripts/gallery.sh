#!/usr/bin/env bash
# Regenerates the contact sheets in docs/: all 26 pictures with their words in both modes
# (docs/gallery-pictures.png) and all 52 glyphs on their guide lines (docs/gallery-pictures-glyphs.png).
# usage: scripts/gallery.sh [BUILD_DIR] [--force]   (default build/; --force draws the sheets even
# when a picture does not yet match its summary row)
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
build=build
force=0
for arg in "$@"; do
  case "$arg" in
    --force) force=1 ;;
    -*) echo "usage: $0 [BUILD_DIR] [--force]" >&2; exit 2 ;;
    *) build=$arg ;;
  esac
done
[[ -f "$build/CMakeCache.txt" ]] || cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build "$build" --target zubs-render zubs-library-tests -j"$(nproc)"

# A sheet with a missing or wrong picture is not one to publish.
if ! "$build/tests/zubs-library-tests" --gtest_filter='AllPictures/PictureSummary.*' --gtest_brief=1 >"$build/gallery-check.log" 2>&1; then
  grep '^\[  FAILED  \]' "$build/gallery-check.log" | sed 's/, where.*//' | sort -u >&2 || true
  if ((force == 0)); then
    echo "gallery: some pictures do not match their summary rows (above; full log $build/gallery-check.log)." >&2
    echo "gallery: nothing written; run with --force to draw the sheets anyway." >&2
    exit 1
  fi
fi

mkdir -p docs
script=$(mktemp)
trap 'rm -f "$script"' EXIT
echo "gallery docs/gallery-pictures.png 2" >"$script"
"$build/zubs-render" "$script"
echo "gallery: wrote docs/gallery-pictures.png and docs/gallery-pictures-glyphs.png"
