#!/bin/sh
# Rewrites the glyph and question-mark reference drawings beside this script from the
# current code, and renders preview sheets of all 52 glyphs on their guide lines.
# Run it only after a deliberate change to a glyph or to a line, arc or fill, and look at
# the sheets (and `git diff` the references) before committing.
#   usage: regenerate.sh [BUILD_DIR] [PREVIEW_DIR]     (defaults: build, /tmp/zubs-glyph-preview)
set -eu
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../../../.." && pwd)
build=${1:-$root/build}
preview=${2:-/tmp/zubs-glyph-preview}
tests="$build/tests/zubs-library-tests"
render="$build/zubs-render"
[ -x "$tests" ] || { echo "error: $tests not built (cmake --build $build --target zubs-library-tests)" >&2; exit 1; }

ZUBS_UPDATE_REFERENCES=1 "$tests" --gtest_brief=1 \
  --gtest_filter='GlyphReferences.*:QuestionMark.MatchesItsReference'
# A second run compares against what was just written.
"$tests" --gtest_brief=1 --gtest_filter='Glyph*.*:GuideLines.*:QuestionMark.*'

if [ -x "$render" ]; then
  mkdir -p "$preview"
  for kind in upper lower; do
    n=1
    while [ $n -le 26 ]; do
      script="$preview/$kind-$n.script"
      # The glyph on short guide lines at one anchor, as the matching games show it.
      printf 'mode ega\npen 160 100\nlines short\npen 160 100\n%s %d\npng %s/%s-%02d.png 4\n' \
        "$kind" "$n" "$preview" "$kind" "$n" >"$script"
      "$render" "$script"
      rm "$script"
      n=$(( n + 1 ))
    done
  done
  printf 'mode ega\npen 110 50\nquestion\npng %s/question.png 4\n' "$preview" >"$preview/question.script"
  "$render" "$preview/question.script"
  rm "$preview/question.script"
  echo "previews in $preview"
fi
