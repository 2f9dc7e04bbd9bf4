#!/bin/bash
# The real window under Xvfb: title and default size; the test page at 5 x 6 per pixel
# compared pixel by pixel; the picture after an unmap and map (redrawn on expose); after a
# resize (letterboxed, sharp: block colours right and every pixel row
# equally tall); the text page; closing the window ends the probe, and the game, with 0.
set -u
HERE=$(cd "$(dirname "$0")" && pwd)
. "$HERE/xvfb.sh"
PROBE=${ZUBS_PROBE:?the probe executable}
XCLOSE=${ZUBS_XCLOSE:?the xclose helper}
GAME=${ZUBS_GAME:-}
need_tools xdotool xwininfo import convert compare xset xdpyinfo
start_xvfb 1920x1440
T=$TEST_TMP

# window_size WID: "WxH" of the window.
window_size() {
  xwininfo -id "$1" | awk '/Width:/ {w=$2} /Height:/ {h=$2} END {print w "x" h}'
}

# check_samples SHOT AX AY AW AH SRC_W SRC_H "sx,sy,RRGGBB"...: the colour at the centre of
# each named source pixel, mapped into the 4:3 area at (AX,AY) of AW x AH.
check_samples() {
  local file=$1 ax=$2 ay=$3 aw=$4 ah=$5 sw=$6 sh=$7 bad=0 s sx sy want x y got
  shift 7
  for s in "$@"; do
    IFS=, read -r sx sy want <<<"$s"
    x=$(( ax + (2 * sx + 1) * aw / (2 * sw) ))
    y=$(( ay + (2 * sy + 1) * ah / (2 * sh) ))
    got=$(pixel "$file" "$x" "$y")
    if [ "$got" != "$want" ]; then
      echo "  source ($sx,$sy) at window ($x,$y): $got, want $want"
      bad=1
    fi
  done
  return $bad
}

# --- The probe's graphics page at the default size.
start_app "$T/probe.log" "$T/probe.err" "$PROBE"
PROBE_PID=$APP_PID
WID=$(ready_window "$T/probe.log" "$PROBE_PID") || fail "no window appeared: $(cat "$T/probe.err")"
[ "$(xdotool getwindowname "$WID")" = "zubs" ] || fail "the title is '$(xdotool getwindowname "$WID")', not 'zubs'"
SIZE=$(window_size "$WID")
[ "$SIZE" = "1600x1200" ] || fail "default window on a 1920x1440 screen is $SIZE, want 1600x1200"
echo "ok: window 'zubs', $SIZE by default on a 1920x1440 screen"

"$PROBE" --dump "$T/page.ppm" || fail "cannot dump the page"
convert "$T/page.ppm" -filter point -resize '1600x1200!' "$T/expect-1600.png"
matches_exactly "$WID" "$T/expect-1600.png" || fail "the 5x6 picture is not exact"
echo "ok: 1600x1200 shows each pixel as exactly 5x6, all 1,920,000 pixels right"

xdotool windowunmap --sync "$WID"
xdotool windowmap --sync "$WID"
matches_exactly "$WID" "$T/expect-1600.png" || fail "the picture did not come back after unmap and map"
echo "ok: redrawn after being unmapped and mapped again"

# --- Resized: a 933x700 area at x=33 with black bars, each row as tall as the next.
xdotool windowsize --sync "$WID" 1000 700
ok=0
for _ in $(seq 30); do
  shot "$WID" "$T/resized.png"
  if [ "$(identify -format '%wx%h' "$T/resized.png")" = "1000x700" ] &&
     check_samples "$T/resized.png" 33 0 933 700 320 200 20,12,FF5555 300,187,55FF55 160,100,FFFF55 \
       100,120,0000AA >/dev/null; then
    ok=1
    break
  fi
  sleep 0.1
done
[ $ok = 1 ] || { check_samples "$T/resized.png" 33 0 933 700 320 200 20,12,FF5555 300,187,55FF55 \
  160,100,FFFF55 100,120,0000AA; fail "the resized window is wrong"; }
for p in "5 350" "994 350" "16 10" "983 690"; do
  got=$(pixel "$T/resized.png" "${p% *}" "${p#* }")
  [ "$got" = "000000" ] || fail "the letterbox at ($p) is $got, not black"
done
echo "ok: resized to 1000x700, the picture fills 933x700 at x=33 between black bars"

# Rows 150..169 of the page alternate white and black. Each white row must carry the same
# amount of white (3.5 pixel rows' worth); plain nearest scaling would give 3 and 4 by turns.
X=$(( 33 + (2 * 220 + 1) * 933 / 640 ))
convert "$T/resized.png" -crop "1x700+$X+0" -depth 8 txt:- | awk -F'[(,)]' '
  NR > 1 { r[$2 + 0] = $3 / 255 }
  END {
    bad = 0
    for (row = 150; row < 170; row += 2) {
      lo = (row - 0.5) * 3.5; hi = (row + 1.5) * 3.5; m = 0
      for (y = 0; y < 700; y++) if (y + 0.5 >= lo && y + 0.5 < hi) m += r[y]
      printf "  source row %d: %.2f rows of white\n", row, m
      if (m < 3.25 || m > 3.75) bad = 1
    }
    exit bad
  }' >"$T/rows.txt" || { cat "$T/rows.txt"; fail "pixel rows are not equally tall after the resize"; }
echo "ok: every one-pixel row is 3.5 rows tall at 933x700 ($(awk '{print $4}' "$T/rows.txt" | sort -u | tr '\n' ' '))"

# --- Fullscreen without a window manager keeps the window; Alt+Enter is covered by keys_test.
"$XCLOSE" "$WID" || fail "xclose failed"
for _ in $(seq 100); do kill -0 "$PROBE_PID" 2>/dev/null || break; sleep 0.05; done
wait "$PROBE_PID"
rc=$?
[ $rc = 0 ] || fail "closing the window gave exit status $rc"
grep -q '^quit' "$T/probe.log" || fail "the probe did not see the close"
echo "ok: closing the window ends the probe with status 0"

# --- The text page, 640x400, fills the same 4:3 area: 2.5 x 3 per pixel.
start_app "$T/text.log" "$T/text.err" "$PROBE" --text
WID=$(ready_window "$T/text.log" "$APP_PID") || fail "no window for the text page: $(cat "$T/text.err")"
ok=0
for _ in $(seq 30); do
  shot "$WID" "$T/text.png"
  check_samples "$T/text.png" 0 0 1600 1200 640 400 40,25,FF5555 600,375,55FF55 320,200,FFFF55 \
    160,300,0000AA >/dev/null && { ok=1; break; }
  sleep 0.1
done
[ $ok = 1 ] || { check_samples "$T/text.png" 0 0 1600 1200 640 400 40,25,FF5555 600,375,55FF55 \
  320,200,FFFF55 160,300,0000AA; fail "the text page is wrong"; }
# Vertically the text page is a whole 3 per row, so its row edges stay sharp.
{ [ "$(pixel "$T/text.png" 100 149)" = "FF5555" ] && [ "$(pixel "$T/text.png" 100 150)" = "0000AA" ]; } ||
  fail "the text page's row 49/50 edge is not at y=150"
echo "ok: the 640x400 text page fills 1600x1200, rows sharp at 3 each"
kill -TERM "$APP_PID"
wait "$APP_PID"
rc=$?
[ $rc = 0 ] || fail "SIGTERM gave exit status $rc"
echo "ok: SIGTERM ends the probe with status 0"

# --- The game itself: its window, and closing it ends it with 0.
if [ -n "$GAME" ]; then
  start_app "$T/game.log" "$T/game.err" "$GAME"
  GAME_PID=$APP_PID
  wait_window "$GAME_PID" >/dev/null || fail "the game opened no window: $(cat "$T/game.err")"
  # The renderer may have replaced the first window: look again once things settle.
  sleep 0.5
  WID=$(wait_window "$GAME_PID") || fail "the game's window went away: $(cat "$T/game.err")"
  "$XCLOSE" "$WID"
  for _ in $(seq 100); do kill -0 "$GAME_PID" 2>/dev/null || break; sleep 0.05; done
  kill -0 "$GAME_PID" 2>/dev/null && fail "the game is still running after its window was closed"
  wait "$GAME_PID"
  rc=$?
  [ $rc = 0 ] || fail "closing the game's window gave exit status $rc: $(cat "$T/game.err")"
  echo "ok: closing the game's window ends it with status 0"
else
  echo "note: the game executable is not built; its window was not tried"
fi
echo PASS
