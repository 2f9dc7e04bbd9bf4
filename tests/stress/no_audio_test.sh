#!/bin/bash
# No audio device: the game plays silently and keeps its time. The title tune holds the title
# screen as long with a sound driver that fails as with one that works (SDL's disk driver,
# whose file must then hold the tune), as long as the replay's virtual clock says, and the
# failing driver is not complained about.
set -u
. "$(dirname "$0")/stress_lib.sh"
stress_setup

# title_ms NAME ENV...: plays to the sound question with ENV; sets HELD to how long the title
# screen was shown, in ms.
title_ms() {
  local name=$1 t1 t2
  shift
  past_text_screens "$name" env "$@" "$GAME"
  local pid=$PID wid=$WID
  t1=$(wait_picture "$wid" "$REF/title.png" 10) || fail "$name: the title screen did not come"
  t2=$(wait_picture "$wid" "$REF/sound.png" 40) || fail "$name: the sound question did not come"
  HELD=$((t2 - t1))
  # On to the menu, then the window is closed.
  xdotool type n
  xdotool key Return
  wait_picture "$wid" "$REF/menu.png" 10 >/dev/null || fail "$name: the menu did not come"
  "$XCLOSE" "$wid"
  exits_within "$pid" 5 || fail "$name: still running after its window was closed"
  [ "$STATUS" = 0 ] || fail "$name: exit status $STATUS"
}

title_ms sound SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$T/tune.raw"
WITH=$HELD
# The device was really fed: the file holds sound, not only silence.
HEARD=$(tr -d '\000' <"$T/tune.raw" 2>/dev/null | wc -c)
[ "$HEARD" -gt 0 ] || fail "the disk driver's file holds no sound"
title_ms silent SDL_AUDIODRIVER=no-such-driver
WITHOUT=$HELD
[ -s "$T/silent.err" ] && fail "the failing sound driver was complained about: $(cat "$T/silent.err")"

echo "title screen held ${WITH} ms with sound, ${WITHOUT} ms without; the replay's clock says ${TITLE_MS} ms"
DIFF=$((WITH > WITHOUT ? WITH - WITHOUT : WITHOUT - WITH))
[ "$DIFF" -le 500 ] || fail "without sound the title took ${WITHOUT} ms against ${WITH} ms with it"
for held in "$WITH" "$WITHOUT"; do
  off=$((held > TITLE_MS ? held - TITLE_MS : TITLE_MS - held))
  [ "$off" -le 700 ] || fail "the title was held ${held} ms, the tune lasts ${TITLE_MS} ms"
done
echo "ok: without an audio device the game plays on silently, quietly and in the same time"

# --- The device gone between tunes (its file's folder removed while it rests closed): with
# --verbose that is said once, however many tunes find it gone, and its return once too.
mkdir -p "$T/device"
start_app "$T/lost.log" "$T/lost.err" env SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$T/device/out.raw" \
  "$GAME" --verbose --quick-start
PID=$APP_PID
WID=$(game_window "$PID") || fail "lost device: no window: $(cat "$T/lost.err")"
wait_picture "$WID" "$REF/sound.png" 10 >/dev/null || fail "lost device: no sound question"
wait_line "$T/lost.err" 'sound device closed while silent' 5 || fail "lost device: the device was not closed at rest"
rm -rf "$T/device"
xdotool type y
xdotool key Return
wait_picture "$WID" "$REF/menu.png" 10 >/dev/null || fail "lost device: no menu"
xdotool key space space space space Return
sleep 1.5
# Three wrong keys in KEY CHASE, three tunes.
for _ in 1 2 3; do
  xdotool key 1
  sleep 2.5
done
said=$(grep -c 'cannot be opened again' "$T/lost.err")
[ "$said" = 1 ] || fail "the lost device was said $said times, want once: $(cat "$T/lost.err")"
mkdir -p "$T/device"
xdotool key 1
wait_line "$T/lost.err" 'sound device opened again' 5 || fail "the device did not come back: $(cat "$T/lost.err")"
"$XCLOSE" "$WID"
exits_within "$PID" 5 || fail "lost device: still running after its window was closed"
echo "ok: with --verbose a lost device is said once over three tunes ('$(grep 'cannot be opened again' "$T/lost.err" | cut -c1-90)...'), and its return"
echo PASS
