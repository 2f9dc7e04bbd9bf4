#!/usr/bin/env bash
# Serves the web page built by scripts/build-web.sh on http://127.0.0.1:PORT/ (default 8080)
# for trying it in a browser. Ctrl+C stops it.
set -euo pipefail
ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
DIR=${1:-$ROOT/build-web}
PORT=${2:-8080}
{ [ -s "$DIR/index.html" ] && [ -s "$DIR/zubs.wasm" ]; } ||
  { echo "serve-web: $DIR holds no built page; run scripts/build-web.sh first" >&2; exit 1; }
command -v node >/dev/null 2>&1 || { echo "serve-web: Node.js is missing" >&2; exit 1; }
exec node "$ROOT/web/serve.mjs" "$DIR" "$PORT"
