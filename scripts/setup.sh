#!/usr/bin/env bash
# Installs the Debian packages zubs needs (only those missing) and configures build/.
#   scripts/setup.sh           what building and playing the game need
#   scripts/setup.sh --test    that, and what the tests, lint, benchmarks, web page and package need
#   scripts/setup.sh [--test] --list   prints the packages of that level, one a line, and stops
# scripts/play.sh runs the first, scripts/test.sh the second. Other arguments go to the configure
# step (scripts/test.sh gives -DZUBS_WERROR=ON).
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."

test_level=0
list_only=0
configure=()
for arg in "$@"; do
  case "$arg" in
    --test) test_level=1 ;;
    --list) list_only=1 ;;
    -D*) configure+=("$arg") ;;
    *) echo "usage: scripts/setup.sh [--test] [--list] [-DNAME=VALUE...]" >&2; exit 2 ;;
  esac
done

# Building and playing: the compiler, CMake, SDL2 (window, keys, sound), FreeType and the PC fonts
# (the character tables are made from them at build time), libpng and zlib (the icon drawing tool),
# X11 (idle waits sleep on the X connection), espeak-ng (the voice comfort) and SQLite (the progress
# store).
play_packages=(
  cmake g++ make pkg-config
  libsdl2-dev libfreetype-dev fonts-pc libpng-dev zlib1g-dev libx11-dev
  libespeak-ng-dev espeak-ng-data libsqlite3-dev
)
# The tests on top: GoogleTest and Google Benchmark; Xvfb and the X tools the window tests drive;
# ImageMagick and sox for pictures and sound; clang for the sanitizer and fuzz builds and the lint
# (clang-format, clang-tidy); emscripten,
# terser (minifies the page's scripts), Chromium, Node.js and npm for the web page; the Debian tools that build and check the package.
test_packages=(
  libgtest-dev libgmock-dev libbenchmark-dev
  xvfb xdotool imagemagick sox x11-apps x11-utils x11-xserver-utils
  clang-14 libclang-rt-14-dev clang-format-14 clang-tidy-14
  emscripten chromium terser
  debhelper dpkg-dev lintian desktop-file-utils appstream
  shellcheck sqlite3
)
# Where Node.js and npm came with another package of Node.js they are kept.
command -v node >/dev/null 2>&1 || test_packages+=(nodejs)
command -v npm >/dev/null 2>&1 || test_packages+=(npm)

packages=("${play_packages[@]}")
((test_level)) && packages+=("${test_packages[@]}")
if ((list_only)); then
  printf '%s\n' "${packages[@]}"
  exit 0
fi

missing=()
for package in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "${package}" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("${package}")
  fi
done

if ((${#missing[@]} > 0)); then
  echo "setup: installing ${missing[*]}"
  if [[ "$(id -u)" -eq 0 ]]; then
    sudo=()
  elif command -v sudo >/dev/null 2>&1; then
    sudo=(sudo)
  else
    echo "setup: these packages are missing and there is no sudo to install them: ${missing[*]}" >&2
    exit 1
  fi
  "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -q
  "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends "${missing[@]}"
fi

# The page's test tools from npm, pinned in tests/web/package-lock.json: Playwright's driver for the
# browser tests and ESLint for scripts/lint.sh. Installed again only when the lock file changed.
if ((test_level)) && [[ ! tests/web/node_modules/.package-lock.json -nt tests/web/package-lock.json ]]; then
  echo "setup: installing the page's test tools (npm ci in tests/web)"
  (cd tests/web && npm ci --no-audit --no-fund --loglevel=error)
fi

# The tests and benchmarks are configured only at the test level, or when build/ already has them.
if ((test_level)); then
  cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZUBS_BUILD_TESTS=ON -DZUBS_BUILD_BENCH=ON "${configure[@]}"
elif [[ -f build/CMakeCache.txt ]]; then
  cmake -S . -B build "${configure[@]}"
else
  cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZUBS_BUILD_TESTS=OFF -DZUBS_BUILD_BENCH=OFF "${configure[@]}"
fi
