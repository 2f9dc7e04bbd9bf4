#!/bin/bash
# One game under Xvfb, with what a user does to its window while it plays: resized, squeezed,
# made fullscreen with Alt+Enter and back, all while the title tune plays (which must keep its
# time, and the picture must come back exactly at the window's own size); a letter held down
# on auto-repeat in SHAPES (the game catches up and Escape still reaches the menu); a burst of
# Ctrl+S in KEY CHASE (not one of them is taken for an answer); then a wrong answer, and the
# window closed while its tune or pause holds the game (status 0).
set -u
. "$(dirname "$0")/stress_lib.sh"
stress_setup

send() {
  xdotool "$@" 2>>"$T/xdotool.err"
  [ -s "$T/xdotool.err" ] && fail "xdotool: $(cat "$T/xdotool.err")"
  return 0
}

# geometry_becomes WID WxH: waits up to 3 s for the window to take that size.
geometry_becomes() {
  local _
  for _ in $(seq 60); do
    [ "$(window_geometry "$1")" = "$2" ] && return 0
    sleep 0.05
  done
  return 1
}

start_app "$T/game.log" "$T/game.err" env SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$T/game.raw" "$GAME" --verbose
PID=$APP_PID
WID=$(game_window "$PID") || fail "no window: $(cat "$T/game.err")"
SIZE=$(window_geometry "$WID")
[ "$SIZE" = 1600x1200 ] || fail "the window is $SIZE, want 1600x1200 on a 1920x1440 screen"
send key Return
sleep 0.3
send key Return
T1=$(wait_picture "$WID" "$REF/title.png" 10) || fail "the title screen did not come"

# --- Mid-tune: resized, squeezed tall, a burst of resizes, fullscreen and back.
sleep 1
send windowsize "$WID" 1000 700
geometry_becomes "$WID" 1000x700 || fail "the window did not take 1000x700"
sleep 0.5
send windowsize "$WID" 700 1000
geometry_becomes "$WID" 700x1000 || fail "the window did not take 700x1000"
for size in "900 500" "1200 1100" "640 480" "1500 800" "800 1300" "1024 768"; do
  send windowsize "$WID" "${size% *}" "${size#* }"
  sleep 0.1
done
send windowsize "$WID" 1600 1200
geometry_becomes "$WID" 1600x1200 || fail "the window did not come back to 1600x1200"
wait_picture "$WID" "$REF/title.png" 3 >/dev/null || fail "after the resizes the title is not shown exactly"
echo "ok: resized eight times during the title tune; back at 1600x1200 the title is exact"

# Alt+Enter is the window's own key: the game must say it switched (--verbose), keep drawing
# and keep its time, and come back to the exact picture.
send key alt+Return
wait_line "$T/game.err" '^zubs: fullscreen$' 3 || fail "Alt+Enter did not switch to fullscreen"
sleep 0.5
# X without a window manager keeps the window's size while SDL draws for the whole screen,
# so what shows is a cut of a larger picture: only that the picture is there is checked.
xwd -silent -id "$WID" | convert xwd:- "$T/full.png"
LIT=$(convert "$T/full.png" -fill white +opaque black -format '%[fx:mean*100]' info: | awk '{printf "%d", $1}')
[ "$LIT" -ge 5 ] || fail "in fullscreen the window is ${LIT}% lit: the picture is not shown"
send key alt+Return
wait_line "$T/game.err" '^zubs: windowed$' 3 || fail "the second Alt+Enter did not switch back"
geometry_becomes "$WID" 1600x1200 || fail "after fullscreen the window is $(window_geometry "$WID")"
wait_picture "$WID" "$REF/title.png" 3 >/dev/null || fail "after fullscreen the title is not shown exactly"
echo "ok: Alt+Enter to fullscreen (the picture drawn, ${LIT}% of the window lit) and back during the title tune"

T2=$(wait_picture "$WID" "$REF/sound.png" 40) || fail "the sound question did not come"
HELD=$((T2 - T1))
OFF=$((HELD > TITLE_MS ? HELD - TITLE_MS : TITLE_MS - HELD))
[ "$OFF" -le 700 ] || fail "with the window changed the title was held $HELD ms, the tune lasts $TITLE_MS ms"
echo "ok: the title tune kept its time through it all: $HELD ms (the tune lasts $TITLE_MS ms)"

# --- Sound on, to the menu, and SHAPES with a letter held down.
send type y
send key Return
wait_picture "$WID" "$REF/menu.png" 10 >/dev/null || fail "the menu did not come"
send key space space space space space space space space Return
wait_picture "$WID" "$REF/shapes.png" 10 >/dev/null || fail "SHAPES did not come"
xset r rate 660 25
xset r on
send keydown a
sleep 2.5
send keyup a
xset r off
wait_picture "$WID" "$REF/shapes_a.png" 15 >/dev/null || fail "after the held key SHAPES does not show the Apple"
send key Escape
wait_picture "$WID" "$REF/menu.png" 15 >/dev/null || fail "Escape after the held key did not reach the menu"
echo "ok: 'a' held for 2.5 s on auto-repeat in SHAPES: the Apple, then Escape reached the menu"

# --- KEY CHASE and a burst of Ctrl+S, in every Shift and lock state that toggles.
send key space space space space Return
wait_picture "$WID" "$REF/key_chase.png" 10 "$PROMPT_ROW" >/dev/null || fail "KEY CHASE did not come"
sleep 0.5
picture "$WID" "$T/before.png"
# Ctrl+Shift+S with exactly one of Caps Lock and Num Lock on is an ordinary key, as it always
# was; it is left out here.
BURST=()
for _ in $(seq 10); do BURST+=(ctrl+s shift+ctrl+s ctrl+s ctrl+s); done
send key --delay 5 "${BURST[@]}"
set_lock "Caps Lock" on
send key --delay 5 ctrl+s ctrl+s ctrl+s ctrl+s
set_lock "Num Lock" on
send key --delay 5 ctrl+s ctrl+s shift+ctrl+s ctrl+s
set_lock "Caps Lock" off
send key --delay 5 ctrl+s ctrl+s ctrl+s ctrl+s
set_lock "Num Lock" off
sleep 1.5
picture "$WID" "$T/after.png"
CHANGED=$(differs "$T/after.png" "$T/before.png")
[ "$CHANGED" = 0 ] || fail "the Ctrl+S burst changed $CHANGED pixels of KEY CHASE (taken for an answer?)"
echo "ok: 52 Ctrl+S in a burst, in all four lock states: KEY CHASE took none of them for an answer"

# --- Still answering: a digit is wrong; the window is closed while the game waits in it.
send key 1
wait_picture "$WID" "$REF/try_again.png" 5 "$PROMPT_ROW" >/dev/null || fail "no try-again message after the burst"
sleep 0.4
t0=$(now_ms)
"$XCLOSE" "$WID"
exits_within "$PID" 5 || fail "still running five seconds after the window was closed"
t1=$(now_ms)
[ "$STATUS" = 0 ] || fail "closing the window gave status $STATUS: $(cat "$T/game.err")"
[ $((t1 - t0)) -le 1000 ] || fail "closing the window took $((t1 - t0)) ms to end the game"
grep -vE 'CRITICAL: |^zubs: (video|sound|first frame|fullscreen|windowed)' "$T/game.err" | grep -q . &&
  fail "the game said on stderr: $(cat "$T/game.err")"
echo "ok: closed during the wrong answer's tune and pause: status 0 after $((t1 - t0)) ms"
echo PASS
