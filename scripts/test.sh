#!/usr/bin/env bash
# Sets up and builds zubs, then runs every test. Exits non-zero when any test fails.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
# Warnings are errors here, as in CI; the lint (format and clang-tidy) reads the build's database.
scripts/setup.sh --test -DZUBS_WERROR=ON
cmake --build build -j"$(nproc)"
scripts/lint.sh

# Unit tests, headless renders and the scripted tests under Xvfb (each starts its own server).
ctest --test-dir build --output-on-failure --no-tests=error -j2

# Further test runs (sanitizer builds in their own build directories, fuzzers) go below this line.
# Every unit test, replay script and soak again under AddressSanitizer and UndefinedBehaviorSanitizer
# (build-asan/), and a bounded run of every fuzzer over its corpus and regression cases (build-fuzz/).
scripts/test-sanitizers.sh
scripts/fuzz.sh --runs 5000
