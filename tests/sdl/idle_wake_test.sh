#!/bin/bash
# A key wait that has slept a long while with nothing happening (SDL's housekeeping then comes
# only every ten seconds) still wakes for everything at once: a key press is read, SIGTERM and
# closing the window end the program with 0, the game's first screen likewise. The waits for
# an answer are generous: they tell an answer from none, they time nothing.
set -u
HERE=$(cd "$(dirname "$0")" && pwd)
. "$HERE/xvfb.sh"
PROBE=${ZUBS_PROBE:?the probe executable}
XCLOSE=${ZUBS_XCLOSE:-}
GAME=${ZUBS_GAME:-}
need_tools xdotool xdpyinfo xset
start_xvfb 1280x1024
T=$TEST_TMP
IDLE_S=7  # past the 5 s after which an idle wait sleeps on the display for up to 10 s

# ends_within PID SECONDS: true when PID has ended by then.
ends_within() {
  local _
  for _ in $(seq $(( $2 * 20 ))); do
    kill -0 "$1" 2>/dev/null || return 0
    sleep 0.05
  done
  return 1
}

# The machine's own key wait (the game's way of waiting), with a sound device that was opened
# and closed again while idle.
start_app "$T/probe.log" "$T/probe.err" env SDL_AUDIODRIVER=dummy "$PROBE" --machine
PID=$APP_PID
WID=$(ready_window "$T/probe.log" "$PID") || fail "no window appeared: $(cat "$T/probe.err")"
sleep "$IDLE_S"
xdotool key a
wait_line "$T/probe.log" '^read 61$' 3 || fail "a key after $IDLE_S idle seconds was not read: $(cat "$T/probe.log")"
echo "ok: a key after $IDLE_S idle seconds is read"
sleep "$IDLE_S"
xdotool key b
wait_line "$T/probe.log" '^read 62$' 3 || fail "a second key after a long idle was not read"
echo "ok: and again after $IDLE_S more"
sleep "$IDLE_S"
kill -TERM "$PID"
ends_within "$PID" 3 || fail "SIGTERM after $IDLE_S idle seconds did not end the wait"
wait "$PID"
rc=$?
[ $rc = 0 ] || fail "SIGTERM gave exit status $rc"
echo "ok: SIGTERM after $IDLE_S idle seconds ends it with 0"

# A SIGTERM that comes between waits, while the program works, is answered by the next wait
# at once, however long that wait would sleep.
start_app "$T/busy.log" "$T/busy.err" env SDL_AUDIODRIVER=dummy "$PROBE" --machine
PID=$APP_PID
WID=$(ready_window "$T/busy.log" "$PID") || fail "no window appeared: $(cat "$T/busy.err")"
xdotool key t
wait_line "$T/busy.log" '^signalled$' 12 || fail "the probe did not signal itself: $(cat "$T/busy.log")"
ends_within "$PID" 3 || fail "a SIGTERM between waits did not end the next wait"
wait "$PID"
rc=$?
[ $rc = 0 ] || fail "a SIGTERM between waits gave exit status $rc"
echo "ok: a SIGTERM that comes between waits ends the next one with 0"

if [ -n "$XCLOSE" ]; then
  start_app "$T/close.log" "$T/close.err" env SDL_AUDIODRIVER=dummy "$PROBE" --machine
  PID=$APP_PID
  WID=$(ready_window "$T/close.log" "$PID") || fail "no window appeared: $(cat "$T/close.err")"
  sleep "$IDLE_S"
  "$XCLOSE" "$WID" || fail "xclose failed"
  ends_within "$PID" 3 || fail "closing the window after $IDLE_S idle seconds did not end the wait"
  wait "$PID"
  rc=$?
  [ $rc = 0 ] || fail "closing the window gave exit status $rc"
  grep -q '^quit' "$T/close.log" || fail "the probe did not see the close"
  echo "ok: closing the window after $IDLE_S idle seconds ends it with 0"
fi

if [ -n "$GAME" ]; then
  # The game at its first screen, as a child leaves it.
  start_app "$T/game.log" "$T/game.err" env SDL_AUDIODRIVER=dummy "$GAME"
  PID=$APP_PID
  wait_window "$PID" >/dev/null || fail "the game opened no window: $(cat "$T/game.err")"
  sleep "$IDLE_S"
  kill -TERM "$PID"
  ends_within "$PID" 3 || fail "SIGTERM at the game's first screen did not end it"
  wait "$PID"
  rc=$?
  [ $rc = 0 ] || fail "SIGTERM at the first screen gave exit status $rc: $(cat "$T/game.err")"
  echo "ok: SIGTERM after $IDLE_S idle seconds at the game's first screen ends it with 0"
fi
echo "PASS"
