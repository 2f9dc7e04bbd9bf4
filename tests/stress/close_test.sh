#!/bin/bash
# The window closed while the game waits inside a step: during the title tune, and during
# the try-again pause of KEY CHASE. Either way the game ends at once with status 0 and says
# nothing.
set -u
. "$(dirname "$0")/stress_lib.sh"
stress_setup

# closes WHEN NAME PID WID: closes the window; the game must be gone within a second, with 0,
# and say nothing (but for the disk driver's own notice).
closes() {
  local t0 t1 err=$T/$2.err
  t0=$(now_ms)
  "$XCLOSE" "$4"
  exits_within "$3" 5 || fail "closed $1: still running five seconds later"
  t1=$(now_ms)
  [ "$STATUS" = 0 ] || fail "closed $1: exit status $STATUS: $(cat "$err")"
  [ $((t1 - t0)) -le 1000 ] || fail "closed $1: took $((t1 - t0)) ms to end"
  grep -v 'CRITICAL: ' "$err" | grep -q . && fail "closed $1: said on stderr: $(cat "$err")"
  echo "ok: closed $1, the game ended in $((t1 - t0)) ms with status 0"
}

# --- During the title tune, five seconds into it.
past_text_screens tune env SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$T/tune.raw" "$GAME"
wait_picture "$WID" "$REF/title.png" 10 >/dev/null || fail "the title screen did not come"
sleep 5
closes "during the title tune" tune "$PID" "$WID"

# --- During the try-again pause. The way there is typed ahead during the title tune (the
# game answers typed-ahead keys afterwards, in order): no sound, four Spaces to KEY CHASE.
past_text_screens pause env SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$T/pause.raw" "$GAME"
wait_picture "$WID" "$REF/title.png" 10 >/dev/null || fail "the title screen did not come"
xdotool type n
xdotool key Return space space space space Return
wait_picture "$WID" "$REF/key_chase.png" 40 "$PROMPT_ROW" >/dev/null || fail "KEY CHASE did not come"
# A digit is a wrong answer: the message, the wrong tune for a second, then the pause.
xdotool key 1
wait_picture "$WID" "$REF/try_again.png" 5 "$PROMPT_ROW" >/dev/null || fail "no try-again message"
sleep 1.6
closes "during the try-again pause" pause "$PID" "$WID"
echo PASS
