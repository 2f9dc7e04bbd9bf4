#!/bin/bash
# The voice in a real window under Xvfb, heard through SDL's disk driver: with --voice a SHAPES
# key puts speech into the sound file (speech has hundreds of distinct sample values, the square
# wave two or three) soon after the key; without it a wrong answer's tune is the square wave
# alone. Without espeak-ng's data the game says so in one line and plays on, ending with 0; with
# no sound device at all the voice is simply not heard, and the game plays on as quietly.
set -u
HERE=$(cd "$(dirname "$0")/../sdl" && pwd)
# shellcheck source=tests/sdl/xvfb.sh
. "$HERE/xvfb.sh"
GAME=${ZUBS_GAME:?the zubs executable}
need_tools xdpyinfo xset xdotool od
start_xvfb 1024x768
T=$TEST_TMP
export XDG_CONFIG_HOME=$T/config

# distinct FILE: how many different sample values the raw file holds.
distinct() {
  od -An -v -td2 -w2 "$1" | sort -u | wc -l
}
# first_loud FILE: the index of the first sample of a run of 16 with 16 different values.
first_loud() {
  od -An -v -td2 -w2 "$1" | awk '{ v[NR % 16] = $1; if (NR >= 16) { delete seen; n = 0
      for (k in v) if (!(v[k] in seen)) { seen[v[k]] = 1; ++n }
      if (n == 16) { print NR - 16; exit } } }'
}

# --- With the voice: "A. Apple." in SHAPES. The device closes a second after the sound
# question's words and "Shapes." have been said, so the file opens again for the key's words.
start_app "$T/on.log" "$T/on.err" env SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$T/on.raw" \
  "$GAME" --quick-start --voice --verbose
PID=$APP_PID
wait_window "$PID" >/dev/null || fail "no window: $(cat "$T/on.err")"
sleep 0.5
xdotool key Return
sleep 0.5
xdotool key Return
wait_line "$T/on.err" "sound device closed while silent" 10 || fail "the device did not close after the menu's words: $(cat "$T/on.err")"
xdotool key a
wait_line "$T/on.err" "voice: first sample" 5 || fail "no speech came after the key: $(cat "$T/on.err")"
sleep 1.2
MS=$(sed -n 's/.*voice: first sample \([0-9.]*\) ms after the key.*/\1/p' "$T/on.err" | tail -1)
N=$(distinct "$T/on.raw")
[ "$N" -ge 200 ] || fail "with --voice the sound file holds $N distinct sample values, want speech (hundreds)"
RATE=$(sed -n 's/.*sound disk at \([0-9]*\) Hz.*/\1/p' "$T/on.err" | head -1)
AT=$(first_loud "$T/on.raw")
{ [ -n "$AT" ] && [ "$AT" -lt $((RATE / 4)) ]; } || fail "the speech starts at sample '${AT}' of the reopened device, want within a quarter second"
echo "ok: with --voice a SHAPES key gives speech: $N distinct values, from sample $AT at $RATE Hz; first sample $MS ms after the key"
xdotool key Escape Escape
sleep 0.3
xdotool type y
xdotool key Return
wait "$PID"
RC=$?
[ $RC = 0 ] || fail "the game ended with $RC"

# --- Without the voice: a wrong answer in KEY CHASE sounds the wrong tune, nothing else.
start_app "$T/off.log" "$T/off.err" env SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$T/off.raw" \
  "$GAME" --quick-start --verbose
PID=$APP_PID
wait_window "$PID" >/dev/null || fail "no window: $(cat "$T/off.err")"
sleep 0.5
xdotool key Return
sleep 0.5
xdotool key space space space space Return
sleep 0.5
xdotool key 1
sleep 1.5
grep -q "voice" "$T/off.err" && fail "without --voice the game spoke of a voice: $(cat "$T/off.err")"
N=$(distinct "$T/off.raw")
{ [ -s "$T/off.raw" ] && [ "$N" -le 3 ]; } || fail "without --voice the sound file holds $N distinct values, want the square wave's 2 or 3"
echo "ok: without --voice the wrong tune alone: $N distinct sample values"
kill -TERM "$PID"
wait "$PID"

# --- No speech data: one line, and the game plays on to the quit question's 0.
mkdir -p "$T/empty"
start_app "$T/missing.log" "$T/missing.err" env SDL_AUDIODRIVER=dummy ESPEAK_DATA_PATH="$T/empty" \
  "$GAME" --quick-start --voice
PID=$APP_PID
wait_window "$PID" >/dev/null || fail "no window without the data: $(cat "$T/missing.err")"
sleep 0.5
xdotool key Return
sleep 0.3
xdotool key Return a b Escape Escape
sleep 0.3
xdotool type y
xdotool key Return
wait "$PID"
RC=$?
[ $RC = 0 ] || fail "without the data the game ended with $RC: $(cat "$T/missing.err")"
{ [ "$(wc -l <"$T/missing.err")" = 1 ] && grep -q '^zubs: no voice (.*phontab.*); the game plays on without it$' "$T/missing.err"; } ||
  fail "want one line about the missing voice, got: $(cat "$T/missing.err")"
echo "ok: without speech data: $(cat "$T/missing.err"); the game played and ended with 0"

# --- No sound device: the words have nowhere to go; nothing is said about it, the game plays.
start_app "$T/mute.log" "$T/mute.err" env SDL_AUDIODRIVER=no-such-driver "$GAME" --quick-start --voice
PID=$APP_PID
wait_window "$PID" >/dev/null || fail "no window without a sound device: $(cat "$T/mute.err")"
sleep 0.5
xdotool key Return
sleep 0.3
xdotool key Return a b c Escape space space space space Return 1
sleep 4
xdotool key Escape Escape
sleep 0.3
xdotool type y
xdotool key Return
wait "$PID"
RC=$?
[ $RC = 0 ] || fail "without a sound device the game ended with $RC"
[ -s "$T/mute.err" ] && fail "without a sound device the voice was not quiet: $(cat "$T/mute.err")"
echo "ok: without a sound device the voice is not heard and the game plays on to its 0"
echo PASS
