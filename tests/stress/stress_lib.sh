# shellcheck shell=bash
# Shared by the stress scripts (sourced): the SDL tests' Xvfb helpers, the game's window, the
# shown 320 x 200 picture read back from it, and reference pictures made by zubs-replay.
STRESS_HERE=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
. "$STRESS_HERE/../sdl/xvfb.sh"
GAME=${ZUBS_GAME:-}
REPLAY=${ZUBS_REPLAY:-}
XCLOSE=${ZUBS_XCLOSE:-}

need_game() {
  if [ -z "$GAME" ] || [ -z "$REPLAY" ] || [ -z "$XCLOSE" ]; then
    echo "SKIP: the game, zubs-replay or the xclose helper is not built"
    exit $ZUBS_SKIP
  fi
}

# stress_setup: what every stress script starts with: the game and the tools it is watched
# with, a private Xvfb with room for the 1600 x 1200 window, T for its files, the reference
# pictures in REF.
stress_setup() {
  need_game
  need_tools xdotool xwininfo xwd convert compare xset xdpyinfo
  start_xvfb 1920x1440
  T=$TEST_TMP
  make_game_refs
}

# past_text_screens NAME COMMAND...: starts the game (COMMAND, with its environment), its
# output in $T/NAME.log and $T/NAME.err, and answers its two text screens with Enter; sets PID
# and WID. The title screen comes next.
past_text_screens() {
  local name=$1
  shift
  start_app "$T/$name.log" "$T/$name.err" "$@"
  PID=$APP_PID
  # shellcheck disable=SC2034  # read by the scripts that source this file
  WID=$(game_window "$PID") || fail "$name: no window: $(cat "$T/$name.err")"
  xdotool key Return
  sleep 0.3
  xdotool key Return
}

# now_ms: a monotonic clock in milliseconds.
now_ms() { awk '{printf "%d\n", $1 * 1000}' /proc/uptime; }

# make_refs NAME SCRIPT-TEXT: runs the script through zubs-replay; its snapshots become
# $TEST_TMP/NAME/SNAP.png, the pictures the window must show at those moments.
make_refs() {
  printf '%s\n' "$2" >"$TEST_TMP/$1.script"
  "$REPLAY" "$TEST_TMP/$1.script" "$TEST_TMP/$1" >"$TEST_TMP/$1.log" 2>&1 ||
    fail "zubs-replay could not make the reference pictures: $(tail -3 "$TEST_TMP/$1.log")"
}

# game_window PID: the game's window once the renderer has settled on it.
game_window() {
  wait_window "$1" >/dev/null || return 1
  sleep 0.3
  wait_window "$1"
}

# picture WID FILE: what the window shows, read back as the 320 x 200 picture. The window
# must show it at whole multiples (1600 x 1200 at 5 x 6); -sample takes one pixel a cell.
picture() {
  xwd -silent -id "$1" 2>/dev/null | convert xwd:- -sample '320x200!' "$2" 2>/dev/null
}

# differs FILE REF [CROP]: how many pixels differ, within CROP (WxH+X+Y) when given.
differs() {
  local a=$1 b=$2
  if [ -n "${3:-}" ]; then
    a=$TEST_TMP/crop-a.png b=$TEST_TMP/crop-b.png
    convert "$1" -crop "$3" +repage "$a" && convert "$2" -crop "$3" +repage "$b" || return 1
  fi
  # A figure, or nothing when the pictures could not be compared at all.
  compare -metric AE "$a" "$b" null: 2>&1 | awk 'NR == 1 && $1 + 0 == $1 {print int($1)}' 
}

# wait_picture WID REF SECONDS [CROP]: polls until the window shows REF (within CROP), give
# or take the blinking line-input cursor (16 pixels); prints the moment it did, in ms of
# now_ms. False after SECONDS, the last picture kept as last-poll.png.
wait_picture() {
  local deadline=$(( $(now_ms) + $3 * 1000 )) t d
  while :; do
    t=$(now_ms)
    picture "$1" "$TEST_TMP/poll.png"
    d=$(differs "$TEST_TMP/poll.png" "$2" "${4:-}")
    if [ -n "$d" ] && [ "$d" -le 16 ]; then
      echo "$t"
      return 0
    fi
    [ "$t" -ge "$deadline" ] && { cp "$TEST_TMP/poll.png" "$TEST_TMP/last-poll.png"; KEEP_TMP=1; return 1; }
    sleep 0.02
  done
}

# The text row the activities prompt on (row 23), where KEY CHASE's random letter is not.
# shellcheck disable=SC2034  # read by the scripts that source this file
PROMPT_ROW=320x8+0+176

# The reference pictures every stress script needs, from one replay: the title, the sound
# question, the menu, SHAPES before and after an "a", KEY CHASE and its try-again message.
make_game_refs() {
  make_refs ref "key Enter
wait 0.5
key Enter
wait 3
snap title
wait 19
snap sound
type n
key Enter
wait 1
snap menu
key Space Space Space Space Space Space Space Space Enter
wait 1
snap shapes
key a
wait 1
snap shapes_a
key Escape
wait 1
key Space Space Space Space Enter
wait 1
snap key_chase
key 1
wait 0.5
snap try_again"
  # shellcheck disable=SC2034  # read by the scripts that source this file
  REF=$TEST_TMP/ref
  # How long the title tune holds the title screen, by the replay's virtual clock.
  TITLE_MS=$(awk '$2 == "tune" && $3 == "fg" && !t0 {t0 = $1} /DO YOU WANT SOUND/ {printf "%d\n", ($1 - t0) * 1000; exit}' \
    "$TEST_TMP/ref.log")
  [ -n "$TITLE_MS" ] || fail "the replay shows no title tune followed by the sound question"
}

# window_geometry WID: "WxH".
window_geometry() {
  xwininfo -id "$1" | awk '/Width:/ {w=$2} /Height:/ {h=$2} END {print w "x" h}'
}

# exits_within PID SECONDS: waits for PID (started by this shell) to end and sets STATUS to
# its exit status; false when it is still running after SECONDS.
exits_within() {
  local _
  for _ in $(seq $(( $2 * 20 ))); do
    kill -0 "$1" 2>/dev/null || break
    sleep 0.05
  done
  kill -0 "$1" 2>/dev/null && return 1
  wait "$1"
  # shellcheck disable=SC2034  # read by the scripts that source this file
  STATUS=$?
}
