#!/bin/bash
# The desktop entry's StartupWMClass is the class of the window the game opens (WM_CLASS), so
# that a task bar puts the window under the entry's icon, and that even when the program file
# has another name (a copy, a wrapper's target).
# usage: window_class_test.sh GAME DESKTOP_ENTRY
set -u
HERE=$(cd "$(dirname "$0")/../sdl" && pwd)
# shellcheck source=tests/sdl/xvfb.sh
. "$HERE/xvfb.sh"
GAME=$1
ENTRY=$2
need_tools xdotool xprop
start_xvfb 1024x768
T=$TEST_TMP

want=$(sed -n 's/^StartupWMClass=//p' "$ENTRY")
[ -n "$want" ] || fail "the desktop entry names no StartupWMClass"
cp "$GAME" "$T/another-name"
for game in "$GAME" "$T/another-name"; do
  start_app "$T/game.log" "$T/game.err" env SDL_AUDIODRIVER=dummy "$game"
  PID=$APP_PID
  WID=$(wait_window "$PID") || fail "$game opened no window: $(cat "$T/game.err")"
  class=$(xprop -id "$WID" WM_CLASS | sed -n 's/^WM_CLASS(STRING) = //p')
  [ "$class" = "\"$want\", \"$want\"" ] || fail "$(basename "$game")'s window has the class $class, the entry says $want"
  kill -TERM "$PID"
  wait "$PID"
  echo "ok: $(basename "$game")'s window has the class $class, the entry's StartupWMClass"
done
echo PASS
