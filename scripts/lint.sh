#!/usr/bin/env bash
# Checks the tree against its own rules and exits non-zero on any finding:
#   1. clang-format-14 in check mode over every tracked .cpp, .h and .c file (.clang-format);
#   2. clang-tidy-14 with the project's .clang-tidy over the sources of src/ and tools/ that the
#      desktop build compiles, read from BUILD/compile_commands.json (every finding is an error);
#   3. shellcheck over every tracked shell script (*.sh and .ci/run; .shellcheckrc), every
#      severity, following the files they source;
#   4. ESLint with tests/web/eslint.config.mjs (the recommended rules) over web/ and tests/web/,
#      from tests/web/node_modules (npm ci in tests/web; scripts/setup.sh --test runs it).
# The browser backend (src/platform/web/) is built by emscripten only, so it is formatted but not
# tidied here.
#   scripts/lint.sh [--build DIR] [--jobs N] [--format-only | --tidy-only | --shell-only | --js-only]
# BUILD (default build/) must be configured and built: the tools include headers that the build
# generates. scripts/setup.sh does both.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."

BUILD=build
JOBS=$(($(nproc) > 6 ? 6 : $(nproc)))
FORMAT=1
TIDY=1
SHELL_CHECK=1
JS=1
while (($#)); do
  case $1 in
    --build) BUILD=$2; shift 2 ;;
    --jobs) JOBS=$2; shift 2 ;;
    --format-only) TIDY=0 SHELL_CHECK=0 JS=0; shift ;;
    --tidy-only) FORMAT=0 SHELL_CHECK=0 JS=0; shift ;;
    --shell-only) FORMAT=0 TIDY=0 JS=0; shift ;;
    --js-only) FORMAT=0 TIDY=0 SHELL_CHECK=0; shift ;;
    *) sed -n '2,14p' "$0" | sed 's/^# \{0,1\}//'; exit 2 ;;
  esac
done

status=0
scripts/check-includes.sh || status=1  # the layers of src/ (docs/LAYERS.md)

if ((FORMAT)); then
  # --dry-run --Werror prints each place that differs and fails; nothing is rewritten.
  if ! git ls-files -z -- '*.cpp' '*.h' '*.c' | xargs -0 -r -n 40 -P "$JOBS" clang-format-14 --dry-run --Werror; then
    echo "lint: clang-format-14 would change the files above (fix: clang-format-14 -i FILE)" >&2
    status=1
  fi
fi

if ((TIDY)); then
  database=$BUILD/compile_commands.json
  if [[ ! -f $database ]]; then
    echo "lint: $database is missing; configure and build first (scripts/setup.sh)" >&2
    exit 1
  fi
  # The translation units of src/ and tools/ that the database holds, as paths from the root.
  mapfile -t units < <(git ls-files -- 'src/*.cpp' 'tools/*.cpp' | grep -Fxf <(
    sed -n 's/^ *"file": "\(.*\)",\{0,1\}$/\1/p' "$database" | sed "s|^$PWD/||") || true)
  if ((${#units[@]} == 0)); then
    echo "lint: $database names no source of src/ or tools/" >&2
    exit 1
  fi
  # One clang-tidy a file, JOBS at a time. clang-tidy counts the warnings it suppressed in system
  # headers on stderr ("N warnings generated."); only the findings are shown.
  log=$(mktemp)
  trap 'rm -f "$log"' EXIT
  if ! printf '%s\0' "${units[@]}" |
    xargs -0 -r -n 1 -P "$JOBS" clang-tidy-14 -p "$BUILD" --quiet --warnings-as-errors='*' >"$log" 2>&1; then
    grep -v -E '^[0-9]+ (warnings?|errors?)( and [0-9]+ (warnings?|errors?))? generated\.$' "$log" >&2 || true
    echo "lint: clang-tidy-14 found the problems above in ${#units[@]} files of src/ and tools/" >&2
    status=1
  fi
fi

if ((SHELL_CHECK)); then
  if ! command -v shellcheck >/dev/null 2>&1; then
    echo "lint: shellcheck is missing (scripts/setup.sh --test installs it)" >&2
    exit 1
  fi
  # A few scripts to a shellcheck, JOBS at a time; each finding is one line, file:line:column.
  if ! git ls-files -z -- '*.sh' .ci/run | xargs -0 -r -n 6 -P "$JOBS" shellcheck --format=gcc; then
    echo "lint: shellcheck found the problems above (a disable needs a reason: see .shellcheckrc)" >&2
    status=1
  fi
fi

if ((JS)); then
  eslint=tests/web/node_modules/.bin/eslint
  if [[ ! -x $eslint ]]; then
    echo "lint: $eslint is missing; install the page's test tools: (cd tests/web && npm ci)" >&2
    exit 1
  fi
  if ! "$eslint" --config tests/web/eslint.config.mjs --max-warnings 0 web tests/web; then
    echo "lint: ESLint found the problems above in web/ or tests/web/" >&2
    status=1
  fi
fi

if ((status == 0)); then
  echo "lint: clean"
fi
exit "$status"
