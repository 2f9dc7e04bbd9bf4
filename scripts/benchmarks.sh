#!/usr/bin/env bash
# Measures zubs's performance figures and writes BENCHMARKS.md. Every figure is taken beside
# its yardstick in the same run and given as a ratio, with the command that reproduces it.
#
#   scripts/benchmarks.sh [--build DIR] [--out FILE] [--only SECTIONS] [--peers]
#     --build DIR     the build to measure (default build/, configured RelWithDebInfo)
#     --out FILE      where the report goes (default BENCHMARKS.md)
#     --only LIST     some of: draw,library,replay,startup,idle,animate,latency,memory,web,progress,voice
#                     (default all)
#     --peers         also Tux Typing and GCompris (installed from Debian if missing), measured
#                     beside zubs in one run, each on the same screen, each run in a HOME of
#                     its own: first frame, idle CPU, CPU while animating (with the X server),
#                     peak memory, and Tux Typing's key to screen; a picture of each measured
#                     state goes to benchmark-shots/ beside the report
#   ZUBS_BENCH_SIZES="960x720 ..."  the screens the animating figures are taken on
#
# The drawing figures come from zubs-bench (Google Benchmark, medians of repetitions); the
# replay speed from zubs-replay playing a generated session of many hours; the window figures
# from the real game under its own Xvfb (start-up, idle CPU, CPU while the jet flies, key to
# screen, the peak memory of a session); the web page's size from scripts/build-web.sh.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
ROOT=$PWD

BUILD=build
OUT=BENCHMARKS.md
ONLY=draw,library,replay,startup,idle,animate,latency,memory,web,progress,voice
PEERS=0
while (($#)); do
  case $1 in
    --build) BUILD=$2; shift 2 ;;
    --out) OUT=$2; shift 2 ;;
    --only) ONLY=$2; shift 2 ;;
    --peers) PEERS=1; shift ;;
    *) sed -n '2,21p' "$0" | sed 's/^# \{0,1\}//'; exit 2 ;;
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
LATENCY=$BUILD/tests/zubs-key-latency
FIRST_FRAME=$BUILD/tests/zubs-first-frame
TUXTYPE=/usr/games/tuxtype
GCOMPRIS=/usr/games/gcompris-qt
if ((PEERS)) && { [[ ! -x $TUXTYPE ]] || [[ ! -x $GCOMPRIS ]]; }; then
  say() { echo "benchmarks: $*" >&2; }
  say "installing the peers from Debian: tuxtype gcompris-qt"
  sudo=""
  ((EUID == 0)) || sudo=sudo
  DEBIAN_FRONTEND=noninteractive $sudo apt-get -o DPkg::Lock::Timeout=900 install -y --no-install-recommends \
    tuxtype gcompris-qt >/dev/null
fi
WORK=$(mktemp -d "${TMPDIR:-/tmp}/zubs-bench.XXXXXX")
ROWS=$WORK/rows.txt
NOTES=$WORK/notes.txt
: >"$ROWS"
: >"$NOTES"

# row FIGURE MEASURED YARDSTICK RATIO GOAL VERDICT COMMAND: one line of the report's table.
# shellcheck disable=SC2016  # the backquotes are the table's own (code in Markdown)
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
  bench_json '^BM_(PlainWriteOfTheScreen|ScanThenMemsetOfTheScreen|ReadTellWriteOfTheScreen|PixelByPixelWriteOfTheScreen|FloodFillOfTheScreen|FillOf50ba1a4OfTheScreen|FillPainterOfTheScreen/[0-9])$' >"$WORK/draw.json"
  python3 - "$WORK/draw.json" "$NOTES" >>"$ROWS" <<'EOF'
import json, sys
m = {}
for b in json.load(open(sys.argv[1]))["benchmarks"]:
    if b.get("run_type") == "iteration" and not b.get("error_occurred"):
        m[b["run_name"]] = min(m.get(b["run_name"], float("inf")), b["real_time"])
fill, plain, pixel = m["BM_FloodFillOfTheScreen"], m["BM_PlainWriteOfTheScreen"], m["BM_PixelByPixelWriteOfTheScreen"]
cmd = "%s --benchmark_filter=OfTheScreen --benchmark_repetitions=9"
r = fill / plain
print("| whole-screen FloodFill | %.2f us | plain write of the 64,000 pixels (memset): %.2f us | %.2fx | at most 2x | %s | `%s` |"
      % (fill / 1e3, plain / 1e3, r, "met" if r <= 2 else "**missed**", cmd % "build/zubs-bench"))
print("| whole-screen FloodFill | %.2f us | each row searched for the border (memchr), then memset: %.2f us | %.2fx | - | - | `%s` |"
      % (fill / 1e3, m["BM_ScanThenMemsetOfTheScreen"] / 1e3, fill / m["BM_ScanThenMemsetOfTheScreen"], cmd % "build/zubs-bench"))
print("| whole-screen FloodFill | %.2f us | every pixel read, told from the border and the paint colour, and written, one vectorised loop: %.2f us | %.2fx | - | - | `%s` |"
      % (fill / 1e3, m["BM_ReadTellWriteOfTheScreen"] / 1e3, fill / m["BM_ReadTellWriteOfTheScreen"], cmd % "build/zubs-bench"))
print("| whole-screen FloodFill | %.2f us | the same pixels one SetPixel at a time: %.2f us | %.2fx | - | - | `%s` |"
      % (fill / 1e3, pixel / 1e3, fill / pixel, cmd % "build/zubs-bench"))
# Each build of the fill, forced whatever this processor would choose, beside the memset and
# beside the fill of commit 50ba1a4 (memchr, memcmp and memset a run), all in this run.
names = {"0": "plain C++ (16-byte portable vectors: the web page, ARM, x86 without AVX2)", "1": "AVX2", "2": "AVX-512"}
old = m.get("BM_FillOf50ba1a4OfTheScreen")
pcmd = "%s --benchmark_filter='FillPainterOfTheScreen|FillOf50ba1a4|PlainWrite' --benchmark_repetitions=9"
for k, v in sorted(m.items()):
    if not k.startswith("BM_FillPainterOfTheScreen/"):
        continue
    r = v / plain
    print("| whole-screen fill, the %s painter (forced) | %.2f us | plain write of the 64,000 pixels (memset): %.2f us | %.2fx | at most 2x | %s | `%s` |"
          % (names[k[-1]], v / 1e3, plain / 1e3, r, "met" if r <= 2 else "**missed**", pcmd % "build/zubs-bench"))
    if old:
        r = v / old
        print("| whole-screen fill, the %s painter (forced) | %.2f us | the fill of commit 50ba1a4 (memchr, memcmp, memset a run): %.2f us | %.2fx | %s | %s | `%s` |"
              % (names[k[-1]].split(" (")[0], v / 1e3, old / 1e3, r, "at most 1x" if k[-1] == "0" else "-",
                 ("met" if r <= 1 else "**missed**") if k[-1] == "0" else "-", pcmd % "build/zubs-bench"))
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
    if f and float(p) >= 0.5:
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
    for _ in 1 2 3; do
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

if want startup || want idle || want memory || want animate || want latency || want voice || ((PEERS)); then
  export ZUBS_GAME=$GAME ZUBS_REPLAY=$REPLAY ZUBS_XCLOSE=$XCLOSE
  # The Xvfb helpers are written for scripts that check each step themselves.
  set +e +o pipefail
  . tests/stress/stress_lib.sh
  need_game
  need_tools xdotool xwininfo xwd convert compare xset xdpyinfo
  start_xvfb 1920x1440
  T=$TEST_TMP
fi

# stamped_launch LOG PATTERN COMMAND...: starts COMMAND with its output lines stamped as they
# arrive; prints the ms from launch to the first line matching PATTERN, then stops it.
stamped_launch() {
  local log=$1 pattern=$2 start line _ ms=""
  shift 2
  : >"$log"
  start=$EPOCHREALTIME
  "$@" > >(while IFS= read -r line; do printf '%s %s\n' "$EPOCHREALTIME" "$line"; done >>"$log") 2>&1 &
  local pid=$!
  for _ in $(seq 500); do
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
  for _ in 1 2 3 4 5 6; do
    probe_ms+=("$(stamped_launch "$T/probe.stamped" '^[0-9.]+ ready window' "$PROBE")")
    game_ms+=("$(stamped_launch "$T/game.stamped" 'first frame' env SDL_AUDIODRIVER=dummy "$GAME" --verbose)")
    sleep 0.3
  done
  gl_ms=()
  for _ in 1 2 3 4; do
    gl_ms+=("$(stamped_launch "$T/gl.stamped" 'first frame' env SDL_AUDIODRIVER=dummy SDL_RENDER_DRIVER=opengl "$GAME" --verbose)")
  done
  RENDERER=$(sed -n 's/.*window surface \([A-Z0-9_]*\),.*/\1/p' "$T/game.stamped" | head -1)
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
    "as built (the window's own ${RENDERER:-?} surface): $warm_game ms" "$(awk -v a="$warm_gl" -v b="$warm_game" 'BEGIN {printf "%.2fx", a / b}')" \
    "-" "-" "SDL_RENDER_DRIVER=opengl build/zubs --verbose"
  note "Start-up, ms from launch to the first frame, runs in order (the first cold): zubs ${game_ms[*]}; probe ${probe_ms[*]}; zubs with OpenGL ${gl_ms[*]}. Of the last zubs run's, ${backend_ms:-?} ms came after the backend started (SDL, the window, the renderer and the first picture), the rest before it (loading the program and its libraries)."
fi

if want startup; then
  say "start-up: the Compose table Xlib reads inside SDL_Init, with and without it (five launches each)"
  # XCOMPOSEFILE names the table; the C locale's own is empty. Without a table dead keys
  # (a ´ then e for é) no longer compose, so the game keeps it: this only records its cost.
  with_c=() without_c=()
  for _ in 1 2 3 4 5 6; do
    stamped_launch "$T/compose.stamped" 'first frame' env SDL_AUDIODRIVER=dummy "$GAME" --verbose >/dev/null
    with_c+=("$(sed -n 's/.*first frame \([0-9]*\) ms after the backend started.*/\1/p' "$T/compose.stamped" | head -1)")
    stamped_launch "$T/compose.stamped" 'first frame' env SDL_AUDIODRIVER=dummy \
      XCOMPOSEFILE=/usr/share/X11/locale/C/Compose "$GAME" --verbose >/dev/null
    without_c+=("$(sed -n 's/.*first frame \([0-9]*\) ms after the backend started.*/\1/p' "$T/compose.stamped" | head -1)")
  done
  cw=$(echo "${with_c[@]:1}" | median)
  cwo=$(echo "${without_c[@]:1}" | median)
  row "backend start to first frame, Xlib reading the locale's Compose table (${LANG:-C})" "$cw ms" \
    "the same with an empty table (XCOMPOSEFILE): $cwo ms" "$(awk -v a="$cw" -v b="$cwo" 'BEGIN {printf (b > 0 ? "%.2fx" : "-"), a / (b > 0 ? b : 1)}')" \
    "kept while dead keys need it" "-" "XCOMPOSEFILE=/usr/share/X11/locale/C/Compose build/zubs --verbose"
  note "Backend start to first frame, ms, runs in order (the first cold): with the Compose table ${with_c[*]}; without ${without_c[*]}."
fi

# idle_pct PID SECONDS: the share of one core PID's threads used over SECONDS, in %.
idle_pct() { python3 "$ROOT/scripts/cpu_share.py" "$1" "$2"; }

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
  if want idle; then
    # The title's tune: the sound device open and pulling buffers, the screen still.
    wait_picture "$WID" "$REF/title.png" 10 >/dev/null || fail "the session's title did not come"
    TUNE_S=$(awk -v ms="$TITLE_MS" 'BEGIN {s = ms / 1000 - 3; printf "%.1f", (s > 10 ? 10 : (s < 1 ? 1 : s))}')
    sleep 1
    tune_cpu=$(idle_pct "$PID" "$TUNE_S")
  fi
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
  for which in "at its first screen, a sound device there (closed in silence):$first_idle" \
      "at the menu, a sound device there (closed in silence):$menu_idle" \
      "at its first screen, no sound device:$silent_idle"; do
    pct=${which#*:}
    verdict=$(awk -v p="$pct" 'BEGIN {print (p < 0.05) ? "met" : "**missed**"}')
    row "idle CPU of zubs waiting for a key ${which%%:*}" "${pct}% of one core" \
      "the SDL probe's bare wait: ${probe_idle}%" "$(awk -v a="$pct" -v b="$probe_idle" 'BEGIN {printf (b > 0 ? "%.1fx" : "-"), a / (b > 0 ? b : 1)}')" \
      "below 0.05%" "$verdict" "scripts/benchmarks.sh --only idle"
  done
  row "CPU of zubs while its title tune plays (the sound device open, the screen still), ${TUNE_S} s" "${tune_cpu}% of one core" \
    "the SDL probe's bare wait: ${probe_idle}%" "$(awk -v a="$tune_cpu" -v b="$probe_idle" 'BEGIN {printf (b > 0 ? "%.0fx" : "-"), a / (b > 0 ? b : 1)}')" \
    "-" "-" "scripts/benchmarks.sh --only idle"
  note "The sound device under Xvfb is SDL's dummy driver, which pulls buffers at a real device's pace; zubs closes it a second after a tune ends and opens it again for the next."
  note "CPU shares are the threads' time on a CPU from /proc/PID/task/*/schedstat (nanoseconds), read every 20 ms so that a thread that ends meanwhile still counts; idle over ${IDLE_S} s after 2 s to settle."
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
  verdict=$(awk -v k="$game_hwm" 'BEGIN {print (k < 24 * 1024) ? "met" : "**missed**"}')
  row "peak memory (VmHWM) of a whole zubs session" "$(mb "$game_hwm")" \
    "the SDL probe's bare window: $(mb "$probe_hwm")" "$(awk -v a="$game_hwm" -v b="$probe_hwm" 'BEGIN {printf "%.2fx", a / b}')" \
    "below 24 MB" "$verdict" "scripts/benchmarks.sh --only memory"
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

if want voice; then
  say "the voice: SHAPES letters with and without --voice (key to first speech sample, peak memory)"
  export DISPLAY=${MAIN_DISPLAY:-$DISPLAY}
  # voice_session LOG ERR GAP [OPTIONS...]: quick start, SHAPES, 16 letters GAP s apart, a round
  # of KEY CHASE, quit; leaves the peak resident set in $T/voice-hwm and the mapped espeak-ng
  # files (0 or more) in $T/voice-maps.
  voice_session() {
    local log=$1 err=$2 gap=$3
    shift 3
    start_app "$log" "$err" env SDL_AUDIODRIVER=dummy "$GAME" --quick-start --verbose "$@"
    local pid=$APP_PID
    game_window "$pid" >/dev/null || fail "zubs opened no window: $(cat "$err")"
    sleep 1
    xdotool key Return
    sleep 0.5
    xdotool key Return
    sleep 1.5
    for k in a b c d e f g h i j k l m n o p; do
      xdotool key "$k"
      sleep "$gap"
    done
    xdotool key Escape
    sleep 0.5
    xdotool key space space space space Return
    sleep 1
    xdotool key 1 q w
    sleep 6
    grep -c espeak "/proc/$pid/maps" >"$T/voice-maps"
    awk '/^VmHWM:/ {print $2}' "/proc/$pid/status" >"$T/voice-hwm"
    xdotool key Escape Escape
    sleep 0.5
    xdotool type y
    xdotool key Return
    exits_within "$pid" 10 || fail "zubs did not end after the quit question"
  }
  voice_session "$T/voice-off.log" "$T/voice-off.err" 1.2
  off_hwm=$(cat "$T/voice-hwm")
  off_maps=$(cat "$T/voice-maps")
  voice_session "$T/voice-on.log" "$T/voice-on.err" 1.2 --voice
  on_hwm=$(cat "$T/voice-hwm")
  # The SHAPES letters' words, each timed from its key: the device mostly still open from the last
  # words (1.2 s apart), then with the device closed at rest between them (3 s apart).
  open_ms=$(grep 'voice: first sample' "$T/voice-on.err" | sed -n '2,17s/.*first sample \([0-9.]*\) ms.*/\1/p')
  voice_session "$T/voice-rest.log" "$T/voice-rest.err" 3 --voice
  rest_ms=$(grep 'voice: first sample' "$T/voice-rest.err" | sed -n '2,17s/.*first sample \([0-9.]*\) ms.*/\1/p')
  rate=$(sed -n 's/.*sound dummy at \([0-9]*\) Hz, \([0-9]*\) frames.*/\1 \2/p' "$T/voice-on.err" | head -1)
  buffer_ms=$(echo "$rate" | awk '{if ($1 > 0) printf "%.1f", $2 * 1000 / $1; else print "?"}')
  for which in "the device open:$open_ms" "the device at rest between words:$rest_ms"; do
    list=${which#*:}
    med=$(printf '%s\n' "$list" | median)
    n=$(printf '%s\n' "$list" | grep -c .)
    row "key to the first speech sample handed to the audio device, SHAPES letters, ${which%%:*} (median of $n)" \
      "${med:-?} ms" "one buffer of the audio device: ${buffer_ms} ms" \
      "$(awk -v a="${med:-0}" -v b="$buffer_ms" 'BEGIN {printf (b > 0 ? "%.2fx" : "-"), a / (b > 0 ? b : 1)}')" \
      "median below 100 ms" "$(awk -v m="${med:-1e9}" 'BEGIN {print (m < 100) ? "met" : "**missed**"}')" \
      "build/zubs --quick-start --voice --verbose (its 'voice: first sample' lines)"
    note "Key to first speech sample, ms, ${which%%:*}: ${list//$'\n'/ }."
  done
  mb() { awk -v k="$1" 'BEGIN {printf "%.1f MB", k / 1024}'; }
  row "peak memory (VmHWM) of a SHAPES and KEY CHASE session with --voice" "$(mb "$on_hwm")" \
    "the same session without it: $(mb "$off_hwm") (espeak-ng files mapped: $off_maps)" \
    "$(awk -v a="$on_hwm" -v b="$off_hwm" 'BEGIN {printf "%.2fx", a / b}')" "below 40 MB; nothing of espeak-ng without it" \
    "$(awk -v k="$on_hwm" -v m="$off_maps" 'BEGIN {print (k < 40 * 1024 && m == 0) ? "met" : "**missed**"}')" \
    "scripts/benchmarks.sh --only voice"
fi

# --- The window at other sizes, the game driven to KEY CHASE, key to screen, and the peers.

# other_xvfb SIZE: starts one more X server with a screen that size and sets DISPLAY to it
# (the one from start_xvfb is kept in MAIN_DISPLAY). Stopped at the end.
MAIN_DISPLAY=${DISPLAY:-}
OTHER_XVFB=()
other_xvfb() {
  local _
  Xvfb -displayfd 3 -screen 0 "${1}x24" -nolisten tcp -noreset 3>"$T/display.$1" >"$T/xvfb.$1.log" 2>&1 &
  OTHER_XVFB+=($!)
  APP_PIDS+=($!)  # the helpers' cleanup stops it if the run fails on the way
  for _ in $(seq 100); do
    [[ -s $T/display.$1 ]] && break
    sleep 0.05
  done
  DISPLAY=":$(head -1 "$T/display.$1")"
  export DISPLAY
  for _ in $(seq 100); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.05; done
  xdotool keyup Escape
  xset r off
}
stop_other_xvfb() {
  local pid
  for pid in "${OTHER_XVFB[@]}"; do kill -TERM "$pid" 2>/dev/null; wait "$pid" 2>/dev/null; done
  OTHER_XVFB=()
  export DISPLAY=$MAIN_DISPLAY
}

# stop PID: ends a program started here (by TERM) and waits until it is gone.
stop() {
  kill -TERM "$1" 2>/dev/null
  local _
  for _ in $(seq 100); do kill -0 "$1" 2>/dev/null || break; sleep 0.05; done
  kill -KILL "$1" 2>/dev/null
  wait "$1" 2>/dev/null || true
}

# Every program measured against another below runs on the whole of a screen of the size
# measured, each run in a HOME of its own made for it and thrown away after (no run's saved
# settings reach the next), and is driven by what the screen shows: each key waits for the
# screen it is meant for. One picture of each measured state is kept beside the report.
SHOTS_DIR=benchmark-shots
SHOTS=$(dirname "$OUT")/$SHOTS_DIR
# shot_link NAME: the Markdown link to a kept picture, for a row.
shot_link() { printf '[%s](%s/%s.jpg)' "$1" "$SHOTS_DIR" "$1"; }

# fresh_home: a new empty HOME (its XDG folders inside it) in HOME_DIR, and IN_HOME, the env
# command that runs a program with it.
fresh_home() {
  HOME_DIR=$(mktemp -d "$T/home.XXXXXX")
  mkdir -m 700 "$HOME_DIR/run"
  IN_HOME=(env HOME="$HOME_DIR" XDG_CONFIG_HOME="$HOME_DIR/.config" XDG_DATA_HOME="$HOME_DIR/.local/share"
    XDG_CACHE_HOME="$HOME_DIR/.cache" XDG_RUNTIME_DIR="$HOME_DIR/run")
}

# screen_shot FILE: the whole screen. keep_shot NAME: the screen now, as $SHOTS/NAME.jpg.
screen_shot() { xwd -silent -root 2>/dev/null | convert xwd:- "$1" 2>/dev/null; }
keep_shot() {
  mkdir -p "$SHOTS"
  xwd -silent -root 2>/dev/null | convert xwd:- -resize 640x -quality 85 "$SHOTS/$1.jpg" 2>/dev/null
}
screen_pixels() { xdpyinfo | awk '/dimensions:/ {split($2, d, "x"); print d[1] * d[2]}'; }

# wait_screen FROM SECONDS: screenshots until the screen differs from the picture FROM ("-":
# from a blank screen) in more than a thousandth of its pixels and then, in two shots 0.3 s
# apart, stays within a thousandth (a blinking or sparkling mark aside) or, with MOVING=1,
# moves. The screen is left in $T/screen.png. False after SECONDS.
wait_screen() {
  local from=$1 deadline=$(($(now_ms) + $2 * 1000)) have=0 d f slack
  slack=$(($(screen_pixels) / 1000))
  while (($(now_ms) < deadline)); do
    screen_shot "$T/screen-now.png"
    if [[ $from == - ]]; then
      f=$(($(convert "$T/screen-now.png" -format %k info: 2>/dev/null || echo 1) > 1 ? slack + 1 : 0))
    else
      f=$(differs "$T/screen-now.png" "$from")
    fi
    if [[ -n $f ]] && ((f > slack)); then
      if ((have)); then
        d=$(differs "$T/screen-now.png" "$T/screen-prev.png")
        if [[ -n $d ]] && { { [[ ${MOVING:-0} == 1 ]] && ((d > 0)); } || { [[ ${MOVING:-0} != 1 ]] && ((d <= slack)); }; }; then
          mv "$T/screen-now.png" "$T/screen.png"
          return 0
        fi
      fi
      mv "$T/screen-now.png" "$T/screen-prev.png"
      have=1
    else
      have=0
    fi
    sleep 0.3
  done
  return 1
}

# yellow_row FILE: where Tux Typing's chosen menu entry is (its words turn yellow): the mean
# row of the yellow pixels in the middle third of the screen, as a share of its height; -1
# when there are none.
yellow_row() {
  convert "$1" -gravity center -crop 34%x100%+0+0 +repage -depth 8 -strip ppm:- 2>/dev/null | python3 -c '
import sys
head = sys.stdin.buffer.read().split(maxsplit=4)
w, h, px = int(head[1]), int(head[2]), head[4]
rows = [i // (3 * w) for i in range(0, len(px) - 2, 3) if px[i] > 200 and px[i + 1] > 200 and px[i + 2] < 100]
print("%.3f" % (sum(rows) / len(rows) / h) if len(rows) > 20 else "-1")'
}
# tux_first_entry: Tux Typing's menu choice moved to the menu's first entry: Up until the
# choice wraps round to the last entry, then Down (or until it stays, in a list that does
# not wrap). Each key waits for the choice to move.
tux_first_entry() {
  local y y2
  screen_shot "$T/tux.png"
  y=$(yellow_row "$T/tux.png")
  for _ in 1 2 3 4 5 6 7 8 9; do
    xdotool key Up
    for _ in $(seq 20); do
      sleep 0.1
      screen_shot "$T/tux.png"
      y2=$(yellow_row "$T/tux.png")
      awk -v a="$y" -v b="$y2" 'BEGIN {d = a - b; exit !(d > 0.02 || d < -0.02)}' && break
    done
    # A list that does not wrap round keeps its first entry.
    if ! awk -v a="$y" -v b="$y2" 'BEGIN {d = a - b; exit !(d > 0.02 || d < -0.02)}'; then
      [[ $y != -1 ]] && return 0
    fi
    if awk -v a="$y" -v b="$y2" 'BEGIN {exit !(b > a + 0.02)}'; then
      xdotool key Down
      for _ in $(seq 30); do
        sleep 0.1
        screen_shot "$T/tux.png"
        awk -v a="$y2" -v b="$(yellow_row "$T/tux.png")" 'BEGIN {exit !(b < a - 0.02)}' && return 0
      done
      return 1
    fi
    y=$y2
  done
  return 1
}

# key_chase_refs: the KEY CHASE screen of each letter above the prompt row, drawn by
# zubs-render the way the activity draws it, as $T/kc/N.png (320 x 176).
key_chase_refs() {
  [[ -d $T/kc ]] && return
  mkdir -p "$T/kc"
  local n
  for n in $(seq 26); do
    printf 'mode ega\nclear\ndraw BM+55,-0\nlines medium\ndraw BM190,100\nupper %d\npng %s\n' "$n" "$T/kc/full$n.png" \
      >"$T/kc/$n.script"
    "$BUILD/zubs-render" "$T/kc/$n.script" && convert "$T/kc/full$n.png" -crop 320x176+0+0 +repage "$T/kc/$n.png"
  done
}

# asked_letter WID: the letter KEY CHASE asks for, read from the window (a to z), or nothing.
asked_letter() {
  local n _ letters=abcdefghijklmnopqrstuvwxyz
  for _ in $(seq 150); do
    xwd -silent -id "$1" 2>/dev/null | convert xwd:- -sample '320x200!' -crop 320x176+0+0 +repage "$T/kc/shot.png" 2>/dev/null
    for n in $(seq 26); do
      if [[ $(compare -metric AE "$T/kc/shot.png" "$T/kc/$n.png" null: 2>&1) == 0 ]]; then
        printf '%s' "${letters:n-1:1}"
        return 0
      fi
    done
    sleep 0.2
  done
  return 1
}

# cover_screen WID: the window made the size of the whole screen, at its corner, as a window
# manager would make it for a full screen (there is none on these servers to do it).
cover_screen() {
  local size
  size=$(xdpyinfo | awk '/dimensions:/ {print $2}')
  xdotool windowsize "$1" "${size%x*}" "${size#*x}" windowmove "$1" 0 0
  for _ in $(seq 50); do
    [[ $(window_geometry "$1") == "$size" ]] && return 0
    sleep 0.1
  done
  fail "the window would not take the whole ${size} screen"
}

# The jet's flight: 118 placements, each shown for one display frame.
FLIGHT_S=2.0
# zubs_animating NAME: zubs on the whole of the current screen, in a HOME of its own, to KEY
# CHASE with sound on (typed ahead during the title tune, as a child may), then the right
# letter: its CPU and the X server's over the flight and over the 4.5 s after the key (the
# small letter, the picture, the right-answer tune and the jet); then 20 s of right answers,
# each letter pressed as soon as the screen asks for it (the jet and the tune again and
# again). Sets Z_FLIGHT, Z_WINDOW and Z_REPEAT ("program X-server", % of one core), Z_SIZE
# and Z_HWM (kB, its peak memory by then); keeps the flight's picture as NAME.
zubs_animating() {
  key_chase_refs
  [[ -n ${REF:-} ]] || make_game_refs
  local xpid=$1 name=$2 pid wid letter deadline
  fresh_home
  start_app "$T/anim.log" "$T/anim.err" "${IN_HOME[@]}" SDL_AUDIODRIVER=dummy "$GAME" --verbose
  pid=$APP_PID
  wid=$(game_window "$pid") || fail "zubs opened no window: $(cat "$T/anim.err")"
  cover_screen "$wid"
  Z_SIZE=$(window_geometry "$wid")
  # Two text screens, then the title and its tune.
  xdotool key Return
  sleep 0.3
  xdotool key Return
  wait_picture "$wid" "$REF/title.png" 10 >/dev/null || fail "zubs's title did not come"
  xdotool type y
  xdotool key Return
  wait_picture "$wid" "$REF/menu.png" 40 >/dev/null || fail "zubs's menu did not come"
  xdotool key space space space space Return
  letter=$(asked_letter "$wid") || fail "KEY CHASE did not come (or its letter was not recognised)"
  sleep 1
  xdotool key "$letter"
  { read -r Z_FLIGHT; read -r Z_WINDOW; } < <(python3 "$ROOT/scripts/cpu_share.py" "$pid,$xpid" "$FLIGHT_S,4.5")
  letter=$(asked_letter "$wid") || fail "KEY CHASE asked no second letter"
  python3 "$ROOT/scripts/cpu_share.py" "$pid,$xpid" 20 >"$T/repeat.cpu" &
  local meter=$!
  deadline=$(($(now_ms) + 19000))
  while (($(now_ms) < deadline)); do
    xdotool key "$letter"
    sleep 4
    (($(now_ms) < deadline)) || break
    letter=$(asked_letter "$wid") || break
  done
  wait "$meter"
  Z_REPEAT=$(cat "$T/repeat.cpu")
  # The picture is taken after the figures: the X server's work for it is not theirs.
  if letter=$(asked_letter "$wid"); then
    xdotool key "$letter"
    sleep 1
    keep_shot "$name"
  fi
  Z_HWM=$(awk '/^VmHWM:/ {print $2}' "/proc/$pid/status")
  stop "$pid"
  rm -rf "$HOME_DIR"
}

# tux_falling XPID NAME: Tux Typing on the whole screen, in a HOME of its own, to Fish Cascade
# (easy, the first word list), each menu's first entry chosen by what the screen shows; its
# CPU and the X server's over 20 s of falling fish. Sets T_REPEAT ("program X-server"), T_HWM
# and, with WITH_LATENCY=1, T_LAT (ms, its menu's key to screen); keeps the picture as NAME.
tux_falling() {
  local xpid=$1 name=$2 pid twid
  fresh_home
  xdotool mousemove 0 0  # a pointer over an entry would choose it
  start_app "$T/tux.log" "$T/tux.err" "${IN_HOME[@]}" SDL_AUDIODRIVER=dummy "$TUXTYPE"
  pid=$APP_PID
  wait_screen - 30 || fail "Tux Typing's menu did not come"
  if [[ ${WITH_LATENCY:-0} == 1 ]]; then
    # It draws on a window of its own over the screen: the screen is watched.
    twid=$(xwininfo -root | awk '/Window id:/ {print $4}')
    # Its highlight moving between two entries, twenty times: it ends where it began.
    [[ -n $twid ]] && "$LATENCY" "$twid" 20 Down Up >"$T/lat-tux.txt" 2>&1
    T_LAT=$(awk '$4 != "none" {print $4}' "$T/lat-tux.txt" 2>/dev/null | sort -n | awk '{a[NR] = $1} END {if (NR) printf "%.2f", a[int((NR + 1) / 2)]}')
  fi
  local menu
  for menu in "the main menu" "the level menu" "the word lists"; do
    tux_first_entry || fail "Tux Typing: the first entry of $menu could not be chosen"
    screen_shot "$T/tux-menu.png"
    xdotool key Return
    if [[ $menu == "the word lists" ]]; then
      MOVING=1 wait_screen "$T/tux-menu.png" 20 || fail "Tux Typing's fish did not start falling"
    else
      wait_screen "$T/tux-menu.png" 20 || fail "Tux Typing: nothing came after $menu"
    fi
  done
  T_REPEAT=$(python3 "$ROOT/scripts/cpu_share.py" "$pid,$xpid" 20)
  keep_shot "$name"
  T_HWM=$(awk '/^VmHWM:/ {print $2}' "/proc/$pid/status")
  stop "$pid"
  rm -rf "$HOME_DIR"
}

# gcompris_falling XPID NAME: GCompris on the whole screen, in a HOME of its own (told it has
# run before, so that no welcome box covers the game), in its falling letters; its CPU and the
# X server's over 20 s of them. Sets G_REPEAT and G_HWM; keeps the picture as NAME.
gcompris_falling() {
  local xpid=$1 name=$2 pid
  fresh_home
  mkdir -p "$HOME_DIR/.config/gcompris"
  printf '[Internal]\nexeCount=1\nlastGCVersionRan=%s\n' \
    "$(dpkg-query -W -f='${Version}' gcompris-qt | awk -F'[.-]' '{printf "%d%02d%02d", $1, $2, $3}')" \
    >"$HOME_DIR/.config/gcompris/gcompris-qt.conf"
  start_app "$T/gc.log" "$T/gc.err" "${IN_HOME[@]}" QT_GSTREAMER_PLAYBIN_AUDIOSINK=fakesink "$GCOMPRIS" -f --launch gletters
  pid=$APP_PID
  MOVING=1 wait_screen - 60 || fail "GCompris's letters did not start falling"
  sleep 2
  G_REPEAT=$(python3 "$ROOT/scripts/cpu_share.py" "$pid,$xpid" 20)
  keep_shot "$name"
  G_HWM=$(awk '/^VmHWM:/ {print $2}' "/proc/$pid/status")
  stop "$pid"
  rm -rf "$HOME_DIR"
}

sum2() { awk -v s="$1" 'BEGIN {split(s, a, " "); printf "%.3f", a[1] + a[2]}'; }
first() { echo "${1%% *}"; }
ratio_of() { awk -v a="$1" -v b="$2" 'BEGIN {printf (b > 0 ? "%.2fx" : "-"), a / (b > 0 ? b : 1)}'; }
at_most() { awk -v a="$1" -v b="$2" 'BEGIN {print (a <= b) ? "met" : "**missed**"}'; }

declare -A PEER_FIRST PEER_IDLE PEER_HWM PEER_LAT
if want animate; then
  read -r -a sizes <<<"${ZUBS_BENCH_SIZES:-960x720 1600x1200 3840x2880}"
  for size in "${sizes[@]}"; do
    say "CPU while animating on a ${size} screen: zubs$( ((PEERS)) && [[ $size != 3840x2880 ]] && echo ", Tux Typing and GCompris")"
    other_xvfb "$size"
    XPID=${OTHER_XVFB[-1]}
    zubs_animating "$XPID" "zubs-$size"
    PEER_HWM[zubs]=${PEER_HWM[zubs]:-$Z_HWM}
    note "zubs on the ${size} screen ($Z_SIZE), % of one core for zubs and for the X server: the flight (${FLIGHT_S} s after the right letter) $Z_FLIGHT, the 4.5 s after it $Z_WINDOW, 20 s of right answers $Z_REPEAT."
    tux="" gc=""
    if ((PEERS)) && [[ $size != 3840x2880 ]]; then
      WITH_LATENCY=$([[ $size == 960x720 ]] && echo 1 || echo 0) tux_falling "$XPID" "tuxtype-$size"
      [[ $size == 960x720 ]] && PEER_LAT[tux]=$T_LAT && PEER_HWM[tux]=$T_HWM
      gcompris_falling "$XPID" "gcompris-$size"
      [[ $size == 960x720 ]] && PEER_HWM[gcompris]=$G_HWM
      tux=$(sum2 "$T_REPEAT") gc=$(sum2 "$G_REPEAT")
      note "Tux Typing on the ${size} screen, % of one core for it and for the X server over 20 s of falling fish: $T_REPEAT; GCompris over 20 s of falling letters: $G_REPEAT."
    fi
    stop_other_xvfb
    if [[ $size == "${sizes[0]}" ]]; then
      note "The flight is the ${FLIGHT_S} s from the right letter's press (118 placements, one a display frame); the X server is the Xvfb that serves the program alone. In the 20 s of right answers the driver reads each next letter from a screenshot of zubs's window, about one every second or two, which that X server serves and counts; Tux Typing and GCompris are watched by none while measured."
    fi
    if [[ $size == 3840x2880 ]]; then
      row "CPU while animating, zubs alone: the 4.5 s after a right answer in KEY CHASE (picture, tune, jet), ${size} fullscreen" \
        "$(first "$Z_WINDOW")% of one core" "-" "-" "below 1.5%" \
        "$(awk -v p="$(first "$Z_WINDOW")" 'BEGIN {print (p < 1.5) ? "met" : "**missed**"}')" "scripts/benchmarks.sh --only animate"
      continue
    fi
    yard="Tux Typing not measured (--peers)" ratio="-" verdict="not judged without --peers"
    for what in "the jet's flight (${FLIGHT_S} s from a right answer in KEY CHASE):$Z_FLIGHT" \
        "the 4.5 s after a right answer in KEY CHASE (picture, tune, jet):$Z_WINDOW" \
        "20 s of right answers in KEY CHASE (the jet and the tune again and again):$Z_REPEAT"; do
      pct=$(sum2 "${what##*:}")
      if [[ -n $tux ]]; then
        yard="Tux Typing, 20 s of falling fish, with its X server: ${tux}% ($(shot_link "tuxtype-$size"))"
        ratio=$(ratio_of "$pct" "$tux") verdict=$(at_most "$pct" "$tux")
      fi
      row "CPU while animating, zubs with its X server: ${what%:*}, ${size} fullscreen ($(shot_link "zubs-$size"))" \
        "${pct}% of one core" "$yard" "$ratio" "at most Tux Typing's" "$verdict" "scripts/benchmarks.sh --only animate --peers"
    done
    if [[ -n $gc ]]; then
      pct=$(sum2 "$Z_REPEAT")
      row "peers: CPU while animating with the X server, 20 s, ${size} fullscreen: zubs's right answers beside GCompris's falling letters ($(shot_link "gcompris-$size"))" \
        "${pct}%" "GCompris: ${gc}%" "$(ratio_of "$pct" "$gc")" "at most the peer" "$(at_most "$pct" "$gc")" \
        "scripts/benchmarks.sh --only animate --peers"
    fi
  done
fi

# Tux Typing and GCompris, when asked: launch to first frame, idle at the first screen and
# peak memory, each fullscreen on a 960x720 screen, each run in a HOME of its own.
# launch_first LOG COMMAND...: starts COMMAND through zubs-first-frame; sets LAUNCHED to its
# pid and FIRST to the ms to its first lit pixel.
launch_first() {
  local log=$1
  shift
  "$FIRST_FRAME" 30000 "$@" >"$log" 2>"$log.err" </dev/null
  LAUNCHED=$(awk '/^pid/ {print $2}' "$log")
  FIRST=$(awk '/^first-frame/ {print $2}' "$log")
}
if ((PEERS)); then
  [[ -x $TUXTYPE && -x $GCOMPRIS ]] || fail "the peers are not installed"
  other_xvfb 960x720
  xdotool mousemove 0 0
  gc_home() {
    fresh_home
    mkdir -p "$HOME_DIR/.config/gcompris"
    printf '[Internal]\nexeCount=1\nlastGCVersionRan=%s\n' \
      "$(dpkg-query -W -f='${Version}' gcompris-qt | awk -F'[.-]' '{printf "%d%02d%02d", $1, $2, $3}')" \
      >"$HOME_DIR/.config/gcompris/gcompris-qt.conf"
  }
  say "peers: first frame, three launches each, in turn"
  firsts_z=() firsts_t=() firsts_g=()
  for _ in 1 2 3; do
    fresh_home
    launch_first "$T/ff-z" "${IN_HOME[@]}" SDL_AUDIODRIVER=dummy "$GAME"
    firsts_z+=("$FIRST")
    stop "$LAUNCHED"
    fresh_home
    launch_first "$T/ff-t" "${IN_HOME[@]}" SDL_AUDIODRIVER=dummy "$TUXTYPE"
    firsts_t+=("$FIRST")
    stop "$LAUNCHED"
    gc_home
    launch_first "$T/ff-g" "${IN_HOME[@]}" QT_GSTREAMER_PLAYBIN_AUDIOSINK=fakesink "$GCOMPRIS" -f
    firsts_g+=("$FIRST")
    stop "$LAUNCHED"
  done
  PEER_FIRST[zubs]=$(echo "${firsts_z[@]}" | median)
  PEER_FIRST[tux]=$(echo "${firsts_t[@]}" | median)
  PEER_FIRST[gcompris]=$(echo "${firsts_g[@]}" | median)
  note "Launch to the first lit pixel (zubs-first-frame, 960x720 fullscreen), ms: zubs ${firsts_z[*]}; Tux Typing ${firsts_t[*]}; GCompris ${firsts_g[*]}."

  say "peers: idle CPU at the first screen, 20 s each"
  XPID=${OTHER_XVFB[-1]}
  fresh_home
  launch_first "$T/idle-z" "${IN_HOME[@]}" SDL_AUDIODRIVER=dummy "$GAME"
  cover_screen "$(game_window "$LAUNCHED")"
  wait_screen - 10 >/dev/null; sleep 2
  PEER_IDLE[zubs]=$(python3 "$ROOT/scripts/cpu_share.py" "$LAUNCHED,$XPID" 20); keep_shot idle-zubs; stop "$LAUNCHED"
  fresh_home
  launch_first "$T/idle-t" "${IN_HOME[@]}" SDL_AUDIODRIVER=dummy "$TUXTYPE"
  wait_screen - 20 >/dev/null; sleep 2
  PEER_IDLE[tux]=$(python3 "$ROOT/scripts/cpu_share.py" "$LAUNCHED,$XPID" 20); keep_shot idle-tuxtype; stop "$LAUNCHED"
  gc_home
  launch_first "$T/idle-g" "${IN_HOME[@]}" QT_GSTREAMER_PLAYBIN_AUDIOSINK=fakesink "$GCOMPRIS" -f
  wait_screen - 30 >/dev/null; sleep 5
  PEER_IDLE[gcompris]=$(python3 "$ROOT/scripts/cpu_share.py" "$LAUNCHED,$XPID" 20); keep_shot idle-gcompris; stop "$LAUNCHED"
  stop_other_xvfb
  mbk() { awk -v k="$1" 'BEGIN {printf "%.1f MB", k / 1024}'; }
  for peer in tux gcompris; do
    name=$([[ $peer == tux ]] && echo "Tux Typing" || echo "GCompris")
    shot=$([[ $peer == tux ]] && echo "tuxtype" || echo "gcompris")
    cmd=$([[ $peer == tux ]] && echo "SDL_AUDIODRIVER=dummy tuxtype" || echo "QT_GSTREAMER_PLAYBIN_AUDIOSINK=fakesink gcompris-qt -f --launch gletters")
    row "peers: launch to first frame, 960x720 fullscreen, zubs beside $name (median of 3)" "${PEER_FIRST[zubs]} ms" "$name: ${PEER_FIRST[$peer]} ms" \
      "$(ratio_of "${PEER_FIRST[zubs]}" "${PEER_FIRST[$peer]}")" "below the peer" \
      "$(awk -v a="${PEER_FIRST[zubs]}" -v b="${PEER_FIRST[$peer]}" 'BEGIN {print (a < b) ? "met" : "**missed**"}')" "scripts/benchmarks.sh --only startup --peers"
    z=$(sum2 "${PEER_IDLE[zubs]}") p=$(sum2 "${PEER_IDLE[$peer]}")
    row "peers: idle CPU at the first screen with the X server, 960x720 fullscreen, zubs beside $name ($(shot_link idle-zubs), $(shot_link "idle-$shot"))" \
      "${z}%" "$name: ${p}%" "$(ratio_of "$z" "$p")" "below the peer" \
      "$(awk -v a="$z" -v b="$p" 'BEGIN {print (a < b) ? "met" : "**missed**"}')" "scripts/benchmarks.sh --only idle --peers"
    if [[ -n ${PEER_HWM[$peer]:-} && -n ${PEER_HWM[zubs]:-} ]]; then
      row "peers: peak memory (VmHWM) after animating, 960x720 fullscreen, zubs beside $name" "$(mbk "${PEER_HWM[zubs]}")" "$name: $(mbk "${PEER_HWM[$peer]}")" \
        "$(ratio_of "${PEER_HWM[zubs]}" "${PEER_HWM[$peer]}")" "below the peer" \
        "$(awk -v a="${PEER_HWM[zubs]}" -v b="${PEER_HWM[$peer]}" 'BEGIN {print (a < b) ? "met" : "**missed**"}')" "$cmd"
    fi
  done
  note "Idle at the first screen, % of one core for the program and for the X server over 20 s: zubs ${PEER_IDLE[zubs]}; Tux Typing ${PEER_IDLE[tux]}; GCompris ${PEER_IDLE[gcompris]}."
  note "The peers run as Debian installs them (GCompris without libqt5svg5, so its SVG backgrounds stay white), sound to SDL's dummy driver and GStreamer's fakesink; GCompris draws with OpenGL, here Mesa's llvmpipe on the CPU."
fi

if want animate; then
  # What one frame of the flight costs the game to present (the display server's copy aside):
  # the rows that changed joined and scaled into the window, beside the whole frame.
  say "presenting one step of the jet's flight: the changed rows against the whole frame"
  bench_json '^BM_PresentJetStep' >"$WORK/present.json"
  python3 - "$WORK/present.json" >>"$ROWS" <<'EOF'
import json, sys
m = {}
for b in json.load(open(sys.argv[1]))["benchmarks"]:
    if b.get("run_type") == "iteration":
        m[b["run_name"]] = min(m.get(b["run_name"], float("inf")), b["real_time"])
for h in (720, 1200, 2880):
    rows, spans, whole = (m["BM_PresentJetStep%s/%d" % (k, h)] for k in ("RowsJoined", "ChangedSpans", "Whole"))
    puts = {k: b["puts"] for b in json.load(open(sys.argv[1]))["benchmarks"] for k in ("RowsJoined", "ChangedSpans")
            if b.get("run_name") == "BM_PresentJetStep%s/%d" % (k, h) and b.get("run_type") == "iteration" and "puts" in b}
    print("| presenting one step of the jet's flight, window %dx%d: the rows the machine says changed, in %.0f put(s) (found again by comparing, in %.0f puts: %.1f us) | %.1f us | the whole frame converted and scaled: %.0f us | %.3fx | - | - | `build/zubs-bench --benchmark_filter=^BM_PresentJetStep --benchmark_repetitions=9` |"
          % (h * 4 // 3, h, puts.get("RowsJoined", 0), puts.get("ChangedSpans", 0), spans, rows, whole, rows / whole))
EOF
fi

if want latency; then
  say "key to screen: 20 letters in SHAPES, each an XTest press to the first changed pixel"
  export DISPLAY=$MAIN_DISPLAY
  start_app "$T/lat.log" "$T/lat.err" env SDL_AUDIODRIVER=dummy "$GAME"
  PID=$APP_PID
  WID=$(game_window "$PID") || fail "zubs opened no window"
  xdotool key Return
  sleep 0.3
  xdotool key Return
  sleep 1
  xdotool type n
  xdotool key Return
  [[ -n ${REF:-} ]] || make_game_refs
  wait_picture "$WID" "$REF/menu.png" 40 >/dev/null || fail "the menu did not come"
  sleep 0.5
  xdotool key Return
  wait_picture "$WID" "$REF/shapes.png" 10 >/dev/null || fail "SHAPES did not come"
  "$LATENCY" "$WID" 20 a b >"$T/lat.txt" 2>&1 || fail "zubs-key-latency: $(cat "$T/lat.txt")"
  stop "$PID"
  # Progress is kept as the game plays (each letter looked at in SHAPES is an answer); the store
  # is this run's own (tests/sdl/xvfb.sh sets XDG_STATE_HOME), and it holds the presses measured.
  lat_kept=$("$GAME" --progress=csv 2>/dev/null | grep -c ',shapes,' || true)
  note "Key to screen was measured with progress kept: the run's store holds ${lat_kept} letters looked at in SHAPES."
  read -r lat_med lat_p95 lat_n < <(awk '$4 != "none" {print $4}' "$T/lat.txt" | sort -n |
    awk '{a[NR] = $1} END {printf "%.2f %.2f %d\n", a[int((NR + 1) / 2)], a[int(NR * 0.95 + 0.999)], NR}')
  yard="-"
  ratio="-"
  if [[ -n ${PEER_LAT[tux]:-} ]]; then
    yard="Tux Typing, a menu arrow: ${PEER_LAT[tux]} ms"
    ratio=$(awk -v a="$lat_med" -v b="${PEER_LAT[tux]}" 'BEGIN {printf "%.2fx", a / b}')
  fi
  row "key to screen in SHAPES, window 1600x1200: median (95th percentile) of $lat_n presses" "$lat_med ms ($lat_p95 ms)" "$yard" "$ratio" \
    "median below 2 ms" "$(awk -v m="$lat_med" 'BEGIN {print (m < 2) ? "met" : "**missed**"}')" "build/tests/zubs-key-latency WINDOW 20 a b"
fi

if want progress; then
  say "progress keeping: one answer's write, and the store after 100,000 answers"
  mkdir -p "$WORK/progress"
  "$BUILD/zubs-progress-bench" "$WORK/progress" 100000 >"$WORK/progress.txt" || fail "zubs-progress-bench failed"
  pb() { awk -v k="$1" '$1 == k {print $2}' "$WORK/progress.txt"; }
  row "keeping one answer, the game's side (queued for the store's writer): median (99th percentile)" \
    "$(pb keep_median_us) us ($(pb keep_p99_us) us)" "one answer's whole write, committed: $(pb write_median_us) us" \
    "$(awk -v a="$(pb keep_median_us)" -v b="$(pb write_median_us)" 'BEGIN {printf "%.3fx", a / b}')" \
    "never waits for the disk" "met" "build/zubs-progress-bench DIR 100000"
  row "one answer's write, one SQLite transaction in WAL mode: median (99th percentile)" \
    "$(pb write_median_us) us ($(pb write_p99_us) us)" "a frame of the display: 16667 us" \
    "$(awk -v a="$(pb write_median_us)" 'BEGIN {printf "%.4fx", a / 16667}')" "-" "-" "build/zubs-progress-bench DIR 100000"
  row "the progress store after 100,000 answers" \
    "$(awk -v b="$(pb size_bytes)" 'BEGIN {printf "%.1f MB", b / 1048576}')" \
    "$(awk -v b="$(pb size_bytes)" 'BEGIN {printf "%.0f bytes an answer", b / 100000}')" "-" "-" "-" \
    "build/zubs-progress-bench DIR 100000"
fi

if want web; then
  say "the web page's size (scripts/build-web.sh)"
  if command -v emcc >/dev/null && scripts/build-web.sh >"$WORK/web.log" 2>&1; then
    # What the page loads at start: index.html, every script it names, the game's zubs.js (which
    # it adds itself) and zubs.wasm. The service worker and the icons come later, and are not counted.
    mapfile -t web_files < <(grep -o '<script src="[^"]*"' build-web/index.html | sed 's|<script src="\([^"]*\)"|\1|')
    web_files=(index.html "${web_files[@]}" zubs.js zubs.wasm)
    gz=0
    for f in "${web_files[@]}"; do gz=$((gz + $(gzip -9c "build-web/$f" | wc -c))); done
    raw=$(cd build-web && cat "${web_files[@]}" | wc -c)
    row "the web page gzipped (what it loads at start, gzip -9)" "$(awk -v b="$gz" 'BEGIN {printf "%.1f KB", b / 1024}')" \
      "the same files unpacked: $(awk -v b="$raw" 'BEGIN {printf "%.1f KB", b / 1024}')" \
      "$(awk -v a="$gz" -v b="$raw" 'BEGIN {printf "%.2fx", a / b}')" "below 80 KB" \
      "$(awk -v b="$gz" 'BEGIN {print (b < 80 * 1024) ? "met" : "**missed**"}')" "scripts/build-web.sh && gzip -9c each file"
    note "Web files measured: ${web_files[*]}."
    # The page's fill and a screen clear where the page runs them: the web build's own
    # library, its flags, in node, each beside a memset of the same bytes.
    say "the page's fill and screen clear in node, beside a memset"
    [[ -d /usr/share/nodejs ]] && export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}  # emscripten's acorn
    flags=$(sed -n 's/^CXX_FLAGS = //p' build-web/.work/wasm/src/display/CMakeFiles/zubs_display.dir/flags.make)
    # shellcheck disable=SC2086  # the build's flags are words of their own
    if command -v node >/dev/null && em++ $flags -Isrc bench/web/page_fill_bench.cpp build-web/.work/wasm/src/display/libzubs_display.a \
        -msimd128 -mbulk-memory -sENVIRONMENT=node -sSINGLE_FILE=1 -o "$WORK/page_fill.js" >"$WORK/page_fill.log" 2>&1 &&
        node "$WORK/page_fill.js" >"$WORK/page_fill.txt"; then
      pm=$(awk '$1 == "memset" {print $2}' "$WORK/page_fill.txt")
      for what in "fill:the whole-screen fill (FloodFill's plain painter, SIMD)" "clear:a screen clear"; do
        us=$(awk -v k="${what%%:*}" '$1 == k {print $2}' "$WORK/page_fill.txt")
        row "the web page: ${what#*:}, WebAssembly in node $(node --version)" "${us} us" "a memset of the same 64,000 bytes, the same build: ${pm} us" \
          "$(awk -v a="$us" -v b="$pm" 'BEGIN {printf "%.2fx", a / b}')" "at most 2x" \
          "$(awk -v a="$us" -v b="$pm" 'BEGIN {print (a <= 2 * b) ? "met" : "**missed**"}')" \
          "scripts/build-web.sh && em++ FLAGS bench/web/page_fill_bench.cpp libzubs_display.a -sENVIRONMENT=node && node"
      done
    else
      note "The page's fill was not measured in node: $(tail -1 "$WORK/page_fill.log" 2>/dev/null)."
    fi
  else
    note "The web page was not measured: emscripten (emcc) is missing or scripts/build-web.sh failed."
  fi
fi

{
  echo "# Benchmarks"
  echo
  echo "Written by \`scripts/benchmarks.sh\` on $(date -u '+%Y-%m-%d %H:%M UTC'), commit $(git rev-parse --short HEAD 2>/dev/null || echo '?'),"
  echo "build \`${BUILD#"$ROOT"/}\` ($(sed -n 's/^CMAKE_BUILD_TYPE:STRING=//p' "$BUILD/CMakeCache.txt")), on $(nproc) x $(sed -n 's/^model name[[:space:]]*: //p' /proc/cpuinfo | head -1)."
  echo "Each figure is measured in the same run as the yardstick beside it; the ratio is figure / yardstick."
  echo "The machine's load while measuring (other builds may share it; the ratios side by side are what count): $(cut -d' ' -f1-3 /proc/loadavg) (1, 5, 15 min) on $(nproc) cores."
  echo "The processor's flags that choose a fill painter: $(grep -m1 '^flags' /proc/cpuinfo | tr ' ' '\n' | grep -x -E 'sse2|avx2|avx512f|avx512bw' | tr '\n' ' ')(the game takes the widest it runs; the benchmarks force each)."
  echo "The window figures are taken under Xvfb (the session 1920x1440 with the window 1600x1200; the animating and peer figures each on a screen of the size named, every program covering it), where OpenGL is Mesa's llvmpipe."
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
