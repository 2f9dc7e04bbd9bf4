# shellcheck shell=bash
# Shared by the fault scripts (sourced, with T set to a scratch folder): the counted result
# and the check they all make of a run that must fail.
bad=0
fail() {
  echo "FAIL: $*"
  # shellcheck disable=SC2034  # read by the scripts that source this file
  bad=1
}
ok() { echo "ok: $*"; }

# fails_with NAME STATUS WANT_LINE COMMAND...: the command ends with STATUS ("non-zero" for any
# but 0) and says exactly WANT_LINE, one line, on stderr.
fails_with() {
  local name=$1 want_rc=$2 want=$3 rc err status_ok=1
  shift 3
  "$@" >"$T/out" 2>"$T/err"
  rc=$?
  err=$(cat "$T/err")
  if [ "$want_rc" = non-zero ]; then
    [ $rc != 0 ] || status_ok=0
  else
    [ $rc = "$want_rc" ] || status_ok=0
  fi
  if [ $status_ok = 0 ]; then
    fail "$name: exit status $rc, want $want_rc (stderr '$err')"
  elif [ "$err" != "$want" ] || [ "$(wc -l <"$T/err")" != 1 ]; then
    fail "$name: stderr was '$err', want '$want'"
  else
    ok "$name: status $rc, '$err'"
  fi
}
