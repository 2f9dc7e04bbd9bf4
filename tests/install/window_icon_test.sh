#!/bin/bash
# The game's window carries the Apple icon the package installs at 64 px (_NET_WM_ICON, which
# task bars and window switchers show), pixel for pixel.
# usage: window_icon_test.sh GAME ICON_64_PNG
set -u
HERE=$(cd "$(dirname "$0")/../sdl" && pwd)
# shellcheck source=tests/sdl/xvfb.sh
. "$HERE/xvfb.sh"
GAME=$1
ICON=$2
need_tools xdotool xprop convert od
start_xvfb 1024x768
T=$TEST_TMP

start_app "$T/game.log" "$T/game.err" env SDL_AUDIODRIVER=dummy "$GAME"
WID=$(wait_window "$APP_PID") || fail "the game opened no window: $(cat "$T/game.err")"
# The property as numbers: width, height, then one 0xAARRGGBB cardinal a pixel.
for _ in $(seq 100); do
  xprop -id "$WID" -notype -f _NET_WM_ICON 32c _NET_WM_ICON >"$T/prop" 2>/dev/null
  grep -q '= 64, 64' "$T/prop" && break
  sleep 0.05
done
{ sed 's/^[^=]*= //' "$T/prop" | tr -d ' \n' | tr ',' '\n'; echo; } >"$T/window"
[ "$(head -n 2 "$T/window" | tr '\n' ' ')" = "64 64 " ] || fail "the window's icon is not 64 x 64: $(head -c 200 "$T/prop")"
# The installed PNG as the same cardinals.
{
  echo 64
  echo 64
  convert "$ICON" -depth 8 rgba:- | od -An -v -tu1 -w4 |
    awk '{ printf "%u\n", (($4 * 256 + $1) * 256 + $2) * 256 + $3 }'
} >"$T/file"
cmp -s "$T/window" "$T/file" || fail "the window's icon is not the installed 64 px icon ($(diff "$T/window" "$T/file" | grep -c '^<') pixels differ)"
opaque=$(tail -n +3 "$T/file" | grep -cv '^0$')
echo "ok: the window's icon is the 64 px Apple ($opaque opaque pixels)"
echo PASS
