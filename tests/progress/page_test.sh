#!/bin/bash
# The Progress view of the parents' page in a real window under Xvfb: opened from the comforts
# by keys, it shows the bars of a store a replay filled (green and red), an empty store as empty
# frames only, and "Forget all progress" deletes the store on its second press only.
#   page_test.sh   (ZUBS_GAME, ZUBS_REPLAY)
set -u
HERE=$(cd "$(dirname "$0")" && pwd)
. "$HERE/../stress/stress_lib.sh"
need_game
need_tools xdotool xwd convert xdpyinfo xset
start_xvfb 1920x1440
T=$TEST_TMP
export XDG_CONFIG_HOME=$T/config
STORE=$XDG_STATE_HOME/zubs/progress.sqlite

# A short session of KEY CHASE kept by a replay: wrong letters and, at last, the right one.
mkdir -p "$XDG_STATE_HOME/zubs"
printf 'wait 0.5\ntype n\nkey Enter\nwait 0.5\nkey Space Space Space Space Enter\nwait 1\ntype abcdefghijklmnopqrstuvwxyz\nwait 6\n' >"$T/session.script"
# Stamped yesterday: the replay's clock starts at 10:00, which today may not have reached yet.
"$REPLAY" --quick-start --progress-dir "$XDG_STATE_HOME/zubs" --date "$(date -u -d yesterday +%F)" \
  "$T/session.script" "$T/session" >/dev/null 2>&1 ||
  fail "the replay that fills the store failed"
[ -s "$STORE" ] || fail "the replay kept nothing in $STORE"

# colours FILE: the distinct colours of a screenshot.
colours() { convert "$1" -unique-colors txt:- | grep -o '#[0-9A-F]\{6\}' | tr '\n' ' '; }

start_app "$T/page.log" "$T/page.err" "$GAME" --settings
PID=$APP_PID
WID=$(game_window "$PID") || fail "no window for the page: $(cat "$T/page.err")"
# Up from the first row goes round to the last, the Progress button; Enter opens the view.
xdotool key Up Return
sleep 1
shot "$WID" "$T/view.png"
seen=$(colours "$T/view.png")
case "$seen" in *55FF55*) ;; *) fail "the view shows no green (right answers): $seen" ;; esac
case "$seen" in *FF5555*) ;; *) fail "the view shows no red (wrong answers): $seen" ;; esac
echo "ok: the Progress view opens from the comforts and shows right and wrong answers as bars"

# Back sits selected; Left goes to Forget. The first press only asks; the second deletes.
xdotool key Left space
sleep 0.5
[ -e "$STORE" ] || fail "one press of Forget deleted the store"
xdotool key space
for _ in $(seq 20); do [ -e "$STORE" ] || break; sleep 0.1; done
[ -e "$STORE" ] && fail "two presses of Forget left the store"
sleep 0.5
shot "$WID" "$T/forgotten.png"
seen=$(colours "$T/forgotten.png")
case "$seen" in *55FF55*) ;; *) fail "no green line saying the answers were deleted: $seen" ;; esac
convert "$T/forgotten.png" -fill black -opaque '#55FF55' "$T/no-note.png"
case "$(colours "$T/no-note.png")" in *FF5555*) fail "red bars are left after forgetting" ;; esac
echo "ok: Forget all progress asks once more, then deletes the store, and the bars are empty frames"

# Escape goes back to the comforts; the window closed there ends the run.
xdotool key Escape
sleep 0.3
"$XCLOSE" "$WID"
wait "$PID"
[ -s "$T/page.err" ] && fail "the page said something on stderr: $(cat "$T/page.err")"
echo "PASS"
