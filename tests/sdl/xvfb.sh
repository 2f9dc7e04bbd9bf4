# shellcheck shell=bash
# Shared by the SDL test scripts (sourced): a private Xvfb on a free display, lock-key
# normalisation, window search and screenshots. Everything started here is stopped by pid.

ZUBS_SKIP=77
KEEP_TMP=${KEEP_TMP:-}
XVFB_PID=""
TEST_TMP=$(mktemp -d "${TMPDIR:-/tmp}/zubs-sdl.XXXXXX")
# The games a test starts keep their answers in its own folder, never in the user's store.
export XDG_STATE_HOME=$TEST_TMP/state
APP_PIDS=()

cleanup() {
  local pid
  for pid in "${APP_PIDS[@]}"; do
    kill -TERM "$pid" 2>/dev/null && wait "$pid" 2>/dev/null
  done
  if [ -n "$XVFB_PID" ]; then
    kill -TERM "$XVFB_PID" 2>/dev/null
    wait "$XVFB_PID" 2>/dev/null
  fi
  if [ -n "$KEEP_TMP" ]; then echo "files kept in $TEST_TMP"; else rm -rf "$TEST_TMP"; fi
}
trap cleanup EXIT

fail() {
  echo "FAIL: $*"
  KEEP_TMP=1
  exit 1
}

need_tools() {
  local t
  for t in "$@"; do
    command -v "$t" >/dev/null 2>&1 || fail "$t is not installed"
  done
}

# start_xvfb WIDTHxHEIGHT[xDEPTH]: a server on a display number it picks itself (24-bit
# colour unless a depth is given); sets DISPLAY.
start_xvfb() {
  local screen=$1
  case $screen in *x*x*) ;; *) screen=${screen}x24 ;; esac
  if ! command -v Xvfb >/dev/null 2>&1; then
    echo "SKIP: Xvfb is not installed (apt-get install xvfb)"
    exit $ZUBS_SKIP
  fi
  # -noreset keeps the lock states when the last client goes; -displayfd picks a free display.
  Xvfb -displayfd 3 -screen 0 "$screen" -nolisten tcp -noreset 3>"$TEST_TMP/display" \
    >"$TEST_TMP/xvfb.log" 2>&1 &
  XVFB_PID=$!
  # Up to 20 s each for the display number and the first answer: a loaded machine running the
  # tests side by side has been seen to take more than 5 s.
  local _
  for _ in $(seq 400); do
    [ -s "$TEST_TMP/display" ] && break
    kill -0 "$XVFB_PID" 2>/dev/null || fail "Xvfb did not start: $(cat "$TEST_TMP/xvfb.log")"
    sleep 0.05
  done
  DISPLAY=":$(head -1 "$TEST_TMP/display")"
  export DISPLAY
  for _ in $(seq 400); do
    xdpyinfo >/dev/null 2>&1 && break
    sleep 0.05
  done
  xdpyinfo >/dev/null 2>&1 || fail "Xvfb on $DISPLAY does not answer"
  unset WAYLAND_DISPLAY
  # A key left held by an earlier run would reach the next window at focus-in.
  xdotool keyup Escape
  xset r off
  set_lock "Caps Lock" off
  set_lock "Num Lock" off
}

# set_lock "Caps Lock"|"Num Lock" on|off
set_lock() {
  local key=Caps_Lock state
  [ "$1" = "Num Lock" ] && key=Num_Lock
  state=$(xset q | grep -o "$1: *[a-z]*" | awk '{print $NF}')
  [ "$state" = "$2" ] || xdotool key "$key"
  state=$(xset q | grep -o "$1: *[a-z]*" | awk '{print $NF}')
  [ "$state" = "$2" ] || fail "cannot set $1 $2 (it is $state)"
}

# wait_window PID: the id of PID's visible window titled zubs, polled every 10 ms.
wait_window() {
  local _ wid
  for _ in $(seq 1000); do
    wid=$(xdotool search --onlyvisible --name '^zubs$' 2>/dev/null | head -1)
    if [ -n "$wid" ]; then
      echo "$wid"
      return 0
    fi
    kill -0 "$1" 2>/dev/null || return 1
    sleep 0.01
  done
  return 1
}

# ready_window LOG PID: waits for the probe's "ready window=0x..." line and gives that id
# (the renderer may replace the first X window SDL made, so an early search can find a dead one).
ready_window() {
  local _
  for _ in $(seq 200); do
    if grep -q '^ready window=0x' "$1" 2>/dev/null; then
      sed -n 's/^ready window=\(0x[0-9a-f]*\).*/\1/p' "$1" | head -1
      return 0
    fi
    kill -0 "$2" 2>/dev/null || return 1
    sleep 0.05
  done
  return 1
}

# wait_line FILE REGEX [SECONDS]: waits until a line of FILE matches.
wait_line() {
  local _ n=$(( ${3:-10} * 20 ))
  for _ in $(seq $n); do
    grep -qE "$2" "$1" 2>/dev/null && return 0
    sleep 0.05
  done
  return 1
}

# shot WID FILE: a screenshot of the window.
shot() {
  import -window "$1" "$2" 2>/dev/null || xwd -silent -id "$1" | convert xwd:- "$2"
}

# matches_exactly WID EXPECTED.png: polls screenshots until the window shows exactly that
# (a present may land a moment late); the last mismatch is kept in the test's folder.
matches_exactly() {
  local _ ae
  for _ in $(seq 30); do
    shot "$1" "$TEST_TMP/shot.png"
    ae=$(compare -metric AE "$TEST_TMP/shot.png" "$2" null: 2>&1)
    [ "$ae" = "0" ] && return 0
    sleep 0.1
  done
  echo "  $ae pixels differ from $(basename "$2")"
  cp "$TEST_TMP/shot.png" "$TEST_TMP/last-mismatch.png"
  return 1
}

# pixel FILE X Y: the colour at (X,Y) as RRGGBB.
pixel() {
  convert "$1" -format "%[hex:p{$2,$3}]" info: 2>/dev/null | cut -c1-6
}

# start_app LOG ERR COMMAND...: starts a program in the background; sets APP_PID.
start_app() {
  local log=$1 err=$2
  shift 2
  "$@" >"$log" 2>"$err" &
  APP_PID=$!
  APP_PIDS+=("$APP_PID")
}

# cpu_ticks PID: utime + stime of PID in clock ticks.
cpu_ticks() {
  # Fields after the command name's closing parenthesis: utime and stime are the 12th and 13th.
  sed 's/.*) //' "/proc/$1/stat" | awk '{print $12 + $13}'
}
