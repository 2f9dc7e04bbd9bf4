#!/usr/bin/env bash
# Sets up and builds the game alone (no tools, tests or benchmarks), then plays it; arguments go to
# the game (--four-colour, --fullscreen, ...).
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
scripts/setup.sh
cmake --build build --target zubs -j"$(nproc)"
if [[ ! -x build/zubs ]]; then
  echo "play: build/zubs was not built" >&2
  exit 1
fi
exec build/zubs "$@"
