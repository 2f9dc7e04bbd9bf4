#!/usr/bin/env bash
# What the README says about the installed game against the game and the build: its command-line
# section shows the usage line and names every option and comfort `zubs --help` lists; it says
# where the package puts the game and what to do when PATH lacks that folder; the icon sizes it
# names are the ones the build draws and the package installs.
# usage: readme_test.sh GAME README ICON_DIR
set -euo pipefail
GAME=$1
README=$2
ICONS=$3
T=$(mktemp -d)
trap 'rm -rf "$T"' EXIT
bad=0
fail() {
  echo "FAIL: $*"
  bad=1
}

env -u DISPLAY "$GAME" --help >"$T/help"
# The section "## Command line", up to the next section of that level.
awk '/^## Command line$/ { on = 1; next } /^## / { on = 0 } on' "$README" >"$T/section"
[ -s "$T/section" ] || fail "the README has no '## Command line' section"
usage=$(head -n 1 "$T/help" | sed 's/^usage: //')
awk '/^```/ { n++; next } n == 1' "$T/section" | grep -qxF "$usage" ||
  fail "the section's first code block is not the usage line '$usage'"
named=0
while read -r option; do
  if grep -qF "\`$option" "$T/section" || grep -qF "\`${option#--}\`" "$T/section"; then
    named=$((named + 1))
  else
    fail "the README's command-line section does not name $option"
  fi
done < <(sed -n 's/^  \(--[a-z0-9-]*\).*/\1/p' "$T/help")
[ $bad = 0 ] && echo "ok: the command-line section shows the usage line and names all $named options of --help"

if grep -qF "\`/usr/games/zubs\`" "$README" && grep -q 'PATH' "$README"; then
  echo "ok: the README says the game is /usr/games/zubs, for a PATH without /usr/games"
else
  fail "the README does not say the game is /usr/games/zubs for a PATH without /usr/games"
fi

# The sizes as the README names them, "icons at 16, 32, ... and 512 px", across its line breaks.
said=$(tr '\n' ' ' <"$README" | grep -o 'icons at [0-9, and]* px' | head -n 1 | grep -o '[0-9]\+' | sort -n | tr '\n' ' ' || true)
built=$(find "$ICONS" -mindepth 1 -maxdepth 1 -type d -name '*x*' -printf '%f\n' | cut -dx -f1 | sort -n | tr '\n' ' ')
if [ -z "$said" ]; then
  fail "the README names no icon sizes ('icons at ... px')"
elif [ "$said" != "$built" ]; then
  fail "the README names icons at $said px; the build draws $built"
else
  echo "ok: the README's icon sizes are the build's: $built"
fi
[ $bad = 0 ] && echo PASS
exit $bad
