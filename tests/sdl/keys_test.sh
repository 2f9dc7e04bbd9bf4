#!/bin/bash
# Real key presses through X: each press gives exactly one KeyPress with the PC's code, scan
# code and ShiftState, under every lock state the Ctrl+S traps care about; Alt+Enter switches
# fullscreen and never reaches the game; auto-repeat gives presses too. Also the default
# window size on a 1280x1024 screen.
set -u
HERE=$(cd "$(dirname "$0")" && pwd)
. "$HERE/xvfb.sh"
PROBE=${ZUBS_PROBE:?the probe executable}
need_tools xdotool xwininfo xset xdpyinfo
start_xvfb 1280x1024
T=$TEST_TMP

start_app "$T/probe.log" "$T/probe.err" "$PROBE"
WID=$(ready_window "$T/probe.log" "$APP_PID") || fail "no window appeared: $(cat "$T/probe.err")"
SIZE=$(xwininfo -id "$WID" | awk '/Width:/ {w=$2} /Height:/ {h=$2} END {print w "x" h}')
[ "$SIZE" = "960x720" ] || fail "default window on a 1280x1024 screen is $SIZE, want 960x720"
echo "ok: default window 960x720 on a 1280x1024 screen"

# send KEYS... ; xdotool says nothing and exits 0 on a bad key name, so its stderr is checked.
send() {
  xdotool key "$@" 2>>"$T/xdotool.err"
  [ -s "$T/xdotool.err" ] && fail "xdotool: $(cat "$T/xdotool.err")"
  return 0
}
marker=0
# sync: a marker key (z, or Z under Caps Lock) whose line must appear, so that lock changes
# land between known presses.
sync() {
  marker=$((marker + 1))
  send z
  local n _
  for _ in $(seq 100); do
    n=$(grep -cE '^key (7a|5a) scan=44' "$T/probe.log")
    [ "$n" -ge "$marker" ] && return 0
    sleep 0.05
  done
  fail "marker $marker never arrived"
}

# Key 87 is the keypad's 1/End: named keypad keys make xdotool toggle Num Lock itself.
send a shift+a shift+1 Return KP_Enter space Escape BackSpace Tab F1 F10 Up End 87 ctrl+a alt+x ctrl+s shift+ctrl+s
sync
send alt+Return
sync
send alt+Return
sync
set_lock "Num Lock" on
send ctrl+s 87
sync
set_lock "Caps Lock" on
send ctrl+s shift+ctrl+s a
sync
set_lock "Num Lock" off
send ctrl+s a shift+a
sync
set_lock "Caps Lock" off
# Auto-repeat: the PC's typematic repeats are presses like any other.
xset r on
xdotool keydown b
sleep 1.2
xdotool keyup b
xset r off
sync

cat >"$T/expected" <<'EOF'
key 61 scan=30 shift=0
key 41 scan=30 shift=2
key 21 scan=2 shift=2
key 0d scan=28 shift=0
key 0d scan=28 shift=128
key 20 scan=57 shift=0
key 1b scan=1 shift=0
key 08 scan=14 shift=0
key 09 scan=15 shift=0
key 00 3b scan=59 shift=0
key 00 44 scan=68 shift=0
key 00 48 scan=72 shift=128
key 00 4f scan=79 shift=128
key 00 4f scan=79 shift=0
key 01 scan=30 shift=4
key 00 2d scan=45 shift=8
key 13 scan=31 shift=4
key 13 scan=31 shift=6
key 7a scan=44 shift=0
key 7a scan=44 shift=0
fullscreen 1
key 7a scan=44 shift=0
fullscreen 0
key 13 scan=31 shift=36
key 31 scan=79 shift=32
key 7a scan=44 shift=32
key 13 scan=31 shift=100
key 13 scan=31 shift=102
key 41 scan=30 shift=96
key 5a scan=44 shift=96
key 13 scan=31 shift=68
key 41 scan=30 shift=64
key 61 scan=30 shift=66
key 5a scan=44 shift=64
key 62 scan=48 shift=0
key 7a scan=44 shift=0
EOF
# The held b: one line however many repeats came, and the count checked apart.
REPEATS=$(grep -c '^key 62 scan=48 shift=0$' "$T/probe.log")
grep -v '^ready' "$T/probe.log" | awk '$0 == "key 62 scan=48 shift=0" && $0 == last {next} {print; last = $0}' >"$T/got"
if ! diff -u "$T/expected" "$T/got" >"$T/diff"; then
  cat "$T/diff"
  fail "the key presses differ from the expected ones (- expected, + got)"
fi
echo "ok: $(wc -l <"$T/expected") key lines exactly as expected: codes, scan codes, Shift/Ctrl/Alt and lock bits"
echo "ok: Alt+Enter switched fullscreen on and off and reached no key handler"
[ "$REPEATS" -ge 5 ] || fail "holding b for 1.2 s gave $REPEATS presses, want at least 5 (660 ms delay, 25 a second)"
echo "ok: holding b gave $REPEATS presses (auto-repeat)"
kill -TERM "$APP_PID"
wait "$APP_PID"

# The whole road into the game: the machine's keyboard buffer and ReadKey.
start_app "$T/machine.log" "$T/machine.err" "$PROBE" --machine
ready_window "$T/machine.log" "$APP_PID" >/dev/null || fail "the machine probe opened no window: $(cat "$T/machine.err")"
# A first key, waited for: keys sent before the window has seen its focus arrive are read
# with the modifiers held when it does.
send z
wait_line "$T/machine.log" '^read 7a$' 5 || fail "the machine never read z: $(cat "$T/machine.log")"
send a shift+a F1 Return ctrl+s Up
wait_line "$T/machine.log" '^read 00 48$' 5 || fail "the machine never read Up: $(cat "$T/machine.log")"
printf 'read 7a\nread 61\nread 41\nread 00 3b\nread 0d\nread 13\nread 00 48\n' >"$T/expected-read"
grep '^read ' "$T/machine.log" >"$T/got-read"
diff -u "$T/expected-read" "$T/got-read" || fail "the machine read other keys than were pressed"
echo "ok: the machine's ReadKey gives the same keys, in order"
# Characters of other layouts (xdotool puts each keysym on a spare key): code page 437's bytes
# where it has them (a umlaut 84, e acute 82, sharp s e1), "?" (3f) where it has none (ef, euro).
# The first key on a freshly remapped keyboard may come before the window has the new map (no
# real keyboard changes its map between two keys), so one goes first, unchecked.
send odiaeresis
sleep 0.3
send adiaeresis eacute ssharp Cyrillic_ef EuroSign x
wait_line "$T/machine.log" '^read 78$' 5 || fail "the machine never read x: $(cat "$T/machine.log")"
printf 'read 84\nread 82\nread e1\nread 3f\nread 3f\nread 78\n' >"$T/expected-foreign"
grep '^read ' "$T/machine.log" | tail -n 6 >"$T/got-foreign"
diff -u "$T/expected-foreign" "$T/got-foreign" || fail "characters outside ASCII read otherwise"
echo "ok: characters outside ASCII read as code page 437 has them, or as ?"
echo PASS
