#!/usr/bin/env bash
# Rewrites the reference drawings after a deliberate change to a picture, glyph or drawing
# primitive, and renders the pictures as PNGs to look at before the new references are committed.
# usage: tests/library/golden/regenerate.sh [BUILD_DIR] [pictures|glyphs|all]   (default: build, pictures)
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../../.." && pwd)
build=${1:-$root/build}
what=${2:-pictures}
case "$what" in
  pictures) filter='StepByStep/PictureReference.*' ;;
  glyphs) filter='GlyphReferences.*' ;;
  all) filter='StepByStep/PictureReference.*:GlyphReferences.*' ;;
  *) echo "usage: $0 [BUILD_DIR] [pictures|glyphs|all]" >&2; exit 2 ;;
esac
[ -f "$build/CMakeCache.txt" ] || cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build "$build" --target zubs-library-tests zubs-render -j4

ZUBS_UPDATE_REFERENCES=1 "$build/tests/zubs-library-tests" --gtest_filter="$filter" --gtest_brief=1

if [ "$what" != glyphs ]; then
  # The step-by-step pictures as the references hold them, at scale 6 in either mode: the
  # window of the reference, the picture box at (110,50) with a five-pixel margin.
  out="$build/reference-pictures"
  mkdir -p "$out"
  for entry in 1:apple 2:ball 7:globe 10:jet 11:key 14:nail 15:octopus 18:ring 25:yo_yo; do
    letter=${entry%%:*} name=${entry#*:}
    for mode in ega cga; do
      printf 'mode %s\nsuppress 1\npen 110 50\npicture %s\npng %s 6 105 45 111 111\n' \
        "$mode" "$letter" "$out/${name}_$mode.png" >"$out/$name.script"
      "$build/zubs-render" "$out/$name.script"
    done
    rm -f "$out/$name.script"
  done
  echo "Look at every picture in $out before committing the references."
fi
git -C "$root" status --short -- tests/library/golden
