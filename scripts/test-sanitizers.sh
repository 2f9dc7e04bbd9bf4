#!/usr/bin/env bash
# Builds everything with AddressSanitizer and UndefinedBehaviorSanitizer (ZUBS_SANITIZE=ON) into
# build-asan/ and runs the tests there under ctest, leaks checked: every unit test, every replay
# script, the soaks, and the tests that open a real window under Xvfb. Any sanitizer report
# fails the test it happens in.
#   scripts/test-sanitizers.sh [--build DIR] [--headless-only]
#
# One leak is not counted: libdbus keeps a block it never frees once SDL has asked it about the
# session (tests/stress/lsan_suppressions.txt); it is not ours. The tests that take figures of
# time and CPU (sdl.idle_cpu, sdl.idle_cpu_game, sdl.startup, and any test labelled "figures")
# are skipped: a sanitized build is several times slower, so their bounds say nothing about it.
# The browser build's tests (label web) are left to the main run: they build with emscripten.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."

BUILD=build-asan
WINDOW=1
while (($#)); do
  case $1 in
    --build) BUILD=$2; shift 2 ;;
    --headless-only) WINDOW=0; shift ;;
    *) sed -n '2,7p' "$0" | sed 's/^# \{0,1\}//'; exit 2 ;;
  esac
done

# -O1 with line tables: the sanitizers' own advice, asserts left on, and a build half as long.
cmake -S . -B "$BUILD" -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG="-O1 -g1" -DCMAKE_C_FLAGS_DEBUG="-O1 -g1" \
  -DZUBS_SANITIZE=ON -DZUBS_BUILD_BENCH=OFF >/dev/null
cmake --build "$BUILD" -j"$(nproc)"

# Stop at the first report, with a stack; check the order of static initialisers too.
export ASAN_OPTIONS=detect_leaks=1:halt_on_error=1:check_initialization_order=1:strict_init_order=1
export LSAN_OPTIONS=suppressions=$PWD/tests/stress/lsan_suppressions.txt:print_suppressions=0
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
EXCLUDE_LABELS='web|figures'
((WINDOW)) || EXCLUDE_LABELS="$EXCLUDE_LABELS|sdl|stress"
ctest --test-dir "$BUILD" --output-on-failure --no-tests=error -j"$(nproc)" -LE "$EXCLUDE_LABELS" \
  -E '^sdl\.(idle_cpu.*|startup)$'
