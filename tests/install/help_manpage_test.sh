#!/usr/bin/env bash
# `zubs --help` and the man page list the same options, with the same arguments and the same help
# lines, in the same order; the synopsis names them all; the page's version is the game's.
# usage: help_manpage_test.sh GAME MANPAGE
set -euo pipefail
GAME=$1
PAGE=$2
T=$(mktemp -d)
trap 'rm -rf "$T"' EXIT
fail() {
  echo "FAIL: $*"
  exit 1
}

env -u DISPLAY "$GAME" --help >"$T/help"
# --help: "  NAME[ ARG]  help" rows, as "NAME|ARG|help".
tail -n +2 "$T/help" | sed -E 's/^  (--[^ ]+)( ([A-Z][A-Z_]*))? +(.*)$/\1|\3|\4/' >"$T/help.rows"
grep -qv '^--' "$T/help.rows" && fail "unreadable --help rows: $(grep -v '^--' "$T/help.rows")"

# The page's OPTIONS: ".TP", then "\fB\-\-name\fR[ \fIARG\fR]", then the help with its full stop.
unroff() { sed -E 's/\\f[BIR]//g; s/\\-/-/g; s/\\e/\\/g'; }
awk '/^\.SH OPTIONS/ { on = 1; next } /^\.SH/ { on = 0 } on' "$PAGE" >"$T/page.options"
awk '/^\.TP$/ { getline tag; getline text; print tag "|" text }' "$T/page.options" | unroff |
  sed -E 's/^([^ |]+)( ([^|]+))?\|(.*)\.$/\1|\3|\4/' >"$T/page.rows"
[ -s "$T/page.rows" ] || fail "the man page has no OPTIONS entries"
diff -u "$T/help.rows" "$T/page.rows" >"$T/diff" || fail "--help and the man page differ:
$(cat "$T/diff")"
echo "ok: --help and the man page list the same $(wc -l <"$T/page.rows") options"

# The synopsis: the usage line's bracketed options, in order.
awk '/^\.SH SYNOPSIS/ { on = 1; next } /^\.SH/ { on = 0 } on' "$PAGE" | unroff | tr '\n' ' ' |
  sed -E 's/^zubs ?//; s/^\.B zubs //; s/ +$//' >"$T/page.synopsis"
head -n 1 "$T/help" | sed -E 's/^usage: zubs //' >"$T/help.synopsis"
[ "$(cat "$T/page.synopsis")" = "$(cat "$T/help.synopsis")" ] ||
  fail "synopsis '$(cat "$T/page.synopsis")' is not the usage '$(cat "$T/help.synopsis")'"
echo "ok: the synopsis is the usage line"

version=$("$GAME" --version)
grep -q "^\.TH ZUBS 6 \"[0-9-]*\" \"$version\" " "$PAGE" || fail "the page's header does not say '$version'"
echo "ok: the page is for $version"
echo PASS
