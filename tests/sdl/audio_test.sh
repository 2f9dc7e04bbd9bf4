#!/bin/bash
# Real audio through SDL's disk driver: the wrong-answer tune's tones start and stop at the
# exact samples floor(units * 44100 / 400) and sound at 466 and 392 Hz; the whole title tune
# keeps every edge to the sample (nothing drifts over 84 entries); without an audio device
# the same tune keeps its time on the clock.
set -u
HERE=$(cd "$(dirname "$0")" && pwd)
. "$HERE/xvfb.sh"
PROBE=${ZUBS_PROBE:?the probe executable}
PCM_CHECK=${ZUBS_PCM_CHECK:?the pcm_check helper}
need_tools xdpyinfo xset xdotool
start_xvfb 1280x1024
T=$TEST_TMP

WRONG_TUNE="MN T100 L6 N35 L4 N32"
TITLE_TUNE="MN T70 L8 N37 N37 N44 N44 N46 N46 L4 N44 L8 N42 N42 N41 N41 L16 N39 N39 N39 N39 L4 N37 L8 N44 N44 L4 N42 L8 N41 N41 L4 N39 L8 N44 N44 L4 N42 L8 N41 N41 L4 N39 L8 N37 N37 N44 N44 N46 N46 L4 N44 L8 N42 N42 N41 N41 N39 N39 L4 N37"

# play NAME TUNE [ENV...]: plays TUNE through the probe; NAME.log has its lines.
play() {
  local name=$1 tune=$2
  shift 2
  env "$@" timeout 60 "$PROBE" --tune "$tune" >"$T/$name.log" 2>"$T/$name.err"
  local rc=$?
  [ $rc = 0 ] || fail "$name: the probe ended with status $rc: $(cat "$T/$name.err")"
}

# --- The wrong-answer tune at the device's own pace. The tones are written out here, not
# taken from the parser: 466 Hz for 140 units, 20 silent, 392 Hz for 210 units, 30 silent.
play wrong "$WRONG_TUNE" SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$T/wrong.raw"
grep -q '^audio rate=44100$' "$T/wrong.log" || fail "the disk device did not open at 44100 Hz: $(cat "$T/wrong.log")"
"$PCM_CHECK" "$T/wrong.raw" 44100 466:140 0:20 392:210 0:30 >"$T/wrong.check" ||
  { cat "$T/wrong.check"; fail "the wrong-answer tune came out wrong"; }
sed 's/^/  /' "$T/wrong.check"
echo "ok: the wrong-answer tune's edges at samples 15435, 17640, 40792, 44100 and its frequencies"

# --- The title tune, as fast as the disk driver can write: every one of its entries.
play title "$TITLE_TUNE" SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$T/title.raw" SDL_DISKAUDIODELAY=0
mapfile -t ENTRIES < <(awk '/^entry / {print $2 ":" $3}' "$T/title.log")
COUNT=${#ENTRIES[@]}
[ "$COUNT" = 84 ] || fail "the title tune gave $COUNT entries, want 84"
"$PCM_CHECK" "$T/title.raw" 44100 "${ENTRIES[@]}" >"$T/title.check" ||
  { cat "$T/title.check"; fail "the title tune came out wrong"; }
UNITS=$(awk '/^entry / {u += $3} END {print u}' "$T/title.log")
echo "ok: the title tune's 84 entries ($UNITS units, $((UNITS * 44100 / 400)) samples) each to the sample"

# --- No audio device: the speaker is drained on the clock and the tune still takes 1.0 s.
play silent "$WRONG_TUNE" SDL_AUDIODRIVER=no-such-driver
grep -q '^audio rate=0$' "$T/silent.log" || fail "a sound device opened after all: $(cat "$T/silent.log")"
[ -s "$T/silent.err" ] && fail "the failing sound device was not quiet: $(cat "$T/silent.err")"
MS=$(sed -n 's/^tune took \([0-9]*\) ms$/\1/p' "$T/silent.log")
{ [ -n "$MS" ] && [ "$MS" -ge 995 ] && [ "$MS" -le 1100 ]; } || fail "without sound the tune took '${MS}' ms, want 1000"
echo "ok: without a sound device the wrong-answer tune still takes $MS ms, and nothing is said about it"

# --- The default driver: on a machine without a sound card ALSA fails, and must do so quietly.
play default "$WRONG_TUNE" -u SDL_AUDIODRIVER
if grep -q '^audio rate=0$' "$T/default.log"; then
  [ -s "$T/default.err" ] && fail "the default sound driver's failure was not quiet: $(cat "$T/default.err")"
  echo "ok: no sound card here; the default driver failed without a word"
else
  echo "note: a sound device opened here ($(grep '^audio' "$T/default.log")); the tune was heard"
fi
echo PASS
