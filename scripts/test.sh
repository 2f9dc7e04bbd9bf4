#!/usr/bin/env bash
# Sets up and builds zubs, then runs every test. Exits non-zero when any test fails.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
scripts/setup.sh

# Unit tests, headless renders and the scripted tests under Xvfb (each starts its own server).
ctest --test-dir build --output-on-failure --no-tests=error -j2

# Further test runs (sanitizer builds in their own build directories, fuzzers) go below this line.
