#!/bin/bash
# Without any display the backend refuses in one clear line and status 1 instead of running
# unseen on SDL's offscreen driver; and the game's command line: --help, --version, a bad option.
set -u
HERE=$(cd "$(dirname "$0")" && pwd)
. "$HERE/xvfb.sh"
PROBE=${ZUBS_PROBE:?the probe executable}
GAME=${ZUBS_GAME:-}
T=$TEST_TMP

# refuses NAME COMMAND...: no DISPLAY, no Wayland, no SDL_VIDEODRIVER; also a DISPLAY no
# server answers on.
refuses() {
  local name=$1 env_case rc lines
  shift
  for env_case in "-u DISPLAY" "DISPLAY=:1999"; do
    # shellcheck disable=SC2086  # env_case is one or two words of env's, split on purpose
    env -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER $env_case SDL_AUDIODRIVER=dummy timeout 20 "$@" \
      >"$T/out" 2>"$T/err"
    rc=$?
    lines=$(wc -l <"$T/err")
    [ $rc = 1 ] || fail "$name with $env_case: exit status $rc, want 1 (stderr: $(cat "$T/err"))"
    [ "$lines" = 1 ] || fail "$name with $env_case: $lines lines on stderr, want one: $(cat "$T/err")"
    grep -q 'cannot open a window: x11,wayland not available (no X11 or Wayland display; set DISPLAY or run under Xvfb)' \
      "$T/err" || fail "$name with $env_case: unclear message: $(cat "$T/err")"
    [ -s "$T/out" ] && fail "$name with $env_case printed on stdout: $(cat "$T/out")"
  done
  echo "ok: $name without a display: '$(cat "$T/err")', status 1"
}

refuses probe "$PROBE"
if [ -z "$GAME" ]; then
  echo "note: the game executable is not built; its command line was not tried"
  echo PASS
  exit 0
fi
refuses zubs "$GAME"

"$GAME" --version >"$T/out" 2>"$T/err"
rc=$?
{ [ $rc = 0 ] && [ "$(cat "$T/out")" = "zubs 1.0.0" ] && [ ! -s "$T/err" ]; } ||
  fail "--version: status $rc, '$(cat "$T/out")' '$(cat "$T/err")'"
echo "ok: --version prints 'zubs 1.0.0'"

env -u DISPLAY "$GAME" --help >"$T/out" 2>"$T/err"
rc=$?
{ [ $rc = 0 ] && grep -q '^usage: zubs' "$T/out" && grep -q -- '--four-colour' "$T/out" && [ ! -s "$T/err" ]; } ||
  fail "--help: status $rc, '$(cat "$T/out")' '$(cat "$T/err")'"
echo "ok: --help prints the usage on stdout without needing a display"

# A bad command line: its one line, then the hint, status 2 and nothing on stdout.
while IFS='|' read -r arg said; do
  env -u DISPLAY "$GAME" "$arg" >"$T/out" 2>"$T/err"
  rc=$?
  if [ $rc != 2 ] || [ "$(cat "$T/err")" != "zubs: $said
zubs --help for more" ] || [ -s "$T/out" ]; then
    fail "'$arg': status $rc, '$(cat "$T/out")' '$(cat "$T/err")'"
  fi
done <<'CASES'
--colour|unknown option '--colour'
--record|option '--record' needs FILE
--volume=loud|bad value 'loud' for volume (0 to 100)
--progress=odt|--progress takes csv or nothing, not 'odt'
CASES
echo "ok: a bad option or value is said in one line with a hint to --help, status 2"
echo PASS
