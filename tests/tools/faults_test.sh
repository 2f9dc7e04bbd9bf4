#!/bin/bash
# The tools and the game against a hostile start: standard streams closed, a full disk, a
# directory for a script. Every failure is a non-zero status and one line naming the file; a
# closed stream never lets a file the program opens take its place.
#   faults_test.sh   (ZUBS_RENDER, ZUBS_REPLAY, ZUBS_PROBE_TOOL and, optionally, ZUBS_GAME)
set -u
HERE=$(cd "$(dirname "$0")" && pwd)
RENDER=${ZUBS_RENDER:?the zubs-render executable}
REPLAY=${ZUBS_REPLAY:?the zubs-replay executable}
PROBE=${ZUBS_PROBE_TOOL:?the zubs-picture-probe executable}
GAME=${ZUBS_GAME:-}
T=$(mktemp -d "${TMPDIR:-/tmp}/zubs-faults.XXXXXX")
# The game keeps its answers here, never in the user's store.
export XDG_STATE_HOME=$T/state
GAME_PID=""
XVFB_PID=""
# shellcheck disable=SC2317  # run by the EXIT trap (the script's final exit hides that)
cleanup() {
  [ -n "$GAME_PID" ] && kill -TERM "$GAME_PID" 2>/dev/null && wait "$GAME_PID" 2>/dev/null
  [ -n "$XVFB_PID" ] && kill -TERM "$XVFB_PID" 2>/dev/null && wait "$XVFB_PID" 2>/dev/null
  rm -rf "$T"
}
trap cleanup EXIT
. "$HERE/../faults_lib.sh"

# --- Failures reported as failures.
printf 'mode ega\ndraw C4R9\npng /dev/full\n' >"$T/full.txt"
fails_with "render png to /dev/full" non-zero "$T/full.txt:3: cannot write /dev/full: No space left on device" \
  "$RENDER" "$T/full.txt"
printf 'mode ega\ndump /dev/full\n' >"$T/dump.txt"
fails_with "render dump to /dev/full" non-zero "$T/dump.txt:2: cannot write /dev/full: No space left on device" \
  "$RENDER" "$T/dump.txt"
mkdir "$T/dir"
fails_with "render a directory" non-zero "$T/dir: cannot read: Is a directory" "$RENDER" "$T/dir"
printf 'state\n' >"$T/state.txt"
# shellcheck disable=SC2016  # the inner sh expands its own arguments
fails_with "render state to /dev/full" non-zero "zubs-render: cannot write standard output: No space left on device" \
  sh -c '"$1" "$2" >/dev/full' - "$RENDER" "$T/state.txt"
# shellcheck disable=SC2016  # the inner sh expands its own arguments
fails_with "probe to /dev/full" non-zero "zubs-picture-probe: cannot write standard output: No space left on device" \
  sh -c '"$1" A >/dev/full' - "$PROBE"
printf '\033]0;owned\007 1 2\n' >"$T/escape.txt"
fails_with "render error with an escape sequence" non-zero "$T/escape.txt:1: unknown command '\\x1b]0;owned\\x07'" \
  "$RENDER" "$T/escape.txt"
# shellcheck disable=SC2016  # the inner sh expands its own arguments
fails_with "probe argument with an escape sequence" non-zero \
  "zubs-picture-probe: not a letter or option: "$'\\x1b[2J' sh -c '"$1" "$2" 2>&1 >/dev/null | head -1 >&2; exit 2' - \
  "$PROBE" $'\033[2J'
if [ -n "$GAME" ]; then
  for opt in --help --version; do
    # shellcheck disable=SC2016  # the inner sh expands its own arguments
    fails_with "zubs $opt to /dev/full" non-zero "zubs: cannot write standard output: No space left on device" \
      sh -c '"$1" "$2" >/dev/full' - "$GAME" "$opt"
  done
fi

# --- Closed standard streams: the same results as with them open.
printf 'mode ega\ndraw C4R9\nstate\ndump %s\n' "$T/closed.dump" >"$T/closed.txt"
"$RENDER" "$T/closed.txt" >"$T/open.out" 2>&1 || fail "render with its streams open: status $?"
cp "$T/closed.dump" "$T/open.dump"
for fd in 0 1 2; do
  rm -f "$T/closed.dump"
  sh -c "exec $fd>&-; exec \"\$0\" \"\$1\"" "$RENDER" "$T/closed.txt" 2>/dev/null </dev/null >/dev/null
  rc=$?
  if [ $rc != 0 ] || ! cmp -s "$T/closed.dump" "$T/open.dump"; then
    fail "render with fd $fd closed: status $rc, dump $(cmp "$T/closed.dump" "$T/open.dump" 2>&1)"
  else
    ok "render with fd $fd closed: status 0, the same dump"
  fi
done
printf 'key Enter\nwait 1\nkey Enter\nwait 6\n' >"$T/replay.script"
"$REPLAY" "$T/replay.script" "$T/open" >/dev/null 2>&1 || fail "replay with its streams open: status $?"
for fd in 0 1 2; do
  rm -rf "$T/closed"
  sh -c "exec $fd>&-; exec \"\$0\" \"\$1\" \"\$2\"" "$REPLAY" "$T/replay.script" "$T/closed" 2>/dev/null \
    </dev/null >/dev/null
  rc=$?
  # With stdout closed the log file used to take its descriptor and get every line twice.
  if [ $rc != 0 ] || ! cmp -s "$T/closed/log.txt" "$T/open/log.txt"; then
    fail "replay with fd $fd closed: status $rc, log $(cmp "$T/closed/log.txt" "$T/open/log.txt" 2>&1)"
  else
    ok "replay with fd $fd closed: status 0, the same log"
  fi
done

# --- The game with stderr closed, in a real window: its first screen, then SIGTERM ends it.
if [ -z "$GAME" ]; then
  echo "note: the game is not built; its closed-stream start was not tried"
elif ! command -v Xvfb >/dev/null || ! command -v xdotool >/dev/null || ! command -v import >/dev/null; then
  echo "note: Xvfb, xdotool or ImageMagick missing; the game's closed-stream start was not tried"
else
  Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$T/display" >"$T/xvfb.log" 2>&1 &
  XVFB_PID=$!
  for _ in $(seq 100); do [ -s "$T/display" ] && break; sleep 0.05; done
  DISPLAY=":$(head -1 "$T/display")"
  export DISPLAY
  unset WAYLAND_DISPLAY
  # As a user starts it (whatever audio there is), and with --verbose, whose lines go to stderr.
  for opts in "" --verbose; do
    "$GAME" $opts >/dev/null 2>&- &
    GAME_PID=$!
    wid=""
    for _ in $(seq 500); do
      wid=$(xdotool search --onlyvisible --name '^zubs$' 2>/dev/null | head -1)
      [ -n "$wid" ] && break
      kill -0 "$GAME_PID" 2>/dev/null || break
      sleep 0.02
    done
    colours=0
    if [ -n "$wid" ]; then
      # The first screen is drawn once the window shows more than one colour (its title box).
      for _ in $(seq 50); do
        import -window "$wid" "$T/first.png" 2>/dev/null &&
          colours=$(convert "$T/first.png" -format '%k' info: 2>/dev/null)
        [ "${colours:-0}" -gt 1 ] && break
        sleep 0.1
      done
    fi
    if [ -z "$wid" ] && ! kill -0 "$GAME_PID" 2>/dev/null; then
      wait "$GAME_PID"
      fail "zubs $opts 2>&- ended before its window showed (status $?, DISPLAY=$DISPLAY)"
    elif [ -z "$wid" ] || [ "${colours:-0}" -le 1 ]; then
      fail "zubs $opts 2>&- did not reach its first screen (window '${wid}', ${colours:-0} colours)"
    else
      ok "zubs $opts 2>&- reached its first screen (${colours} colours in the window)"
    fi
    kill -TERM "$GAME_PID" 2>/dev/null
    for _ in $(seq 100); do kill -0 "$GAME_PID" 2>/dev/null || break; sleep 0.05; done
    if kill -0 "$GAME_PID" 2>/dev/null; then
      fail "zubs $opts 2>&- did not end on SIGTERM"
      kill -KILL "$GAME_PID"
    else
      ok "zubs $opts 2>&- ended on SIGTERM"
    fi
    wait "$GAME_PID" 2>/dev/null
    GAME_PID=""
  done
fi

[ $bad = 0 ] && echo PASS
exit $bad
