#!/bin/bash
# The window where the screen is unusual: started fullscreen with no window manager, the window
# covers the screen with the whole picture; Alt+Enter then gives the default window with the
# whole picture in it; on a 320x200 screen the window fits at 4:3 with every
# row shown; on an 8-bit screen, where SDL can draw nothing, one clear line and status 1.
set -u
HERE=$(cd "$(dirname "$0")" && pwd)
. "$HERE/xvfb.sh"
PROBE=${ZUBS_PROBE:?the probe executable}
need_tools xdotool xwininfo import convert compare xset xdpyinfo
T=$TEST_TMP

# geometry WID: "WxH+X+Y" of the window on the screen.
geometry() {
  xwininfo -id "$1" | awk '/Absolute upper-left X:/ {x=$4} /Absolute upper-left Y:/ {y=$4}
    /Width:/ {w=$2} /Height:/ {h=$2} END {print w "x" h "+" x "+" y}'
}

stop_xvfb() {
  local pid
  for pid in "${APP_PIDS[@]}"; do kill -TERM "$pid" 2>/dev/null && wait "$pid" 2>/dev/null; done
  APP_PIDS=()
  kill -TERM "$XVFB_PID" 2>/dev/null
  wait "$XVFB_PID" 2>/dev/null
  XVFB_PID=""
}

"$PROBE" --dump "$T/page.ppm" || fail "cannot dump the page"
convert "$T/page.ppm" -filter point -resize '1600x1200!' "$T/expect-1600.png"

# --- Started fullscreen, Alt+Enter: the default window, showing the whole picture exactly.
start_xvfb 1920x1440
start_app "$T/full.log" "$T/full.err" "$PROBE" --fullscreen
WID=$(ready_window "$T/full.log" "$APP_PID") || fail "no window: $(cat "$T/full.err")"
sleep 0.3
# No window manager makes the window fullscreen here: it must cover the screen all the same,
# with the whole picture in it (the red block at the top left, the green one at the bottom right).
G=$(geometry "$WID")
[ "$G" = "1920x1440+0+0" ] || fail "started fullscreen with no window manager, the window is $G, want 1920x1440+0+0"
shot "$WID" "$T/full.png"
if [ "$(pixel "$T/full.png" 10 10)" != FF5555 ] || [ "$(pixel "$T/full.png" 1910 1430)" != 55FF55 ]; then
  fail "started fullscreen, the window does not show the whole picture (corners $(pixel "$T/full.png" 10 10) and $(pixel "$T/full.png" 1910 1430))"
fi
echo "ok: started fullscreen with no window manager, the window covers the 1920x1440 screen with the whole picture"
xdotool key alt+Return
xdotool key x
wait_line "$T/full.log" '^fullscreen 0$' 5 || fail "Alt+Enter did not leave fullscreen: $(cat "$T/full.log")"
ok=0
for _ in $(seq 40); do
  [ "$(geometry "$WID" | cut -d+ -f1)" = 1600x1200 ] && { ok=1; break; }
  sleep 0.05
done
[ $ok = 1 ] || fail "after a fullscreen start Alt+Enter gave a $(geometry "$WID") window, want 1600x1200"
matches_exactly "$WID" "$T/expect-1600.png" || fail "the window after fullscreen does not show the whole picture at 5x6"
echo "ok: started fullscreen, Alt+Enter gives the 1600x1200 window with the whole picture, exact"
stop_xvfb

# --- A 320x200 screen: a 266x200 window inside it, every one of the picture's rows shown.
start_xvfb 320x200
start_app "$T/small.log" "$T/small.err" "$PROBE"
WID=$(ready_window "$T/small.log" "$APP_PID") || fail "no window: $(cat "$T/small.err")"
sleep 0.3
G=$(geometry "$WID")
[ "$G" = "266x200+27+0" ] || fail "on a 320x200 screen the window is $G, want 266x200+27+0 (4:3, inside the screen)"
ok=0
for _ in $(seq 30); do
  shot "$WID" "$T/small.png"
  # The red block at the top left, the green one at the bottom right (rows 175..199), the
  # blue background between them.
  if [ "$(pixel "$T/small.png" 5 3)" = FF5555 ] && [ "$(pixel "$T/small.png" 260 198)" = 55FF55 ] &&
     [ "$(pixel "$T/small.png" 130 40)" = 0000AA ]; then
    ok=1
    break
  fi
  sleep 0.1
done
[ $ok = 1 ] || fail "the picture in the small window is cut or wrong (top left $(pixel "$T/small.png" 5 3), bottom right $(pixel "$T/small.png" 260 198))"
echo "ok: on a 320x200 screen the window is $G and shows the picture's first and last rows"
stop_xvfb

# --- An 8-bit screen: nothing SDL can draw into; the probe says so in one line.
start_xvfb 1280x1024x8
"$PROBE" >"$T/eight.log" 2>"$T/eight.err" &
PID=$!
for _ in $(seq 100); do kill -0 "$PID" 2>/dev/null || break; sleep 0.05; done
kill -0 "$PID" 2>/dev/null && { kill "$PID"; fail "on an 8-bit screen the probe neither drew nor ended: $(cat "$T/eight.log")"; }
wait "$PID"
rc=$?
if [ $rc = 0 ]; then
  echo "note: this SDL draws on an 8-bit screen; nothing to report"
else
  [ "$(wc -l <"$T/eight.err")" = 1 ] || fail "on an 8-bit screen stderr has $(wc -l <"$T/eight.err") lines: $(cat "$T/eight.err")"
  grep -q "8 bits a pixel" "$T/eight.err" || fail "the 8-bit screen's failure does not say why: $(cat "$T/eight.err")"
  echo "ok: on an 8-bit screen the probe ends with $rc and one line: $(cat "$T/eight.err")"
fi
stop_xvfb
echo PASS
