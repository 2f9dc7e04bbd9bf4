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
echo PASS
