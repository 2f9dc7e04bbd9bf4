#!/bin/bash
# Progress kept by a replay: one scripted session per activity through zubs-replay
# --progress-dir, read back with zubs --progress=csv and compared with the exact records
# expected (tests/progress/records/N.csv, N the activity's place in the menu's Space order).
# A replay without --progress-dir touches no store, not even the user's.
#   replay_records_test.sh   (ZUBS_REPLAY, ZUBS_GAME; ZUBS_UPDATE_RECORDS=1 writes the expected files)
set -u
REPLAY=${ZUBS_REPLAY:?the zubs-replay executable}
GAME=${ZUBS_GAME:?the zubs executable}
HERE=$(cd "$(dirname "$0")" && pwd)
T=$(mktemp -d "${TMPDIR:-/tmp}/zubs-records.XXXXXX")
trap 'rm -rf "$T"' EXIT
fail() {
  echo "FAIL: $*"
  exit 1
}

# The keys of each session: typed answers for SHAPES, KEY CHASE and the missing-letter games
# (letters, a digit and Space among them), each of the three places for the matching games.
typed='type bDq7 xkwe
wait 3
type mnopqrstuvwxyzabcdefghijkl
wait 6'
picked='key Enter
wait 2
key Space Enter
wait 4
key Space Enter
wait 4
key Enter
wait 4'
for place in 0 1 2 3 4 5 6 7; do
  {
    echo "# options: --quick-start --start 10:00:00.25"
    echo "wait 0.5"
    echo "type n"
    echo "key Enter"
    echo "wait 0.5"
    for ((i = 0; i < place; i++)); do echo "key Space"; done
    echo "key Enter"
    echo "wait 1"
    # The matching games sit at places 1, 2, 5 and 6 of the Space order.
    case $place in 1 | 2 | 5 | 6) echo "$picked" ;; *) echo "$typed" ;; esac
    echo "key Escape"
    echo "wait 1"
  } >"$T/$place.script"
  mkdir -p "$T/state/$place/zubs"
  HOME=$T/home XDG_STATE_HOME=$T/none "$REPLAY" --progress-dir "$T/state/$place/zubs" --date 2027-01-04 \
    "$T/$place.script" "$T/out$place" >/dev/null 2>"$T/err" || fail "place $place: zubs-replay failed: $(cat "$T/err")"
  [ -s "$T/err" ] && fail "place $place: zubs-replay said: $(cat "$T/err")"
  XDG_STATE_HOME=$T/state/$place "$GAME" --progress=csv >"$T/$place.csv" 2>"$T/err" ||
    fail "place $place: zubs --progress=csv failed: $(cat "$T/err")"
  if [ "${ZUBS_UPDATE_RECORDS:-}" = 1 ]; then
    cp "$T/$place.csv" "$HERE/records/$place.csv"
  elif ! diff -u "$HERE/records/$place.csv" "$T/$place.csv"; then
    fail "place $place: the records differ from tests/progress/records/$place.csv"
  fi
done
echo "ok: each activity's session keeps exactly the records expected"

# The same session without --progress-dir: no store anywhere, the user's least of all.
mkdir -p "$T/home"
HOME=$T/home XDG_STATE_HOME=$T/xdg "$REPLAY" "$T/1.script" "$T/plain" >/dev/null 2>&1 || fail "the plain replay failed"
[ -e "$T/xdg" ] && fail "a replay without --progress-dir made $T/xdg"
[ -n "$(find "$T/home" -mindepth 1)" ] && fail "a replay without --progress-dir wrote under HOME: $(find "$T/home")"
# And the replay's log is the same with the store as without it.
cmp -s "$T/plain/log.txt" "$T/out1/log.txt" || fail "keeping progress changed what the replay logged"
echo "ok: a replay keeps nothing unless --progress-dir names a folder, and keeping changes nothing it shows"

# An empty store, and no store at all, print the header (or the empty table) with status 0.
XDG_STATE_HOME=$T/empty "$GAME" --progress=csv >"$T/empty.csv" || fail "--progress=csv on no store ended non-zero"
[ "$(cat "$T/empty.csv")" = "when_utc,activity,asked,given,outcome,seconds" ] || fail "no store: $(cat "$T/empty.csv")"
XDG_STATE_HOME=$T/empty "$GAME" --progress >"$T/empty.txt" || fail "--progress on no store ended non-zero"
grep -q "^answers kept: 0$" "$T/empty.txt" || fail "no store: $(cat "$T/empty.txt")"
XDG_STATE_HOME=$T/state/0 "$GAME" --progress >"$T/table.txt" || fail "--progress ended non-zero"
[ "$(grep -c '^[A-Za-z] ' "$T/table.txt")" = 52 ] || fail "the table has no line per letter and case: $(cat "$T/table.txt")"
"$GAME" --progress=odt >/dev/null 2>"$T/err" && fail "--progress=odt was taken"
grep -q "takes csv or nothing" "$T/err" || fail "--progress=odt: $(cat "$T/err")"
echo "ok: --progress and --progress=csv on no store, a table of 52 letters, a bad format refused"
