#!/bin/bash
# The recorder under Xvfb: a real-window session with a comfort on (the text screens, the title,
# the sound question, the menu, SHAPES with three letters, KEY CHASE with a wrong key, a
# matching game, the quit question) recorded with --record. The file names exactly the keys
# sent, in order. zubs-replay, given no options, plays it twice to the same log and snapshots,
# and shows the letters the clock chose in the window: KEY CHASE's and the matching game's
# pictures are the window's, pixel for pixel. Its screens and texts are those of a replay of
# the same session written by hand.
set -u
. "$(dirname "$0")/stress_lib.sh"
stress_setup
mkdir -p "$T/config"

# steady_picture WID FILE: what the window shows once two looks 0.3 s apart agree (10 s at most).
steady_picture() {
  picture "$1" "$2.before"
  for _ in $(seq 30); do
    sleep 0.3
    picture "$1" "$2"
    [ "$(differs "$2" "$2.before")" = 0 ] && return 0
    mv "$2" "$2.before"
  done
  return 1
}

past_text_screens game env XDG_CONFIG_HOME="$T/config" SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$T/game.raw" \
  "$GAME" --record "$T/recorded.script" --arrow-keys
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
# KEY CHASE asks a letter the clock chooses; a digit is wrong, and Escape typed during the
# pause is answered after it. Then the matching game after it on the menu, with its three.
xdotool key space space space space Return
wait_picture "$WID" "$REF/key_chase.png" 10 "$PROMPT_ROW" >/dev/null || fail "KEY CHASE did not come"
steady_picture "$WID" "$T/chase.png" || fail "KEY CHASE's letter did not settle"
xdotool key 1
wait_picture "$WID" "$REF/try_again.png" 5 "$PROMPT_ROW" >/dev/null || fail "no try-again message"
xdotool key Escape
sleep 5
xdotool key space Return
sleep 2
steady_picture "$WID" "$T/match.png" || fail "the matching game did not settle"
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
[ "$KEYS" = "Enter Enter n Enter Enter a b c Escape Space Space Space Space Enter 1 Escape Space Enter Escape Escape y Enter " ] ||
  fail "the recorded keys are '$KEYS': $(cat "$T/recorded.script")"
awk '$1 == "wait" {n++} END {exit !(n >= 8)}' "$T/recorded.script" || fail "the file has too few waits"
echo "ok: the file holds the 23 keys sent, in order, with waits"

# Snapshots where the window was looked at: before the wrong key, and before the matching
# game's Escape. A snapshot takes no time, so the presses keep their times.
awk '$0 == "key 1" && !chased {print "snap chase"; chased = 1}
     chased && $0 == "key Enter" {entered = 1}
     entered && !matched && $0 == "key Escape" {print "snap match"; matched = 1}
     {print}' "$T/recorded.script" >"$T/looked.script"
for run in played again; do
  "$REPLAY" "$T/looked.script" "$T/$run" >/dev/null 2>"$T/$run.err" ||
    fail "zubs-replay refused the recorded file: $(cat "$T/$run.err")"
done
for f in log.txt chase.png chase.dump match.png match.dump; do
  cmp -s "$T/played/$f" "$T/again/$f" || fail "two replays of the recorded file differ in $f"
done
tail -1 "$T/played/log.txt" | grep -q ' exit 0$' || fail "the replay does not end with the quit: $(tail -3 "$T/played/log.txt")"
for look in chase match; do
  d=$(differs "$T/played/$look.png" "$T/$look.png")
  [ "$d" = 0 ] || { cp "$T/$look.png" "$T/window-$look.png"; fail "the replay's $look shows other letters than the window ($d pixels differ)"; }
done
echo "ok: with no options given, the recording replays twice to the same log and snapshots, and shows KEY CHASE's and the matching game's letters as the window did"

OPTIONS=$(sed -n 's/^# options: //p' "$T/recorded.script")
case $OPTIONS in
  "--start "[0-9][0-9]:[0-9][0-9]:[0-9][0-9].[0-9][0-9][0-9][0-9][0-9][0-9]" --arrow-keys=on") ;;
  *) fail "the header names '$OPTIONS'" ;;
esac
CLOCKS=$(grep -c '^# clock: [0-9][0-9]:[0-9][0-9]:[0-9][0-9]\.[0-9]\{6\}$' "$T/recorded.script")
[ "$CLOCKS" -ge 2 ] || fail "the file holds $CLOCKS clock readings, not the two the letters were chosen by"
echo "ok: the header names '$OPTIONS', and the file holds $CLOCKS readings of the clock"

{
  echo "# options: $OPTIONS"
  printf '%s\n' "key Enter" "wait 0.3" "key Enter" "wait 25" "type n" "key Enter" "wait 1" "key Enter" "wait 1" \
    "key a" "wait 0.7" "key b" "wait 0.7" "key c" "wait 0.7" "key Escape" "wait 1" \
    "key Space Space Space Space Enter" "wait 2" "key 1" "wait 0.5" "key Escape" "wait 5" "key Space Enter" \
    "wait 4" "key Escape" "wait 1" "key Escape" "wait 0.5" "type y" "key Enter"
} >"$T/by_hand.script"
"$REPLAY" "$T/by_hand.script" "$T/by_hand" >/dev/null 2>&1 || fail "the hand-written replay failed"
# Screens and texts in order, without their times (a tune's tones may fall a moment apart).
shown() { awk '$2 == "mode" || $2 == "text" || $2 == "exit" {$1 = ""; print}' "$1"; }
shown "$T/played/log.txt" >"$T/played.shown"
shown "$T/by_hand/log.txt" >"$T/by_hand.shown"
diff "$T/by_hand.shown" "$T/played.shown" >"$T/shown.diff" ||
  fail "the replay of the recording shows other screens than the session written by hand: $(head -20 "$T/shown.diff")"
for word in Apple BALL CAT "PLEASE TRY AGAIN" "Match"; do
  grep -q "$word" "$T/played.shown" || fail "the replay shows no $word"
done
echo "ok: the recording replays to the same screens and texts as the session by hand ($(wc -l <"$T/played.shown") lines), ending with exit 0"

# A recording that cannot be written (a full disk, a folder that is not there): the game says
# so once on stderr and plays on, and however the player quits, its exit status is then 1.
for file in /dev/full "$T/no/such/folder/x.script"; do
  start_app "$T/unwritten.log" "$T/unwritten.err" env XDG_CONFIG_HOME="$T/config" SDL_AUDIODRIVER=dummy \
    "$GAME" --quick-start --record "$file"
  PID=$APP_PID
  WID=$(game_window "$PID") || fail "no window with --record $file: $(cat "$T/unwritten.err")"
  wait_picture "$WID" "$REF/sound.png" 10 >/dev/null || fail "--record $file: the sound question did not come"
  xdotool type n
  xdotool key Return
  wait_picture "$WID" "$REF/menu.png" 10 >/dev/null || fail "--record $file: the menu did not come"
  xdotool key Escape
  sleep 0.5
  xdotool type y
  xdotool key Return
  exits_within "$PID" 30 || fail "--record $file: the game did not end after the quit was answered"
  [ "$STATUS" = 1 ] || fail "--record $file: the game ended with status $STATUS, want 1"
  said=$(grep -v 'CRITICAL: ' "$T/unwritten.err")
  if [ "$(printf '%s\n' "$said" | grep -c "^zubs: cannot write $file: ")" != 1 ] ||
    [ "$(printf '%s\n' "$said" | wc -l)" != 1 ]; then
    fail "--record $file: stderr says: $said"
  fi
  echo "ok: --record $file: played on, said '$said' once, and ended with status 1"
done
echo PASS
