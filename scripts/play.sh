#!/usr/bin/env bash
# Sets up and builds zubs, then plays it; arguments go to the game (--four-colour, --fullscreen, ...).
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
scripts/setup.sh
if [[ ! -x build/zubs ]]; then
  echo "play: build/zubs was not built" >&2
  exit 1
fi
exec build/zubs "$@"
