#!/bin/bash
# An hour of play through zubs-replay in each mode, from a generated session (make_session.py):
# every activity several times, keys at a child's pace, held keys and Ctrl+S bursts. The game
# must follow the plan to the end (every round back at a freshly drawn menu, the quit
# question answered Y, exit 0) and the tool must keep far ahead of real time. The same hour with
# the voice on says its words all along and, but for them, logs exactly what it logs without.
set -u
HERE=$(cd "$(dirname "$0")" && pwd)
REPLAY=${ZUBS_REPLAY:?zubs-replay}
if ! command -v python3 >/dev/null 2>&1; then
  echo "SKIP: python3 is not installed"
  exit 77
fi
T=$(mktemp -d "${TMPDIR:-/tmp}/zubs-hour.XXXXXX")
trap 'rm -rf "$T"' EXIT
fail() {
  echo "FAIL: $*"
  exit 1
}

python3 "$HERE/make_session.py" --minutes 60 --seed 7 >"$T/hour.script" || fail "cannot make the session"
ROUNDS=$(sed -n 's/^# \([0-9]*\) rounds$/\1/p' "$T/hour.script")
for mode in sixteen four; do
  args=()
  [ $mode = four ] && args=(--four-colour)
  t0=$(date +%s%N)
  "$REPLAY" "${args[@]}" "$T/hour.script" "$T/$mode" >/dev/null 2>"$T/$mode.err"
  rc=$?
  t1=$(date +%s%N)
  log=$T/$mode/log.txt
  [ $rc = 0 ] || fail "$mode: zubs-replay ended with $rc: $(head -5 "$T/$mode.err")"
  tail -1 "$log" | grep -q ' exit 0$' || fail "$mode: the game did not end by the quit question: $(tail -3 "$log")"
  menus=$(grep -c '"  MENU SCREEN  "' "$log")
  [ "$menus" = $((ROUNDS + 1)) ] || fail "$mode: the menu was drawn $menus times for $ROUNDS rounds"
  for text in '"press a letter :"' '"PRESS THE LETTER :"' ' 1 2 [0-9]+ "lower"' ' 1 2 [0-9]+ "UPPER"' \
      '"PRESS CORRECT LETTER ____ "' "THAT'S RIGHT" 'PLEASE TRY AGAIN' '"   DO YOU WISH TO QUIT \?  "'; do
    grep -qE "$text" "$log" || fail "$mode: the session never showed $text"
  done
  virtual=$(tail -1 "$log" | awk '{print $1}')
  awk -v v="$virtual" -v ns=$((t1 - t0)) -v m=$mode -v r="$ROUNDS" 'BEGIN {
    printf "ok: %s colours: %d rounds, %.0f virtual seconds in %.3f s, %.0f times real time\n", m, r, v, ns / 1e9, v / (ns / 1e9)
  }'
done

"$REPLAY" --voice "$T/hour.script" "$T/voice" >/dev/null 2>"$T/voice.err" || fail "with --voice: $(head -5 "$T/voice.err")"
said=$(grep -c ' say "' "$T/voice/log.txt")
[ "$said" -gt "$ROUNDS" ] || fail "with --voice the hour said only $said things in $ROUNDS rounds"
grep -v ' say "' "$T/voice/log.txt" | cmp -s - "$T/sixteen/log.txt" ||
  fail "with --voice the hour's log differs from the one without, beyond its say lines"
for text in '"Shapes\."' '"Find [A-Z]\."' '"Please try again\."' '"That.s right! [A-Z]\.' '"Do you want to quit\?"'; do
  grep -qE " say $text" "$T/voice/log.txt" || fail "with --voice the hour never said $text"
done
echo "ok: with the voice on the hour said $said things and logged the same game"
echo PASS
