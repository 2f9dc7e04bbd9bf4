#!/bin/bash
# Redraws the Zebra's stripes: writes its outline, renders it with zubs-render from BUILD, cuts
# the stripes to the white of that render and writes the whole body. Usage: zebra_regen.sh BUILD
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=$(cd "$1" && pwd)
dump=$(mktemp)
script=$(mktemp)
trap 'rm -f "$dump" "$script"' EXIT
python3 "$here/zebra.py" outline --write
cmake --build "$build" --target zubs-render -j4 > /dev/null
printf 'mode ega\npen 110 50\npicture 26\ndump %s\n' "$dump" > "$script"
"$build/zubs-render" "$script"
python3 "$here/zebra.py" "$dump" --write
cmake --build "$build" --target zubs-render -j4 > /dev/null
