#!/bin/bash
# Start-up time and memory under Xvfb: from launch to the window being mapped (polled every
# 10 ms), the backend's own "first frame" figure, and VmRSS after 15 s. Figures, with only
# generous bounds (--max-ms, --max-rss-mb) as a test.
#   startup.sh [--max-ms N] [--max-rss-mb N] [--runs N] [-- COMMAND ARGS...]
set -u
HERE=$(cd "$(dirname "$0")" && pwd)
. "$HERE/xvfb.sh"
MAX_MS=""
MAX_RSS=""
RUNS=3
CUSTOM=()
while [ $# -gt 0 ]; do
  case $1 in
    --max-ms) MAX_MS=$2; shift 2 ;;
    --max-rss-mb) MAX_RSS=$2; shift 2 ;;
    --runs) RUNS=$2; shift 2 ;;
    --) shift; CUSTOM=("$@"); break ;;
    *) echo "usage: startup.sh [--max-ms N] [--max-rss-mb N] [--runs N] [-- COMMAND ARGS...]"; exit 2 ;;
  esac
done
need_tools xdotool xdpyinfo xset
start_xvfb 1280x1024
T=$TEST_TMP
bad=0

# figures NAME COMMAND...: launch-to-mapped for each run; RSS after 15 s on the last.
figures() {
  local name=$1 run t0 t1 ms pid times="" rss hwm first
  shift
  for run in $(seq "$RUNS"); do
    t0=$(date +%s%N)
    start_app "$T/app.log" "$T/app.err" "$@" --verbose
    pid=$APP_PID
    wait_window "$pid" >/dev/null || fail "$name opened no window: $(cat "$T/app.err")"
    t1=$(date +%s%N)
    ms=$(( (t1 - t0) / 1000000 ))
    times="$times $ms"
    if [ -n "$MAX_MS" ] && [ "$ms" -gt "$MAX_MS" ]; then
      echo "FAIL: $name took $ms ms to map its window (bound $MAX_MS)"
      bad=1
    fi
    if [ "$run" -lt "$RUNS" ]; then
      sleep 0.5
      kill -TERM "$pid"
      wait "$pid" 2>/dev/null
    fi
  done
  wait_line "$T/app.err" 'first frame' 5
  first=$(sed -n 's/.*first frame \([0-9]*\) ms.*/\1/p' "$T/app.err" | head -1)
  # VmRSS 15 s after the last launch.
  sleep "$(awk -v t0="$t0" -v now="$(date +%s%N)" 'BEGIN {s = 15 - (now - t0) / 1e9; printf "%.2f", (s > 0 ? s : 0)}')"
  rss=$(awk '/^VmRSS:/ {printf "%.1f", $2 / 1024}' "/proc/$pid/status") || fail "$name ended before 15 s"
  hwm=$(awk '/^VmHWM:/ {printf "%.1f", $2 / 1024}' "/proc/$pid/status")
  kill -TERM "$pid"
  wait "$pid" 2>/dev/null
  echo "$name: window mapped after${times} ms (runs in order; the first may be cold)"
  echo "$name: first frame presented ${first:-?} ms after the backend started"
  echo "$name: VmRSS after 15 s ${rss} MB (peak ${hwm} MB)"
  if [ -n "$MAX_RSS" ] && awk -v r="$rss" -v m="$MAX_RSS" 'BEGIN {exit !(r > m)}'; then
    echo "FAIL: $name uses $rss MB (bound $MAX_RSS)"
    bad=1
  fi
}

if [ ${#CUSTOM[@]} -gt 0 ]; then
  figures "${CUSTOM[0]##*/}" "${CUSTOM[@]}"
else
  figures probe "${ZUBS_PROBE:?the probe executable}"
  if [ -n "${ZUBS_GAME:-}" ]; then
    figures zubs "$ZUBS_GAME"
  else
    echo "note: the game executable is not built; only the probe was measured"
  fi
fi
[ $bad = 0 ] || exit 1
echo PASS
