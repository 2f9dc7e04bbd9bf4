#!/bin/bash
# The recorder under Xvfb: a real-window session (the text screens, the title, the sound
# question, the menu, SHAPES with three letters, Escape, the quit question) recorded with
# --record. The file names exactly the keys sent, in order; zubs-replay plays it with the options
# its header names, twice to the same log; and that log shows the same screens, texts and
# ending, in order, as a replay of the same session written by hand.
set -u
. "$(dirname "$0")/stress_lib.sh"
need_game
need_tools xdotool xwininfo xset xdpyinfo
start_xvfb 1920x1440
T=$TEST_TMP
mkdir -p "$T/config"

make_game_refs
start_app "$T/game.log" "$T/game.err" env XDG_CONFIG_HOME="$T/config" SDL_AUDIODRIVER=disk \
  SDL_DISKAUDIOFILE="$T/game.raw" "$GAME" --record "$T/recorded.script"
PID=$APP_PID
WID=$(game_window "$PID") || fail "no window: $(cat "$T/game.err")"
xdotool key Return
sleep 0.5
xdotool key Return
wait_picture "$WID" "$REF/sound.png" 40 >/dev/null || fail "the sound question did not come"
xdotool type n
xdotool key Return
wait_picture "$WID" "$REF/menu.png" 10 >/dev/null || fail "the menu did not come"
xdotool key Return
wait_picture "$WID" "$REF/shapes.png" 10 "$PROMPT_ROW" >/dev/null || fail "SHAPES did not come"
for letter in a b c; do
  xdotool type $letter
  sleep 0.7
done
xdotool key Escape
wait_picture "$WID" "$REF/menu.png" 10 >/dev/null || fail "Escape did not go back to the menu"
xdotool key Escape
sleep 0.5
xdotool type y
xdotool key Return
exits_within "$PID" 60 || fail "the game did not end after the quit was answered"
[ "$STATUS" = 0 ] || fail "the game ended with $STATUS: $(cat "$T/game.err")"
grep -v 'CRITICAL: ' "$T/game.err" | grep -q . && fail "the game said on stderr: $(cat "$T/game.err")"

# The file holds the keys sent, in order, each after a wait to its time.
KEYS=$(awk '$1 == "key" {printf "%s ", $2}' "$T/recorded.script")
[ "$KEYS" = "Enter Enter n Enter Enter a b c Escape Escape y Enter " ] ||
  fail "the recorded keys are '$KEYS': $(cat "$T/recorded.script")"
awk '$1 == "wait" {n++} END {exit !(n >= 8)}' "$T/recorded.script" || fail "the file has too few waits"
OPTIONS=$(sed -n 's/^# options: //p' "$T/recorded.script")
case $OPTIONS in --start\ [0-9][0-9]:[0-9][0-9]:[0-9][0-9]) ;; *) fail "the header names '$OPTIONS'" ;; esac
echo "ok: the file holds the 12 keys sent, in order, with waits, and the options '$OPTIONS'"

# shellcheck disable=SC2086  # the header's options are words
"$REPLAY" $OPTIONS "$T/recorded.script" "$T/played" >/dev/null 2>"$T/played.err" ||
  fail "zubs-replay refused the recorded file: $(cat "$T/played.err")"
# shellcheck disable=SC2086
"$REPLAY" $OPTIONS "$T/recorded.script" "$T/again" >/dev/null 2>&1 || fail "the second replay failed"
cmp -s "$T/played/log.txt" "$T/again/log.txt" || fail "two replays of the recorded file differ"
tail -1 "$T/played/log.txt" | grep -q ' exit 0$' || fail "the replay does not end with the quit: $(tail -3 "$T/played/log.txt")"

printf '%s\n' "key Enter" "wait 0.5" "key Enter" "wait 25" "type n" "key Enter" "wait 1" "key Enter" "wait 1" \
  "key a" "wait 0.7" "key b" "wait 0.7" "key c" "wait 0.7" "key Escape" "wait 1" "key Escape" "wait 0.5" \
  "type y" "key Enter" >"$T/by_hand.script"
# shellcheck disable=SC2086
"$REPLAY" $OPTIONS "$T/by_hand.script" "$T/by_hand" >/dev/null 2>&1 || fail "the hand-written replay failed"
# Screens and texts in order, without their times (a tune's tones may fall a moment apart).
shown() { awk '$2 == "mode" || $2 == "text" || $2 == "exit" {$1 = ""; print}' "$1"; }
shown "$T/played/log.txt" >"$T/played.shown"
shown "$T/by_hand/log.txt" >"$T/by_hand.shown"
diff "$T/by_hand.shown" "$T/played.shown" >"$T/shown.diff" ||
  fail "the replay of the recording shows other screens than the session written by hand: $(head -20 "$T/shown.diff")"
for word in Apple BALL CAT; do
  grep -q "$word" "$T/played.shown" || fail "the replay shows no $word"
done
echo "ok: the recording replays to the same screens and texts as the session by hand ($(wc -l <"$T/played.shown") lines, SHAPES words included), ending with exit 0"
echo PASS
