#!/bin/bash
# Idle CPU while waiting for a key, under Xvfb: utime + stime from /proc over 10 s, after 2 s
# to settle, as a share of one core. --which picks what waits: the backend's own wait (the
# probe), the machine's ReadKey loop (the game's way of waiting) and the game at its first
# screen (when it is built); all three by default. With --limit PCT it fails above PCT.
#   idle_cpu.sh [--limit PCT] [--seconds N] [--which backend,machine,game] [-- COMMAND ARGS...]
set -u
HERE=$(cd "$(dirname "$0")" && pwd)
. "$HERE/xvfb.sh"
LIMIT=""
SECONDS_MEASURED=10
WHICH=backend,machine,game
CUSTOM=()
while [ $# -gt 0 ]; do
  case $1 in
    --limit) LIMIT=$2; shift 2 ;;
    --seconds) SECONDS_MEASURED=$2; shift 2 ;;
    --which) WHICH=$2; shift 2 ;;
    --) shift; CUSTOM=("$@"); break ;;
    *) echo "usage: idle_cpu.sh [--limit PCT] [--seconds N] [--which backend,machine,game] [-- COMMAND...]"; exit 2 ;;
  esac
done
need_tools xdotool xdpyinfo xset
start_xvfb 1280x1024
T=$TEST_TMP
HZ=$(getconf CLK_TCK)
over=0

# measure NAME COMMAND...: prints the share of one core NAME used while idle.
measure() {
  local name=$1
  shift
  start_app "$T/app.log" "$T/app.err" "$@"
  local pid=$APP_PID
  wait_window "$pid" >/dev/null || fail "$name opened no window: $(cat "$T/app.err")"
  sleep 2
  local t0 t1
  t0=$(cpu_ticks "$pid") || fail "$name ended early: $(cat "$T/app.err")"
  sleep "$SECONDS_MEASURED"
  t1=$(cpu_ticks "$pid") || fail "$name ended while idle: $(cat "$T/app.err")"
  kill -TERM "$pid"
  wait "$pid" 2>/dev/null
  local pct
  pct=$(awk -v d=$((t1 - t0)) -v hz="$HZ" -v s="$SECONDS_MEASURED" 'BEGIN {printf "%.2f", d / hz / s * 100}')
  printf "idle CPU of %-34s %5s%% of one core (%d ticks of 1/%d s in %d s)\n" "$name:" "$pct" $((t1 - t0)) "$HZ" \
    "$SECONDS_MEASURED"
  if [ -n "$LIMIT" ] && awk -v p="$pct" -v l="$LIMIT" 'BEGIN {exit !(p > l)}'; then
    echo "FAIL: $name is above $LIMIT%"
    over=1
  fi
}

if [ ${#CUSTOM[@]} -gt 0 ]; then
  measure "${CUSTOM[0]##*/}" "${CUSTOM[@]}"
else
  PROBE=${ZUBS_PROBE:?the probe executable}
  case ",$WHICH," in *,backend,*) measure "the backend's own wait" "$PROBE" ;; esac
  case ",$WHICH," in *,machine,*) measure "the machine's ReadKey loop" "$PROBE" --machine ;; esac
  case ",$WHICH," in
    *,game,*)
      if [ -n "${ZUBS_GAME:-}" ]; then
        measure "the game at its first screen" "$ZUBS_GAME"
      else
        echo "note: the game executable is not built; it was not measured"
      fi
      ;;
  esac
fi
[ $over = 0 ] || exit 1
echo PASS
