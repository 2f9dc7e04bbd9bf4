#!/usr/bin/env bash
# Checks the house's walls from the #include lines of src/ and exits non-zero on any breach:
#   1. every quoted include of a file of src/ names a file of src/ (nothing of tools/, no "../");
#   2. there is one common/ folder in the tree, src/common;
#   3. every include runs down the layers below, never up and never sideways: a file may include
#      its own part and the parts of lower layers only;
#   4. only the desktop backend (src/platform/sdl) and its main (src/main.cpp) include SDL or X11,
#      and only the browser backend (src/platform/web) emscripten.
# A part is a folder of src/, or for the files directly in src/platform/ the file itself
# (platform/pc_keys is pc_keys.h and pc_keys.cpp). A new folder of src/ has no layer until it
# is given one here (and in docs/LAYERS.md, which explains each).
# Files git tracks are checked, and new ones it does not ignore.
#   scripts/check-includes.sh [--root DIR]   (DIR: the tree to check, a git checkout; default this one)
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
if (($#)); then
  if [[ $1 == --root && $# == 2 ]]; then
    cd "$2"
  else
    sed -n '2,13p' "$0" | sed 's/^# \{0,1\}//'
    exit 2
  fi
fi

# The layers, lowest first. A part may include the parts of any lower layer; parts on one layer
# know nothing of each other.
LAYERS=(
  "display"
  "settings platform/pc_keys platform/scaling platform/standard_streams"
  "common script"
  "library"
  "progress"
  "voice"
  "activities"
  "shell"
  "cli"
  "platform/store"
  "start"
  "platform/headless platform/sdl platform/web"
  "icon"
  "main"
)

declare -A layer_of=()
for i in "${!LAYERS[@]}"; do
  for part in ${LAYERS[i]}; do layer_of[$part]=$i; done
done

# The part a path of src/ (without the leading src/) belongs to.
part_of() {
  local path=$1
  case $path in
    main.cpp) echo main ;;
    platform/*/*) echo "${path%/*}" | cut -d/ -f1-2 ;;
    platform/*)
      local stem=${path#platform/}
      echo "platform/${stem%%.*}"
      ;;
    */*) echo "${path%%/*}" ;;
    *) echo "${path%%.*}" ;;
  esac
}

findings=0
say() {
  echo "check-includes: $*" >&2
  findings=$((findings + 1))
}

# 2. One common/ root.
mapfile -t commons < <(git ls-files --cached --others --exclude-standard | awk -F/ '{
    for (i = 1; i < NF; i++) if ($i == "common") { d = $1; for (j = 2; j <= i; j++) d = d "/" $j; print d }
  }' | sort -u)
for c in "${commons[@]}"; do
  [[ $c == src/common ]] || say "$c/ is a second common/ folder (the one is src/common)"
done

arrows=0
declare -A seen=()
while IFS= read -r file; do
  rel=${file#src/}
  from=$(part_of "$rel")
  if [[ -z ${layer_of[$from]+x} ]]; then
    say "$file: its part, $from, has no layer (give it one in scripts/check-includes.sh and docs/LAYERS.md)"
    continue
  fi
  n=0
  while IFS= read -r line; do
    n=$((n + 1))
    if [[ $line =~ ^[[:space:]]*#[[:space:]]*include[[:space:]]*\"([^\"]+)\" ]]; then
      inc=${BASH_REMATCH[1]}
      # 1. Names a file of src/.
      if [[ $inc == *../* || $inc == tools/* || ! -f src/$inc ]]; then
        say "$file:$n: \"$inc\" is not a file of src/"
        continue
      fi
      to=$(part_of "$inc")
      [[ $to == "$from" ]] && continue
      if [[ -z ${layer_of[$to]+x} ]]; then
        say "$file:$n: \"$inc\" is in $to, which has no layer"
      elif ((layer_of[$to] >= layer_of[$from])); then
        say "$file:$n: $from includes $to (\"$inc\"), which is not below it"
      elif [[ -z ${seen[$from > $to]+x} ]]; then
        seen[$from > $to]=1
        arrows=$((arrows + 1))
      fi
    elif [[ $line =~ ^[[:space:]]*#[[:space:]]*include[[:space:]]*\<(SDL|X11/|emscripten) ]]; then
      # 4. The window libraries stay in their backends.
      case ${BASH_REMATCH[1]} in
        emscripten) [[ $from == platform/web ]] || say "$file:$n: only platform/web includes emscripten" ;;
        *) [[ $from == platform/sdl || $from == main ]] || say "$file:$n: only platform/sdl and main include SDL and X11" ;;
      esac
    fi
  done <"$file"
done < <(git ls-files --cached --others --exclude-standard -- 'src/*.h' 'src/*.cpp' 'src/*.c' | sort -u)

if ((findings)); then
  echo "check-includes: $findings breaches above" >&2
  exit 1
fi
echo "check-includes: clean (${#LAYERS[@]} layers, $arrows arrows between parts, one common/ root, nothing of tools/)"
