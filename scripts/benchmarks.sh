#!/usr/bin/env bash
# Measures zubs's performance figures and writes BENCHMARKS.md. Every figure is taken beside
# its yardstick in the same run and given as a ratio, with the command that reproduces it.
#
#   scripts/benchmarks.sh [--build DIR] [--out FILE] [--only SECTIONS]
#     --build DIR     the build to measure (default build/, configured RelWithDebInfo)
#     --out FILE      where the report goes (default BENCHMARKS.md)
#     --only LIST     some of: draw,library,replay,startup,idle,memory (default all)
#
# The drawing figures come from zubs-bench (Google Benchmark, medians of repetitions); the
# replay speed from zubs-replay playing a generated session of many hours; the window figures
# from the real game under its own Xvfb (start-up, idle CPU, the peak memory of a session).
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
ROOT=$PWD

BUILD=build
OUT=BENCHMARKS.md
ONLY=draw,library,replay,startup,idle,memory
while (($#)); do
  case $1 in
    --build) BUILD=$2; shift 2 ;;
    --out) OUT=$2; shift 2 ;;
    --only) ONLY=$2; shift 2 ;;
    *) sed -n '2,13p' "$0" | sed 's/^# \{0,1\}//'; exit 2 ;;
  esac
done
want() { [[ ",$ONLY," == *",$1,"* ]]; }
[[ $BUILD == /* ]] || BUILD=$ROOT/$BUILD
command -v python3 >/dev/null || { echo "benchmarks: python3 is needed" >&2; exit 1; }

if [[ ! -f $BUILD/CMakeCache.txt ]]; then
  cmake -S . -B "$BUILD" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
fi
cmake --build "$BUILD" -j"$(nproc)" >/dev/null
BENCH=$BUILD/zubs-bench
REPLAY=$BUILD/zubs-replay
GAME=$BUILD/zubs
PROBE=$BUILD/tests/sdl_probe
XCLOSE=$BUILD/tests/zubs-xclose
WORK=$(mktemp -d "${TMPDIR:-/tmp}/zubs-bench.XXXXXX")
ROWS=$WORK/rows.txt
NOTES=$WORK/notes.txt
: >"$ROWS"
: >"$NOTES"

# row FIGURE MEASURED YARDSTICK RATIO GOAL VERDICT COMMAND: one line of the report's table.
row() { printf '| %s | %s | %s | %s | %s | %s | `%s` |\n' "$@" >>"$ROWS"; }
note() { printf '%s\n' "$*" >>"$NOTES"; }
say() { echo "benchmarks: $*" >&2; }

# bench_json FILTER: nine repetitions of zubs-bench's matching benchmarks, as JSON. The figure
# taken is the fastest repetition: on a busy machine the others measure the neighbours too.
bench_json() {
  "$BENCH" --benchmark_filter="$1" --benchmark_repetitions=9 --benchmark_min_time=0.2 \
    --benchmark_format=json 2>/dev/null
}

if want draw; then
  say "whole-screen fill against plain writes"
  bench_json '^BM_(PlainWriteOfTheScreen|PixelByPixelWriteOfTheScreen|FloodFillOfTheScreen)$' >"$WORK/draw.json"
  python3 - "$WORK/draw.json" >>"$ROWS" <<'EOF'
import json, sys
m = {}
for b in json.load(open(sys.argv[1]))["benchmarks"]:
    if b.get("run_type") == "iteration":
        m[b["run_name"]] = min(m.get(b["run_name"], float("inf")), b["real_time"])
fill, plain, pixel = m["BM_FloodFillOfTheScreen"], m["BM_PlainWriteOfTheScreen"], m["BM_PixelByPixelWriteOfTheScreen"]
cmd = "%s --benchmark_filter=OfTheScreen --benchmark_repetitions=9"
r = fill / plain
print("| whole-screen FloodFill | %.2f us | plain write of the 64,000 pixels (memset): %.2f us | %.2fx | at most 4x | %s | `%s` |"
      % (fill / 1e3, plain / 1e3, r, "met" if r <= 4 else "**missed**", cmd % "build/zubs-bench"))
print("| whole-screen FloodFill | %.2f us | the same pixels one SetPixel at a time: %.2f us | %.2fx | - | - | `%s` |"
      % (fill / 1e3, pixel / 1e3, fill / pixel, cmd % "build/zubs-bench"))
EOF

  # Where a fill's instructions go, counted by callgrind (repeatable, unlike time).
  if command -v valgrind >/dev/null; then
    valgrind --tool=callgrind --callgrind-out-file="$WORK/fill.cg" --toggle-collect='zubs::FloodFill*' \
      "$BENCH" --benchmark_filter='^BM_FloodFillOfTheScreen$' --benchmark_min_time=0.01 >/dev/null 2>&1
    callgrind_annotate "$WORK/fill.cg" 2>/dev/null | python3 -c '
import re, sys
text = sys.stdin.read()
rows = re.findall(r"^\s*[\d,]+ \(\s*([\d.]+)%\)\s+[^:\s]*:(.*?)(?: \[|$)", text, re.M)
def short(f):
    return re.sub(r"^zubs::", "", f.replace("(anonymous namespace)::", "")).split("(")[0]
share = {}
for p, f in rows:
    if f:
        share[short(f)] = share.get(short(f), 0) + float(p)
names = ["%s %.0f%%" % (f, p) for f, p in sorted(share.items(), key=lambda kv: -kv[1])[:6]]
print("Whole-screen fill by function (callgrind, share of instructions): " + ", ".join(names) + ".")' >>"$NOTES" || true
  fi
fi

if want library; then
  say "the library against screen clears"
  bench_json '^BM_LibraryAgainstClearScreen' >"$WORK/library.json"
  python3 - "$WORK/library.json" >>"$ROWS" <<'EOF'
import json, sys
best = {}
for b in json.load(open(sys.argv[1]))["benchmarks"]:
    if b.get("run_type") == "iteration" and (b["run_name"] not in best or b["library_us"] < best[b["run_name"]]["library_us"]):
        best[b["run_name"]] = b
for name, b in sorted(best.items(), key=lambda kv: "colours:4" in kv[0]):
    mode = "16 colours" if "colours:16" in name else "4 colours"
    print("| 26 pictures + 52 glyphs, %s | %.0f us | 78 screen clears: %.1f us | %.1fx | - | - | `build/zubs-bench --benchmark_filter='^BM_LibraryAgainstClearScreen'` |"
          % (mode, b["library_us"], b["clears_us"], b["ratio"]))
EOF
  # Which pictures cost most, for whoever wants to make the library faster.
  "$BENCH" --benchmark_filter='^BM_Picture/' --benchmark_format=json 2>/dev/null | python3 -c '
import json, sys
rows = sorted(((b["real_time"], b["run_name"].split(":")[1].split("/")[0]) for b in json.load(sys.stdin)["benchmarks"]), reverse=True)
print("Costliest pictures (zubs-bench --benchmark_filter=^BM_Picture/, letter: us): " +
      ", ".join("%s %.0f" % (chr(64 + int(l)), t) for t, l in rows[:5]) + ".")' >>"$NOTES"
fi

if want replay; then
  say "zubs-replay over a long session"
  HOURS=8
  python3 tests/stress/make_session.py --minutes $((HOURS * 60)) --seed 3 >"$WORK/long.script"
  for mode in sixteen four; do
    args=()
    [[ $mode == four ]] && args=(--four-colour)
    best=""
    for run in 1 2 3; do
      t0=$(date +%s%N)
      "$REPLAY" "${args[@]}" "$WORK/long.script" "$WORK/long-$mode" >/dev/null
      t1=$(date +%s%N)
      ms=$(((t1 - t0) / 1000000))
      [[ -z $best || $ms -lt $best ]] && best=$ms
    done
    virtual=$(tail -1 "$WORK/long-$mode/log.txt" | awk '{print $1}')
    python3 - "$virtual" "$best" "$mode" "$HOURS" >>"$ROWS" <<'EOF'
import sys
v, ms, mode, hours = float(sys.argv[1]), max(int(sys.argv[2]), 1), sys.argv[3], sys.argv[4]
speed = v / (ms / 1000)
print("| zubs-replay speed, %s colours | %.0f virtual s in %.2f s (best of 3) | real time | %.0fx | above 500x | %s | `python3 tests/stress/make_session.py --minutes %d --seed 3 > long.script && time build/zubs-replay %slong.script out` |"
      % (mode, v, ms / 1000, speed, "met" if speed > 500 else "**missed**", int(hours) * 60, "--four-colour " if mode == "four" else ""))
EOF
  done
fi

if want startup || want idle || want memory; then
  export ZUBS_GAME=$GAME ZUBS_REPLAY=$REPLAY ZUBS_XCLOSE=$XCLOSE
  # The Xvfb helpers are written for scripts that check each step themselves.
  set +e +o pipefail
  . tests/stress/stress_lib.sh
  need_game
  need_tools xdotool xwininfo xwd convert compare xset xdpyinfo
  start_xvfb 1920x1440
  T=$TEST_TMP
  HZ=$(getconf CLK_TCK)
fi

# stamped_launch LOG PATTERN COMMAND...: starts COMMAND with its output lines stamped as they
# arrive; prints the ms from launch to the first line matching PATTERN, then stops it.
stamped_launch() {
  local log=$1 pattern=$2 start line i ms=""
  shift 2
  : >"$log"
  start=$EPOCHREALTIME
  "$@" > >(while IFS= read -r line; do printf '%s %s\n' "$EPOCHREALTIME" "$line"; done >>"$log") 2>&1 &
  local pid=$!
  for i in $(seq 500); do
    ms=$(awk -v s="$start" -v p="$pattern" '$0 ~ p {printf "%d", ($1 - s) * 1000; exit}' "$log")
    [[ -n $ms ]] && break
    sleep 0.01
  done
  kill -TERM "$pid" 2>/dev/null
  wait "$pid" 2>/dev/null || true
  echo "${ms:-?}"
}

median() { tr ' ' '\n' | grep -v '^$' | sort -n | awk '{a[NR] = $1} END {print a[int((NR + 1) / 2)]}'; }

if want startup; then
  say "time from start to the first frame (six launches each, the first one cold)"
  probe_ms=() game_ms=()
  for run in 1 2 3 4 5 6; do
    probe_ms+=("$(stamped_launch "$T/probe.stamped" '^[0-9.]+ ready window' "$PROBE")")
    game_ms+=("$(stamped_launch "$T/game.stamped" 'first frame' env SDL_AUDIODRIVER=dummy "$GAME" --verbose)")
    sleep 0.3
  done
  gl_ms=()
  for run in 1 2 3 4; do
    gl_ms+=("$(stamped_launch "$T/gl.stamped" 'first frame' env SDL_AUDIODRIVER=dummy SDL_RENDER_DRIVER=opengl "$GAME" --verbose)")
  done
  RENDERER=$(sed -n 's/.*renderer \([a-z0-9]*\),.*/\1/p' "$T/game.stamped" | head -1)
  backend_ms=$(sed -n 's/.*first frame \([0-9]*\) ms after the backend started.*/\1/p' "$T/game.stamped" | head -1)
  warm_probe=$(echo "${probe_ms[@]:1}" | median)
  warm_game=$(echo "${game_ms[@]:1}" | median)
  verdict=$([[ $warm_game -lt 120 ]] && echo met || echo "**missed**")
  row "start to first frame in the window (warm, median of 5)" "$warm_game ms" \
    "the SDL probe's bare window showing one picture: $warm_probe ms" \
    "$(awk -v a="$warm_game" -v b="$warm_probe" 'BEGIN {printf "%.2fx", a / b}')" "below 120 ms" "$verdict" \
    "scripts/benchmarks.sh --only startup"
  warm_gl=$(echo "${gl_ms[@]:1}" | median)
  row "start to first frame with SDL's OpenGL renderer (warm, median of 3)" "$warm_gl ms" \
    "as built (${RENDERER:-?} renderer): $warm_game ms" "$(awk -v a="$warm_gl" -v b="$warm_game" 'BEGIN {printf "%.2fx", a / b}')" \
    "-" "-" "SDL_RENDER_DRIVER=opengl build/zubs --verbose"
  note "Start-up, ms from launch to the first frame, runs in order (the first cold): zubs ${game_ms[*]}; probe ${probe_ms[*]}; zubs with OpenGL ${gl_ms[*]}. Of the last zubs run's, ${backend_ms:-?} ms came after the backend started (SDL, the window, the renderer and the first picture), the rest before it (loading the program and its libraries)."
fi

# idle_pct PID SECONDS: the share of one core PID used over SECONDS.
idle_pct() {
  local t0 t1
  t0=$(cpu_ticks "$1")
  sleep "$2"
  t1=$(cpu_ticks "$1")
  awk -v d=$((t1 - t0)) -v hz="$HZ" -v s="$2" 'BEGIN {printf "%.2f", d / hz / s * 100}'
}

IDLE_S=30
if want idle; then
  say "idle CPU, ${IDLE_S} s each"
  start_app "$T/probe-idle.log" "$T/probe-idle.err" "$PROBE"
  ready_window "$T/probe-idle.log" "$APP_PID" >/dev/null || fail "the probe opened no window"
  sleep 2
  probe_idle=$(idle_pct "$APP_PID" "$IDLE_S")
  kill -TERM "$APP_PID"
  wait "$APP_PID" 2>/dev/null || true
fi

if want idle || want memory; then
  say "a whole session of zubs under Xvfb (idle at the first screen and the menu, every activity, quit)"
  make_game_refs
  start_app "$T/session.log" "$T/session.err" env SDL_AUDIODRIVER=dummy "$GAME" --verbose
  PID=$APP_PID
  # The peak resident set, sampled until the game ends (VmHWM only grows).
  (while [[ -r /proc/$PID/status ]]; do
     awk '/^VmHWM:/ {print $2}' "/proc/$PID/status" >"$T/hwm.new" 2>/dev/null && mv "$T/hwm.new" "$T/hwm"
     cp "/proc/$PID/smaps" "$T/smaps.new" 2>/dev/null && mv "$T/smaps.new" "$T/smaps"
     sleep 0.5
   done) &
  SAMPLER=$!
  WID=$(game_window "$PID") || fail "zubs opened no window: $(cat "$T/session.err")"
  sleep 2
  if want idle; then first_idle=$(idle_pct "$PID" "$IDLE_S"); fi
  xdotool key Return
  sleep 0.3
  xdotool key Return
  xdotool type y
  xdotool key Return
  wait_picture "$WID" "$REF/menu.png" 40 >/dev/null || fail "the session never reached the menu"
  sleep 2
  if want idle; then menu_idle=$(idle_pct "$PID" "$IDLE_S"); fi
  for spaces in 8 4 1 5 6 2 3 7; do
    for _ in $(seq "$spaces"); do xdotool key space; done
    xdotool key Return
    sleep 1
    xdotool key a 1 space Return b
    sleep 6
    xdotool key Escape
    wait_picture "$WID" "$REF/menu.png" 30 >/dev/null || fail "Escape did not bring the menu back"
  done
  xdotool key Escape
  sleep 0.5
  xdotool type y
  xdotool key Return
  exits_within "$PID" 10 || fail "zubs did not end after the quit question"
  wait "$SAMPLER" 2>/dev/null || true
  game_hwm=$(cat "$T/hwm")
fi

if want idle; then
  # And without any sound device, as on this machine when SDL is left to choose.
  start_app "$T/silent-idle.log" "$T/silent-idle.err" env SDL_AUDIODRIVER=no-such-driver "$GAME"
  game_window "$APP_PID" >/dev/null || fail "zubs opened no window without sound"
  sleep 2
  silent_idle=$(idle_pct "$APP_PID" "$IDLE_S")
  kill -TERM "$APP_PID"
  wait "$APP_PID" 2>/dev/null || true
  for which in "at its first screen, a sound device open:$first_idle" "at the menu, a sound device open:$menu_idle" \
      "at its first screen, no sound device:$silent_idle"; do
    pct=${which#*:}
    verdict=$(awk -v p="$pct" 'BEGIN {print (p < 0.5) ? "met" : "**missed**"}')
    row "idle CPU of zubs waiting for a key ${which%%:*}" "${pct}% of one core" \
      "the SDL probe's bare wait: ${probe_idle}%" "$(awk -v a="$pct" -v b="$probe_idle" 'BEGIN {printf (b > 0 ? "%.1fx" : "-"), a / (b > 0 ? b : 1)}')" \
      "below 0.5%" "$verdict" "scripts/benchmarks.sh --only idle"
  done
  note "The sound device under Xvfb is SDL's dummy driver, which pulls buffers at a real device's pace."
  note "Idle CPU is utime + stime from /proc over ${IDLE_S} s (clock ticks of 1/${HZ} s, so $(awk -v h="$HZ" -v s="$IDLE_S" 'BEGIN {printf "%.2f", 100 / h / s}')% is one tick), after 2 s to settle."
fi

if want memory; then
  say "yardsticks for memory: the probe's bare window, the same session headless, SDL's software renderer"
  start_app "$T/probe-mem.log" "$T/probe-mem.err" "$PROBE"
  ready_window "$T/probe-mem.log" "$APP_PID" >/dev/null || fail "the probe opened no window"
  sleep 3
  probe_hwm=$(awk '/^VmHWM:/ {print $2}' "/proc/$APP_PID/status")
  kill -TERM "$APP_PID"
  wait "$APP_PID" 2>/dev/null || true
  python3 tests/stress/make_session.py --minutes 10 --seed 5 >"$WORK/session.script"
  /usr/bin/time -f '%M' -o "$T/replay-hwm" "$REPLAY" "$WORK/session.script" "$WORK/session" >/dev/null
  replay_hwm=$(cat "$T/replay-hwm")
  start_app "$T/gl.log" "$T/gl.err" env SDL_AUDIODRIVER=dummy SDL_RENDER_DRIVER=opengl "$GAME"
  game_window "$APP_PID" >/dev/null || fail "zubs with the OpenGL renderer opened no window"
  sleep 3
  gl_hwm=$(awk '/^VmHWM:/ {print $2}' "/proc/$APP_PID/status")
  kill -TERM "$APP_PID"
  wait "$APP_PID" 2>/dev/null || true
  mb() { awk -v k="$1" 'BEGIN {printf "%.1f MB", k / 1024}'; }
  verdict=$(awk -v k="$game_hwm" 'BEGIN {print (k < 30 * 1024) ? "met" : "**missed**"}')
  row "peak memory (VmHWM) of a whole zubs session" "$(mb "$game_hwm")" \
    "the SDL probe's bare window: $(mb "$probe_hwm")" "$(awk -v a="$game_hwm" -v b="$probe_hwm" 'BEGIN {printf "%.2fx", a / b}')" \
    "below 30 MB" "$verdict" "scripts/benchmarks.sh --only memory"
  row "peak memory of the same kind of session headless (zubs-replay, 10 min)" "$(mb "$replay_hwm")" \
    "the window session: $(mb "$game_hwm")" "$(awk -v a="$replay_hwm" -v b="$game_hwm" 'BEGIN {printf "%.2fx", a / b}')" "-" "-" \
    "/usr/bin/time -f %M build/zubs-replay session.script out"
  row "peak memory of zubs at its first screen with SDL's OpenGL renderer" "$(mb "$gl_hwm")" \
    "the whole session as built: $(mb "$game_hwm")" "$(awk -v a="$gl_hwm" -v b="$game_hwm" 'BEGIN {printf "%.2fx", a / b}')" "-" "-" \
    "SDL_RENDER_DRIVER=opengl build/zubs"
  # Where the peak lives: the largest mappings of the session's last sample.
  breakdown=$(awk '/^[0-9a-f]+-[0-9a-f]+ / {n = $6; if (n == "") n = "[anonymous]"; sub(".*/", "", n)}
    /^Rss:/ {r[n] += $2} END {for (n in r) printf "%d %s\n", r[n], n}' "$T/smaps" | sort -rn | head -6 |
    awk '{printf "%s%s %.1f MB", (NR > 1 ? ", " : ""), $2, $1 / 1024}')
  note "Resident memory of the session's zubs by mapping, near its end: $breakdown."
fi

{
  echo "# Benchmarks"
  echo
  echo "Written by \`scripts/benchmarks.sh\` on $(date -u '+%Y-%m-%d %H:%M UTC'), commit $(git rev-parse --short HEAD 2>/dev/null || echo '?'),"
  echo "build \`${BUILD#"$ROOT"/}\` ($(sed -n 's/^CMAKE_BUILD_TYPE:STRING=//p' "$BUILD/CMakeCache.txt")), on $(nproc) x $(sed -n 's/^model name[[:space:]]*: //p' /proc/cpuinfo | head -1)."
  echo "Each figure is measured in the same run as the yardstick beside it; the ratio is figure / yardstick."
  echo "The window figures are taken under Xvfb (1920x1440, the window 1600x1200), where OpenGL is Mesa's llvmpipe."
  echo
  echo "| figure | measured | yardstick, same run | ratio | goal | | reproduce with |"
  echo "| --- | --- | --- | --- | --- | --- | --- |"
  cat "$ROWS"
  echo
  if [[ -s $NOTES ]]; then
    echo "## Notes"
    echo
    sed 's/^/- /' "$NOTES"
  fi
} >"$OUT"
rm -rf "$WORK"
say "wrote $OUT"
cat "$OUT"
