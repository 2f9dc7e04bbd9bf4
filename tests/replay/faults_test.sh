#!/bin/bash
# zubs-replay against outputs that cannot be written and scripts that cannot be read: every such
# run ends non-zero with one line naming the file, and a script too long in a line is refused
# before anything runs.
#   faults_test.sh   (ZUBS_REPLAY)
set -u
REPLAY=${ZUBS_REPLAY:?the zubs-replay executable}
T=$(mktemp -d "${TMPDIR:-/tmp}/zubs-replay-faults.XXXXXX")
trap 'rm -rf "$T"' EXIT
. "$(dirname "$0")/../faults_lib.sh"

printf 'key Enter\nwait 1\nsnap first\nkey Enter\nwait 6\n' >"$T/ok.script"

mkdir "$T/dir"
fails_with "a directory for the script" 2 "$T/dir: cannot read: Is a directory" "$REPLAY" "$T/dir" "$T/o1"
fails_with "a script that is not there" 2 "$T/none: cannot read: No such file or directory" \
  "$REPLAY" "$T/none" "$T/o2"

mkdir "$T/full_log"
ln -s /dev/full "$T/full_log/log.txt"
fails_with "the log on a full disk" 1 "zubs-replay: cannot write $T/full_log/log.txt: No space left on device" \
  "$REPLAY" "$T/ok.script" "$T/full_log"

mkdir "$T/full_dump"
ln -s /dev/full "$T/full_dump/first.dump"
fails_with "a snapshot on a full disk" 1 \
  "zubs-replay: cannot write $T/full_dump/first.dump: No space left on device" \
  "$REPLAY" "$T/ok.script" "$T/full_dump"

# shellcheck disable=SC2016  # the inner sh expands its own arguments
fails_with "standard output on a full disk" 1 "zubs-replay: cannot write standard output: No space left on device" \
  sh -c '"$1" "$2" "$3" >/dev/full' - "$REPLAY" "$T/ok.script" "$T/o3"

# A line of 20 MB is refused unread (it used to be expanded into presses first: 4.9 GB).
{ printf 'key Enter\ntype '; head -c 20000000 /dev/zero | tr '\0' 'x'; printf '\n'; } >"$T/long.script"
fails_with "a 20 MB line" 2 "$T/long.script:2: line longer than 65536 bytes (the longest a script may hold)" \
  "$REPLAY" "$T/long.script" "$T/o4"
[ -e "$T/o4" ] && fail "the refused script ran: $T/o4 was made"

{ "$REPLAY" "$T/ok.script" "$T/good" >/dev/null 2>"$T/err" && [ -s "$T/good/log.txt" ] &&
  [ -s "$T/good/first.png" ]; } || fail "a good script: status $?, $(cat "$T/err")"

[ $bad = 0 ] && echo PASS
exit $bad
