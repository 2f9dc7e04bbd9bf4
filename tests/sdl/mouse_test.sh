#!/bin/bash
# The game played with a mouse in its real window (xdotool clicks): a click is a key at the
# opening screens; a click on "  SHAPES  ? " starts it from the menu; a click on a choice moves
# the box cursor there and answers (a wrong answer leaves the cursor on the clicked place, a
# right one brings the reward); the right button is Escape, back to the menu and then to the
# quit question; a click on its "Y = YES" ends the game with status 0. The window is
# 1600 x 1200, each game pixel 5 x 6.
set -u
HERE=$(cd "$(dirname "$0")" && pwd)
. "$HERE/xvfb.sh"
GAME=${ZUBS_GAME:-}
[ -n "$GAME" ] || { echo "SKIP: the game executable is not built"; exit $ZUBS_SKIP; }
need_tools xdotool xwininfo import convert xset xdpyinfo
start_xvfb 1920x1440
T=$TEST_TMP

start_app "$T/game.log" "$T/game.err" "$GAME"
GAME_PID=$APP_PID
wait_window "$GAME_PID" >/dev/null || fail "the game opened no window: $(cat "$T/game.err")"
sleep 0.5
WID=$(wait_window "$GAME_PID") || fail "the game's window went away: $(cat "$T/game.err")"
SIZE=$(xwininfo -id "$WID" | awk '/Width:/ {w=$2} /Height:/ {h=$2} END {print w "x" h}')
[ "$SIZE" = "1600x1200" ] || fail "the window is $SIZE, want 1600x1200"

# click BUTTON X Y: a click at the game's pixel (X, Y).
click() {
  xdotool mousemove --window "$WID" $(( $2 * 5 + 2 )) $(( $3 * 6 + 3 )) click "$1"
}
# colour X Y: the colour shown at the game's pixel (X, Y), as RRGGBB.
colour() {
  shot "$WID" "$T/shot.png"
  pixel "$T/shot.png" $(( $1 * 5 + 2 )) $(( $2 * 6 + 3 ))
}
# until_colour X Y RRGGBB [SECONDS]: waits for the game's pixel to show that colour.
until_colour() {
  local _
  for _ in $(seq $(( ${4:-5} * 5 ))); do
    [ "$(colour "$1" "$2")" = "$3" ] && return 0
    sleep 0.2
  done
  return 1
}
RED=AA0000
BLACK=000000

# picture: a digest of the window's pixels.
picture() {
  shot "$WID" "$T/shot.png"
  convert "$T/shot.png" rgb:- | md5sum | cut -d' ' -f1
}
# click_and_wait X Y: a click, then waits for the screen to change. A press spends the screen's
# places until the game waits for a key again, and a click before the game first waits does
# nothing: the click is made again every two seconds until the screen changes.
click_and_wait() {
  local before i
  before=$(picture)
  for i in $(seq 100); do
    [ $(( i % 10 )) = 1 ] && click 1 "$1" "$2"
    [ "$(picture)" != "$before" ] && { sleep 0.3; return 0; }
    sleep 0.2
  done
  return 1
}

# The two text screens by clicks; the sound question is typed (y, Enter) during the title.
click_and_wait 160 100 || fail "a click did not end the first screen"
click_and_wait 160 100 || fail "a click did not end the instructions"
xdotool key --window "$WID" y Return
# The menu: its outer frame (colour 4) runs down x = 1.
until_colour 1 100 $RED 40 || fail "the menu did not appear"
echo "ok: clicks end the opening screens; the menu is up"

# A click on the frame (no entry) does nothing; one on "  SHAPES  ? " starts choice 5, whose
# box cursor stands on the left choice (x 0..79, y 110..199).
click 1 160 3
sleep 0.5
[ "$(colour 0 150)" = $BLACK ] || fail "a click beside the entries did something"
click 1 210 115
until_colour 0 150 $RED 5 || fail "a click on '  SHAPES  ? ' did not start the matching game"
echo "ok: a click on a menu entry starts it (the box cursor of '  SHAPES  ? ' is up)"

# A click on a choice: Space...Enter from where the cursor is. A wrong answer leaves the cursor
# on the clicked place; a right one shows the reward, then a new turn with the cursor at left.
moved=0
answered=0
for _ in $(seq 8); do
  for place in 113 226 0; do
    click 1 $(( place + 40 )) 185
    if until_colour "$place" 150 $RED 3; then
      moved=1
      # The wrong tune plays in the foreground (about a second); a click meanwhile is dropped.
      sleep 1.5
      continue
    fi
    answered=1
    break
  done
  [ $moved = 1 ] && [ $answered = 1 ] && break
  until_colour 0 150 $RED 15 || fail "no new turn after a right answer"
done
[ $moved = 1 ] || fail "a click on a choice never moved the box cursor there"
[ $answered = 1 ] || fail "no click on a choice was a right answer"
until_colour 0 150 $RED 15 || fail "no new turn after the right answer"
echo "ok: a click on a choice moves the cursor there and answers it; the right one brings the reward"

# The right button is Escape: to the menu, and there to the quit question (hearts in colour 4
# along row 9, from column 6: y 64..71, x 40..).
click 3 160 100
until_colour 1 100 $RED 5 || fail "the right button did not leave the matching game"
[ "$(colour 44 67)" = $BLACK ] || fail "the quit question is up already"
click 3 160 100
until_colour 44 67 $RED 5 || fail "the right button at the menu did not ask the quit question"
echo "ok: the right button is Escape: back to the menu, then the quit question"

# "Y = YES" of the prompt (row 14, columns 12..18) ends the game with status 0.
click 1 110 108
for _ in $(seq 100); do kill -0 "$GAME_PID" 2>/dev/null || break; sleep 0.05; done
kill -0 "$GAME_PID" 2>/dev/null && fail "a click on 'Y = YES' did not end the game"
wait "$GAME_PID"
rc=$?
[ $rc = 0 ] || fail "the game ended with status $rc: $(cat "$T/game.err")"
echo "ok: a click on the quit question's 'Y = YES' ends the game with status 0"
echo PASS
