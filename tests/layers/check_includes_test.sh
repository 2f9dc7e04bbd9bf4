#!/usr/bin/env bash
# scripts/check-includes.sh against small trees of its own: a clean one passes, and each breach,
# added alone to it, is refused with a line that names the file and what is wrong.
#   check_includes_test.sh SOURCE_DIR
set -euo pipefail
CHECK=${1:?the source tree}/scripts/check-includes.sh
T=$(mktemp -d "${TMPDIR:-/tmp}/zubs-layers.XXXXXX")
trap 'rm -rf "$T"' EXIT

# A clean tree: a game part including the display, a backend including the game's shell.
clean_tree() {
  rm -rf "$T/tree"
  mkdir -p "$T/tree/src/display" "$T/tree/src/shell" "$T/tree/src/platform/sdl" "$T/tree/src/common" \
    "$T/tree/tools/replay"
  printf '#pragma once\n' >"$T/tree/src/display/screen.h"
  printf '#pragma once\n#include "display/screen.h"\n' >"$T/tree/src/common/globals.h"
  printf '#include "common/globals.h"\n#include "display/screen.h"\n' >"$T/tree/src/shell/menu.cpp"
  printf '#pragma once\n' >"$T/tree/src/shell/menu.h"
  printf '#include <SDL.h>\n#include "shell/menu.h"\n' >"$T/tree/src/platform/sdl/window.cpp"
  printf '#pragma once\n' >"$T/tree/src/platform/sdl/window.h"
  printf '#pragma once\n' >"$T/tree/tools/replay/player.h"
  git -C "$T/tree" init -q
}

failures=0
clean_tree
if ! out=$("$CHECK" --root "$T/tree" 2>&1); then
  echo "FAIL clean tree refused: $out"
  failures=$((failures + 1))
fi

# name | file to write | its text | what the refusal must say
while IFS='|' read -r name file text expected; do
  clean_tree
  mkdir -p "$(dirname "$T/tree/$file")"
  printf '%b' "$text" >"$T/tree/$file"
  if out=$("$CHECK" --root "$T/tree" 2>&1); then
    echo "FAIL $name: passed ($out)"
    failures=$((failures + 1))
  elif [[ $out != *"$expected"* ]]; then
    echo "FAIL $name: said \"$out\", not \"$expected\""
    failures=$((failures + 1))
  fi
done <<'CASES'
a tool's header|src/shell/replay.cpp|#include "replay/player.h"\n|src/shell/replay.cpp:1: "replay/player.h" is not a file of src/
a path up out of src|src/shell/up.cpp|#include "../tools/replay/player.h"\n|src/shell/up.cpp:1: "../tools/replay/player.h" is not a file of src/
a second common root|tools/common/words.h|#pragma once\n|tools/common/ is a second common/ folder
an arrow up|src/display/up.cpp|\n#include "shell/menu.h"\n|src/display/up.cpp:2: display includes shell ("shell/menu.h"), which is not below it
an arrow sideways|src/platform/web/page.cpp|#include "platform/sdl/window.h"\n|platform/web includes platform/sdl
a backend from the game|src/shell/window.cpp|#include "platform/sdl/window.h"\n|shell includes platform/sdl
a folder with no layer|src/garden/rose.cpp|#include "display/screen.h"\n|its part, garden, has no layer
SDL outside its backend|src/shell/sdl.cpp|#include <SDL.h>\n|src/shell/sdl.cpp:1: only platform/sdl and main include SDL and X11
CASES

if ((failures)); then
  echo "check_includes_test: $failures failures"
  exit 1
fi
echo "check_includes_test: ok"
