#!/usr/bin/env bash
# Regenerates docs/screenshots/*.png from a headless session (docs/screenshots.replay),
# each shown at 4:3 as the window shows it.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
build=${1:-build}
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
"$build/zubs-replay" docs/screenshots.replay "$out" >/dev/null
"$build/zubs-replay" --four-colour docs/screenshots.replay "$out/four" >/dev/null
mkdir -p docs/screenshots
for f in "$out"/*.png; do
  convert "$f" -filter point -resize 960x720\! "docs/screenshots/$(basename "$f")"
done
convert "$out/four/menu.png" -filter point -resize 960x720\! docs/screenshots/menu-four-colour.png
convert "$out/four/shapes.png" -filter point -resize 960x720\! docs/screenshots/shapes-four-colour.png
ls docs/screenshots
