#!/bin/bash
# The parents' page (zubs --settings) in a real window under Xvfb: Enter plays from every row
# and keeps what was set, Space switches; the page is scaled with the window as the game's
# picture is (the same picture, sharp, at two sizes); a storm of keys is handled without a
# save for each, and a SIGTERM behind it ends the run at once with the file whole; a change
# keeps the file's lines the game does not own.
set -u
HERE=$(cd "$(dirname "$0")" && pwd)
. "$HERE/../stress/stress_lib.sh"
need_game
need_tools xdotool xwd convert compare xdpyinfo xset
start_xvfb 1920x1440
T=$TEST_TMP
export XDG_CONFIG_HOME=$T/config
SETTINGS=$XDG_CONFIG_HOME/zubs/settings.ini
mkdir -p "$XDG_CONFIG_HOME/zubs"

printf 'wait 0.5\nsnap question\n' >"$T/quick.script"
"$REPLAY" --quick-start "$T/quick.script" "$T/quick" >"$T/quick.log" 2>&1 || fail "zubs-replay: $(tail -3 "$T/quick.log")"

# page NAME: the page started on its own, PID and WID set.
page() {
  start_app "$T/$1.log" "$T/$1.err" "$GAME" --settings
  PID=$APP_PID
  WID=$(game_window "$PID") || fail "$1: no window for the page: $(cat "$T/$1.err")"
}

# page_picture WID FILE: the window read back as the page's 640 x 480 picture.
page_picture() {
  xwd -silent -id "$1" 2>/dev/null | convert xwd:- -sample '640x480!' "$2" 2>/dev/null
}

# --- Enter plays from every row, Space switches. The file sets quick-start, so a game that
# starts shows the sound question first. A row for each comfort of --help, and Play.
printf 'quick-start = on\n' >"$SETTINGS"
rows=$(("$("$GAME" --help | grep -cE '^  --[a-z-]+(\[=off\]| N) ')" + 1))
[ "$rows" -ge 7 ] || fail "--help lists $((rows - 1)) comforts"
for ((row = 0; row < rows; row++)); do
  page "enter$row"
  downs=()
  for ((i = 0; i < row; i++)); do downs+=(Down); done
  [ $row -gt 0 ] && xdotool key "${downs[@]}"
  xdotool key Return
  wait_picture "$WID" "$T/quick/question.png" 10 >/dev/null || fail "Enter on row $row did not start the game"
  grep -qx 'quick-start = on' "$SETTINGS" || fail "Enter on row $row changed the file: $(cat "$SETTINGS")"
  "$XCLOSE" "$WID"
  wait "$PID"
done
echo "ok: Enter on each of the $rows rows plays, and quick-start stays on"
# Space switches the row it is on and stays on the page; Enter then plays with it.
page space
xdotool key Down Down space
for i in $(seq 100); do grep -qx 'calm-keys = on' "$SETTINGS" && break; sleep 0.05; done
grep -qx 'calm-keys = on' "$SETTINGS" || fail "Space did not switch calm-keys on: $(cat "$SETTINGS")"
kill -0 "$PID" 2>/dev/null || fail "Space left the page"
xdotool key Return
wait_picture "$WID" "$T/quick/question.png" 10 >/dev/null || fail "Enter after Space did not start the game"
grep -qx 'calm-keys = on' "$SETTINGS" || fail "Enter undid the switch: $(cat "$SETTINGS")"
"$XCLOSE" "$WID"
wait "$PID"
echo "ok: Space switches calm-keys on, and Enter then plays with it kept"

# --- Scaled with the window, sharp. Read back at 1600 x 1200 (the first window) and 1280 x 960
# (where each of its pixels spans two or more of the window's) the page is
# the same 640 x 480 picture; at 800 x 600 too it fills the same share of the window.
rm -f "$SETTINGS"
page scale
sizes="1600x1200 1280x960 800x600"
for size in $sizes; do
  if [ "$size" != 1600x1200 ]; then
    xdotool windowsize --sync "$WID" "${size%x*}" "${size#*x}"
    sleep 0.5
  fi
  [ "$(window_geometry "$WID")" = "$size" ] || fail "the window is $(window_geometry "$WID"), not $size"
  page_picture "$WID" "$T/page-$size.png"
  shot "$WID" "$T/page-$size-full.png"
done
yellow=$(convert "$T/page-1600x1200.png" -fill black +opaque '#FFFF55' -fill white -opaque '#FFFF55' -format '%[fx:int(mean*w*h)]' info:)
[ "$yellow" -gt 100 ] || fail "no title on the page read back at 1600 x 1200 ($yellow yellow pixels)"
d=$(differs "$T/page-1280x960.png" "$T/page-1600x1200.png")
[ "$d" = 0 ] || fail "at 1280 x 960 the page is not the picture it is at 1600 x 1200 ($d of its pixels differ)"
# What the page draws spans the same share of the window's width and height at every size.
shares=""
for size in $sizes; do
  share=$(convert "$T/page-$size-full.png" -trim -format "%[fx:int(1000*w/${size%x*})] %[fx:int(1000*h/${size#*x})]" info:)
  shares="$shares $size:$share"
  [ -z "${first_share:-}" ] && first_share=$share
  read -r w h <<<"$share"
  read -r w0 h0 <<<"$first_share"
  { [ $((w - w0)) -ge -15 ] && [ $((w - w0)) -le 15 ] && [ $((h - h0)) -ge -15 ] && [ $((h - h0)) -le 15 ]; } ||
    fail "the page fills a different share of the window at $size (per mille of width and height:$shares)"
done
# At a whole multiple (1280 x 960 is two) every pixel is one of the page's own colours.
colours=$(convert "$T/page-1280x960-full.png" -unique-colors txt:- | grep -c '#')
[ "$colours" -le 7 ] || fail "at 1280 x 960 the page shows $colours colours: blurred"
echo "ok: the page is the same sharp picture at 1600 x 1200 and 1280 x 960, in the same share of the window (per mille:$shares), $colours colours at 1280 x 960"
"$XCLOSE" "$WID"
wait "$PID"

# --- A storm of keys, then SIGTERM: the run ends at once, the file whole.
page storm
spaces=()
for _ in $(seq 1000); do spaces+=(space); done
xdotool key --delay 0 "${spaces[@]}"
t0=$(now_ms)
kill -TERM "$PID"
exits_within "$PID" 10 || fail "still running 10 s after SIGTERM behind 1,000 Spaces"
took=$(($(now_ms) - t0))
[ "$STATUS" = 0 ] || fail "SIGTERM on the page gave status $STATUS"
[ "$took" -le 500 ] || fail "the page ended ${took} ms after SIGTERM behind 1,000 Spaces (500 at most)"
{ grep -Eqx 'bright-letters = (on|off)' "$SETTINGS" && grep -qx 'volume = 18' "$SETTINGS"; } ||
  fail "the file is not whole after the storm: $(cat "$SETTINGS")"
for left in "$XDG_CONFIG_HOME"/zubs/settings.ini.*; do
  [ -e "$left" ] && fail "a temporary is left: $left"
done
echo "ok: SIGTERM behind 1,000 queued Spaces ends the page in $took ms with status 0, the file whole"

# --- A change on the page keeps the file's comments, unknown names and bad values in place.
printf '# set up for Ann\nsparkles = on\ncalm-keys = off  # she bangs keys\nvolume = loud\n' >"$SETTINGS"
page foreign
xdotool key Down Down space
want=$(printf '# set up for Ann\nsparkles = on\ncalm-keys = on  # she bangs keys\nvolume = loud')
for i in $(seq 100); do [ "$(cat "$SETTINGS")" = "$want" ] && break; sleep 0.05; done
[ "$(cat "$SETTINGS")" = "$want" ] || fail "after one change the file holds:
$(cat "$SETTINGS")"
"$XCLOSE" "$WID"
wait "$PID"
echo "ok: switching calm-keys on changed its one line and kept the other three"
echo PASS
