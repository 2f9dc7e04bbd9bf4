#!/bin/bash
# The game's settings file as a family's machine may leave it, tried on the game itself:
# a link to an endless stream, a pipe in its place, a megabyte of noise, many bad lines.
# Each is refused or summed up in a line or so, and even `zubs --version` never waits on it.
# usage: file_faults_test.sh GAME
set -u
GAME=$1
T=$(mktemp -d)
trap 'rm -rf "$T"' EXIT
# shellcheck source=tests/faults_lib.sh
. "$(dirname "$0")/../faults_lib.sh"
export XDG_CONFIG_HOME=$T/config
mkdir -p "$T/config/zubs"
FILE=$T/config/zubs/settings.ini

# run_game NAME ARGS...: the game with no display, 10 s and a gigabyte at most; sets RC and
# ERR_BYTES, and ERR_LINES. A sanitized build (ASAN_OPTIONS set) reserves terabytes of address space
# for its shadow memory at start, so it runs without the gigabyte bound; the timeout still stops an
# endless read.
run_game() {
  local name=$1
  shift
  (
    [ -n "${ASAN_OPTIONS:-}" ] || ulimit -v 1048576
    env -u DISPLAY -u WAYLAND_DISPLAY SDL_AUDIODRIVER=dummy timeout 10 "$GAME" "$@" >"$T/$name.out" 2>"$T/$name.err"
  )
  RC=$?
  ERR_BYTES=$(wc -c <"$T/$name.err")
  ERR_LINES=$(wc -l <"$T/$name.err")
}

for kind in stream pipe; do
  rm -f "$FILE"
  if [ $kind = stream ]; then ln -s /dev/zero "$FILE"; else mkfifo "$FILE"; fi
  run_game "$kind-version" --version
  if [ $RC != 0 ] || [ "$(cat "$T/$kind-version.out")" != "zubs 1.0.0" ]; then
    fail "--version with the settings file a $kind: status $RC (124 is the time running out), '$(head -c 200 "$T/$kind-version.err")'"
  else
    ok "--version with the settings file a $kind: at once, status 0"
  fi
  run_game "$kind-play"
  if [ "$ERR_LINES" != 2 ] || ! grep -q "settings.ini is not a plain file; playing with the defaults" "$T/$kind-play.err"; then
    fail "the game with the settings file a $kind: status $RC, stderr '$(head -c 300 "$T/$kind-play.err")'"
  else
    ok "the game with the settings file a $kind: '$(head -1 "$T/$kind-play.err")'"
  fi
done

rm -f "$FILE"
head -c 1048576 /dev/urandom >"$FILE"
run_game noise
if [ "$ERR_LINES" != 2 ] || ! grep -q "larger than 64 KB" "$T/noise.err"; then
  fail "a megabyte of noise: $ERR_BYTES bytes on stderr: '$(head -c 300 "$T/noise.err" | od -c | head -5)'"
else
  ok "a megabyte of noise: $ERR_BYTES bytes on stderr in two lines (the file's and the window's)"
fi

# 60 KB of noise, under the bound: a few bad lines, each printable, then a count.
head -c 61440 /dev/urandom >"$FILE"
run_game small-noise
if LC_ALL=C grep -q '[^[:print:]]' "$T/small-noise.err" || [ "$ERR_LINES" -gt 7 ] ||
  ! grep -q 'more bad lines (ignored)$' "$T/small-noise.err"; then
  fail "60 KB of noise: $ERR_LINES lines, $ERR_BYTES bytes: $(head -c 300 "$T/small-noise.err" | od -c | head -5)"
else
  ok "60 KB of noise: $ERR_LINES printable lines, $ERR_BYTES bytes, '$(grep 'more bad' "$T/small-noise.err")'"
fi
[ "$bad" = 0 ] && echo PASS
exit "$bad"
