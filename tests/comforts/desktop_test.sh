#!/bin/bash
# The comforts on the desktop, in a real window under Xvfb: the parents' page changed by keys
# and by the mouse writes the settings file at once and the game then starts with it; the
# sound sign shows over the window after Ctrl+S and goes after a second while the picture
# under it is the replay's; a settings folder that cannot be written costs one message and
# the game still plays; a bad line in the file is reported once; the volume reaches the
# samples (SDL's disk audio).
set -u
HERE=$(cd "$(dirname "$0")" && pwd)
. "$HERE/../stress/stress_lib.sh"
need_game
need_tools xdotool xwd convert compare xdpyinfo xset python3
start_xvfb 1920x1440
T=$TEST_TMP

# ref NAME ARGS... < SCRIPT: snapshots of a zubs-replay run as $T/NAME/SNAP.png.
ref() {
  local name=$1
  shift
  cat >"$T/$name.script"
  "$REPLAY" "$@" "$T/$name.script" "$T/$name" >"$T/$name.log" 2>&1 || fail "zubs-replay: $(tail -3 "$T/$name.log")"
}
ref quick --quick-start <<'S'
wait 0.5
snap question
type y
key Enter
wait 0.5
snap menu
S

# file_says FILE "name = value"...: waits until the settings file holds every line.
file_says() {
  local file=$1 _ ok
  shift
  for _ in $(seq 100); do
    ok=1
    for line in "$@"; do grep -qx "$line" "$file" 2>/dev/null || ok=0; done
    [ $ok = 1 ] && return 0
    sleep 0.05
  done
  echo "  the file holds: $(grep -v '^#' "$file" 2>/dev/null | tr '\n' ' ')"
  return 1
}

# letter_colours WID: the colours where KEY CHASE draws its capital (x 165..211, y 49..116),
# once the capital is there (polled for five seconds).
letter_colours() {
  local _ colours=""
  for _ in $(seq 50); do
    picture "$1" "$T/letter.png"
    colours=$(convert "$T/letter.png" -crop 47x68+165+49 +repage -unique-colors txt:- | grep -o '#[0-9A-F]\{6\}' | tr '\n' ' ')
    case "$colours" in *5555FF* | *0000AA*) break ;; esac
    sleep 0.1
  done
  echo "$colours"
}

# --- The parents' page, by keys and by mouse.
export XDG_CONFIG_HOME=$T/config
SETTINGS=$XDG_CONFIG_HOME/zubs/settings.ini
start_app "$T/page.log" "$T/page.err" "$GAME" --settings
PID=$APP_PID
WID=$(game_window "$PID") || fail "no window for the page: $(cat "$T/page.err")"
shot "$WID" "$T/page.png"
# Keys: down to calm-keys, Space switches it on; Right on the volume row raises it by one.
xdotool key Down Down space
file_says "$SETTINGS" "calm-keys = on" "bright-letters = off" || fail "the page's key did not save calm-keys"
xdotool key Down Down Down Right Right
file_says "$SETTINGS" "volume = 20" || fail "Right on the volume row did not save 21"
echo "ok: by keys: calm-keys on and the volume up by two, saved at once"
# The mouse. At 1600 x 1200 the page's 640 x 480 picture fills the window, 2.5 window pixels
# to each of its own: the comfort rows start at its y = 56, three lines of 16 apart while they
# fit in its 30 lines (with 10 to spare), else two; the Play button is the row after them. The
# comforts are the file's lines, in the page's order. The volume bar spans x 520..1119 and its
# row's y + 4 .. y + 11.
ROWS=$(grep -cE '^[a-z-]+ = ' "$SETTINGS")
STEP=$((ROWS * 3 + 10 <= 30 ? 3 : 2))
row_y() { echo $(((56 + $1 * STEP * 16) * 5 / 2)); }
VOLUME_ROW=$(($(grep -E '^[a-z-]+ = ' "$SETTINGS" | grep -n '^volume = ' | cut -d: -f1) - 1))
xdotool mousemove --window "$WID" 100 $(($(row_y 0) + 15)) click 1             # bright-letters
xdotool mousemove --window "$WID" 100 $(($(row_y 1) + 15)) click 1             # quick-start
xdotool mousemove --window "$WID" 820 $(($(row_y "$VOLUME_ROW") + 19)) click 1  # the volume bar's middle
file_says "$SETTINGS" "bright-letters = on" "quick-start = on" "volume = 50" "calm-keys = on" ||
  fail "the clicks did not save"
echo "ok: by mouse: bright-letters and quick-start on, the volume bar's middle gives 50"
shot "$WID" "$T/page-changed.png"
# Play: the game starts with what was saved, so the sound question comes first.
xdotool mousemove --window "$WID" 100 $(($(row_y "$ROWS") + 15)) click 1
wait_picture "$WID" "$T/quick/question.png" 10 >/dev/null || fail "after Play the game did not start at the sound question"
xdotool type y
xdotool key Return
wait_picture "$WID" "$T/quick/menu.png" 10 >/dev/null || fail "no menu after the sound question"
xdotool key space space space space Return
colours=$(letter_colours "$WID")
case "$colours" in *5555FF*) ;; *) fail "KEY CHASE shows no light-blue letter: $colours" ;; esac
case "$colours" in *0000AA*) fail "KEY CHASE still shows a dark-blue letter: $colours" ;; esac
echo "ok: Play starts the game at the sound question, and KEY CHASE's letter is light blue"
"$XCLOSE" "$WID"
wait "$PID"
[ -s "$T/page.err" ] && fail "the page said something on stderr: $(cat "$T/page.err")"

# --- The window closed on the page ends the run there, with status 0 and no game.
start_app "$T/closed.log" "$T/closed.err" "$GAME" --settings
PID=$APP_PID
WID=$(game_window "$PID") || fail "no window for the page: $(cat "$T/closed.err")"
"$XCLOSE" "$WID"
wait "$PID"
rc=$?
[ $rc = 0 ] || fail "closing the page's window gave status $rc"
echo "ok: closing the window on the page ends the run with status 0"

# --- The sound sign, from the command line, over the menu.
rm -f "$SETTINGS"
start_app "$T/sign.log" "$T/sign.err" "$GAME" --quick-start --sound-sign
PID=$APP_PID
WID=$(game_window "$PID") || fail "no window for the sign: $(cat "$T/sign.err")"
wait_picture "$WID" "$T/quick/question.png" 10 >/dev/null || fail "no sound question"
xdotool type y
xdotool key Return
wait_picture "$WID" "$T/quick/menu.png" 10 >/dev/null || fail "no menu"
xdotool key ctrl+s
sleep 0.3
shot "$WID" "$T/sign-off.png"
# The plate is 120 pixels square, 30 in from the top-right corner of the 1600 x 1200 area.
plate=$(pixel "$T/sign-off.png" 1455 35)
[ "$plate" != "000000" ] || fail "no sign in the window's corner after Ctrl+S"
red=$(convert "$T/sign-off.png" -crop 120x120+1450+30 +repage -fill black +opaque '#FF4040' -format '%[fx:mean*w*h>0]' info:)
[ "$red" = "1" ] || fail "the sign after switching the sound off shows no red cross"
# Everything outside the sign is the replay's menu.
convert "$T/sign-off.png" -sample '320x200!' "$T/sign-off-320.png"
d=$(differs "$T/sign-off-320.png" "$T/quick/menu.png" 280x200+0+0)
[ "$d" = "0" ] || fail "the window outside the sign differs from the menu by $d pixels"
wait_picture "$WID" "$T/quick/menu.png" 3 >/dev/null || fail "the sign did not go"
# Sound on again: the speaker with its waves, white where the cross was red.
xdotool key ctrl+s
sleep 0.3
shot "$WID" "$T/sign-on.png"
waves=$(convert "$T/sign-on.png" -crop 50x80+1535+60 +repage -fill black +opaque white -format '%[fx:mean*w*h>20]' info:)
[ "$waves" = "1" ] || fail "the sign after switching the sound on shows no waves"
wait_picture "$WID" "$T/quick/menu.png" 3 >/dev/null || fail "the second sign did not go"
echo "ok: Ctrl+S shows the speaker, crossed out or with waves, over the window for a second; the picture is the replay's"
"$XCLOSE" "$WID"
wait "$PID"

# --- A settings folder that cannot be written: one message, and the game plays on.
export XDG_CONFIG_HOME=$T/blocked
mkdir -p "$XDG_CONFIG_HOME"
echo "a file where the folder should be" >"$XDG_CONFIG_HOME/zubs"
start_app "$T/blocked.log" "$T/blocked.err" "$GAME" --settings
PID=$APP_PID
WID=$(game_window "$PID") || fail "no window: $(cat "$T/blocked.err")"
xdotool key Down space space space Escape
sleep 1
kill -0 "$PID" 2>/dev/null || fail "the game ended after a failed save"
{ [ "$(wc -l <"$T/blocked.err")" = 1 ] && grep -q 'settings not saved' "$T/blocked.err"; } ||
  fail "want one message for three failed saves, got: $(cat "$T/blocked.err")"
picture "$WID" "$T/blocked.png"
echo "ok: three failed saves give one message ($(cat "$T/blocked.err")), and the game plays"
"$XCLOSE" "$WID"
wait "$PID"

# --- A bad line in the file: said once at start, and the rest of the file still counts.
export XDG_CONFIG_HOME=$T/badline
mkdir -p "$XDG_CONFIG_HOME/zubs"
printf 'quick-start = on\nsparkles = on\nvolume = loud\n' >"$XDG_CONFIG_HOME/zubs/settings.ini"
start_app "$T/bad.log" "$T/bad.err" "$GAME"
PID=$APP_PID
WID=$(game_window "$PID") || fail "no window: $(cat "$T/bad.err")"
wait_picture "$WID" "$T/quick/question.png" 10 >/dev/null || fail "quick-start from the file was not taken"
{ [ "$(wc -l <"$T/bad.err")" = 2 ] && grep -q "unknown setting 'sparkles'" "$T/bad.err" &&
  grep -q "bad value 'loud' for volume" "$T/bad.err"; } || fail "want two messages, got: $(cat "$T/bad.err")"
echo "ok: an unknown name and a bad value are said once each; quick-start from the same file is taken"
"$XCLOSE" "$WID"
wait "$PID"
unset XDG_CONFIG_HOME

# --- The volume in the samples: a wrong answer's tune at the faithful level and at 50.
peak() {
  python3 -c 'import sys, array; a = array.array("h"); a.frombytes(open(sys.argv[1], "rb").read()); print(max(abs(v) for v in a) if a else 0)' "$1"
}
for volume in 18 50; do
  export XDG_CONFIG_HOME=$T/none
  start_app "$T/v$volume.log" "$T/v$volume.err" env SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$T/v$volume.raw" \
    "$GAME" --quick-start --volume "$volume"
  PID=$APP_PID
  WID=$(game_window "$PID") || fail "no window: $(cat "$T/v$volume.err")"
  wait_picture "$WID" "$T/quick/question.png" 10 >/dev/null || fail "no sound question"
  xdotool type y
  xdotool key Return
  wait_picture "$WID" "$T/quick/menu.png" 10 >/dev/null || fail "no menu"
  xdotool key space space space space Return
  letter_colours "$WID" >/dev/null
  xdotool key 1
  sleep 1.5
  "$XCLOSE" "$WID"
  wait "$PID"
  got=$(peak "$T/v$volume.raw")
  want=$([ "$volume" = 18 ] && echo 6000 || echo 16445)
  [ "$got" = "$want" ] || fail "volume $volume: the samples peak at $got, want $want"
  echo "ok: volume $volume: the wrong tune's samples peak at $got"
done
echo PASS
