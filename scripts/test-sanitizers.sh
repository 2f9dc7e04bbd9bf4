#!/usr/bin/env bash
# Builds everything with AddressSanitizer and UndefinedBehaviorSanitizer (ZUBS_SANITIZE=ON) into
# build-asan/ and runs the tests there under ctest: every unit test, every replay script and
# the soaks with leak checking on, then the tests that open a real window under Xvfb with leak
# checking off. Any sanitizer report fails the test it happens in.
#   scripts/test-sanitizers.sh [--build DIR] [--headless-only]
#
# Why the window tests run without leak checking: SDL's X11 and audio drivers leave blocks
# behind at exit inside the system's libraries (libdbus, and a driver module that is unloaded
# before the leak check runs, so its frames cannot even be named). None of it is ours, and
# the same game code runs headless above with leak checking on. Address and undefined-
# behaviour checks stay on for them. The two tests that take figures of time and CPU
# (sdl.idle_cpu, sdl.startup) and the stress tests labelled "figures" are skipped here: a
# sanitized build is several times slower, so their bounds say nothing about it. The browser
# build's tests (label web) are left to the main run: they build with emscripten, not here.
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
ASAN_BASE=halt_on_error=1:check_initialization_order=1:strict_init_order=1:detect_invalid_pointer_pairs=0
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
JOBS=$(nproc)

echo "== sanitizers: unit tests, replays and soaks (leaks checked)"
ASAN_OPTIONS=$ASAN_BASE:detect_leaks=1 \
  ctest --test-dir "$BUILD" --output-on-failure --no-tests=error -j"$JOBS" -LE 'sdl|stress|web'

if ((WINDOW)); then
  echo "== sanitizers: real-window tests under Xvfb (leaks not checked)"
  ASAN_OPTIONS=$ASAN_BASE:detect_leaks=0 \
    ctest --test-dir "$BUILD" --output-on-failure -j"$JOBS" -L 'sdl|stress' -LE figures \
      -E '^sdl\.(idle_cpu|startup)$'
fi
