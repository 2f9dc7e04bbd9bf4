#!/usr/bin/env bash
# The play level installs nothing a player does not need, and scripts/play.sh builds the game alone.
# usage: play_level_test.sh SOURCE_DIR
set -euo pipefail
SRC=$1
T=$(mktemp -d)
trap 'rm -rf "$T"' EXIT
fail() {
  echo "FAIL: $*"
  exit 1
}

# Every package of setup.sh, by level. A package added to setup.sh goes into one of these columns.
#   package              level
table="
cmake                  play
g++                    play
make                   play
pkg-config             play
libsdl2-dev            play
libfreetype-dev        play
fonts-pc               play
libpng-dev             play
zlib1g-dev             play
libx11-dev             play
libespeak-ng-dev       play
espeak-ng-data         play
libsqlite3-dev         play
libgtest-dev           test
libgmock-dev           test
libbenchmark-dev       test
xvfb                   test
xdotool                test
imagemagick            test
sox                    test
x11-apps               test
x11-utils              test
x11-xserver-utils      test
clang-14               test
libclang-rt-14-dev     test
clang-format-14        test
clang-tidy-14          test
emscripten             test
chromium               test
terser                 test
nodejs                 test
npm                    test
debhelper              test
dpkg-dev               test
lintian                test
desktop-file-utils     test
appstream              test
shellcheck             test
sqlite3                test
"
level_of() { awk -v p="$1" '$1 == p { print $2 }' <<<"$table"; }

"$SRC/scripts/setup.sh" --list | sort >"$T/play"
"$SRC/scripts/setup.sh" --test --list | sort >"$T/test"
while read -r package; do
  case "$(level_of "$package")" in
    play) ;;
    test) fail "setup.sh without --test installs the test package $package" ;;
    *) fail "setup.sh installs $package, which this test's table does not place" ;;
  esac
done <"$T/play"
awk '$2 == "play" { print $1 }' <<<"$table" | sort >"$T/play.expected"
diff -u "$T/play.expected" "$T/play" || fail "the play level is not the table's play packages"
echo "ok: the play level is the $(wc -l <"$T/play") building and playing packages"

while read -r package; do
  [ -n "$(level_of "$package")" ] || fail "setup.sh --test installs $package, which this test's table does not place"
done <"$T/test"
# Node.js and npm are left out where another package brought them.
awk 'NF == 2 && $1 != "nodejs" && $1 != "npm" { print $1 }' <<<"$table" | sort >"$T/all.expected"
comm -23 "$T/all.expected" "$T/test" >"$T/lacking"
[ ! -s "$T/lacking" ] || fail "setup.sh --test leaves out $(tr '\n' ' ' <"$T/lacking")"
echo "ok: the test level adds the $(($(wc -l <"$T/test") - $(wc -l <"$T/play"))) test packages"

# A fresh copy of the tree, as a clone would be: play.sh configures without the tests and builds
# only the game, which then runs (--version, so no window is needed).
mkdir "$T/tree"
if git -C "$SRC" rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  git -C "$SRC" ls-files -z --cached --others --exclude-standard | (cd "$SRC" && xargs -0 cp --parents -t "$T/tree")
else
  (cd "$SRC" && tar --exclude='./build*' --exclude=./dist -cf - .) | tar -C "$T/tree" -xf -
fi
rm -rf "$T/tree/build"
started=$(date +%s%N)
"$T/tree/scripts/play.sh" --version >"$T/out" 2>"$T/err" || fail "play.sh failed: $(tail -n 20 "$T/err")"
took=$((($(date +%s%N) - started) / 1000000))
version=$(tail -n 1 "$T/out")
[[ "$version" =~ ^zubs\ [0-9]+\.[0-9]+\.[0-9]+$ ]] || fail "play.sh --version printed '$version'"
B="$T/tree/build"
grep -q '^ZUBS_BUILD_TESTS:BOOL=OFF$' "$B/CMakeCache.txt" || fail "play.sh configured the tests"
grep -q '^ZUBS_BUILD_BENCH:BOOL=OFF$' "$B/CMakeCache.txt" || fail "play.sh configured the benchmarks"
! grep -Eq '^(GTest|benchmark)_DIR:PATH=/' "$B/CMakeCache.txt" || fail "play.sh looked for GoogleTest or Benchmark"
[ -x "$B/zubs" ] || fail "play.sh did not build build/zubs"
# The font generator runs on the way: the game's character tables are made by it.
others=$(find "$B" -maxdepth 1 -type f -executable -name 'zubs*' ! -name zubs ! -name zubs-fontgen -printf '%f ')
[ -z "$others" ] || fail "play.sh built more than the game: $others"
{ [ ! -e "$B/data/zubs.6" ] && [ ! -e "$B/data/zubs.png" ]; } || fail "play.sh made the installed files too"
echo "ok: play.sh built only build/zubs, which says '$version'"
# The README's figure for that build is what it takes here, give or take a busy machine.
claim=$(tr '\n' ' ' <"$SRC/README.md" | grep -o 'about [0-9]* seconds on a fresh clone' | head -n 1 | grep -o '[0-9]\+' || true)
[ -n "$claim" ] || fail "the README gives no time for the game's build ('about N seconds on a fresh clone')"
((took <= claim * 2000)) || fail "play.sh took $((took / 1000)) s on a fresh copy; the README says about $claim"
echo "ok: play.sh built the game on a fresh copy in $took ms with $(nproc) cores (the README says about $claim s)"
echo PASS
