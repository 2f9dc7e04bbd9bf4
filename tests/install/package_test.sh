#!/usr/bin/env bash
# Builds the Debian package from the tree and checks it as a user's machine would see it: lintian,
# the AppStream and desktop-entry validators, its exact file list, a stripped game that runs from
# the unpacked package, and icons that are the game's own Apple.
# usage: package_test.sh SOURCE_DIR WORK_DIR ZUBS_RENDER VERSION
set -euo pipefail
SRC=$1
WORK=$2
RENDER=$3
VERSION=$4
fail() {
  echo "FAIL: $*"
  exit 1
}
rm -rf "$WORK"
mkdir -p "$WORK"
T=$WORK

deb=$("$SRC/scripts/package.sh" "$T/dist" "$T/build") || fail "scripts/package.sh failed"
arch=$(dpkg-architecture -qDEB_HOST_ARCH)
[ "$(basename "$deb")" = "zubs_${VERSION}_${arch}.deb" ] || fail "the package is $deb"
deb=$T/dist/zubs_${VERSION}_${arch}.deb
echo "ok: scripts/package.sh made $(basename "$deb")"

[ "$(dpkg-deb -f "$deb" Version)" = "$VERSION" ] || fail "the package's version is not $VERSION"
depends=$(dpkg-deb -f "$deb" Depends)
[[ "$depends" == *libsdl2-2.0-0* && "$depends" == *libc6* ]] || fail "Depends, from shlibdeps, is '$depends'"
# The voice is loaded only when switched on, so no shared-library dependency names it: the
# package recommends it, and the game plays without it.
recommends=$(dpkg-deb -f "$deb" Recommends)
[[ "$recommends" == *libespeak-ng1* ]] || fail "Recommends is '$recommends', want libespeak-ng1"
[[ "$depends" != *espeak* ]] || fail "Depends names espeak-ng: '$depends'"
echo "ok: version $VERSION; Depends: $depends; Recommends: $recommends"

lintian --fail-on error,warning --pedantic --tag-display-limit 0 "$deb" >"$T/lintian" 2>&1 ||
  fail "lintian: $(grep -v 'root privileges' "$T/lintian")"
echo "ok: lintian (errors and warnings fail) reports $(grep -cv 'root privileges' "$T/lintian") tags"

# Exactly these files, no more.
dpkg-deb -c "$deb" | awk '$1 !~ /^d/ { sub(/^\./, "", $6); print $6 }' | sort >"$T/files"
{
  echo /usr/games/zubs
  echo /usr/games/zubs-replay
  echo /usr/share/man/man6/zubs-replay.6.gz
  echo /usr/share/applications/io.github.zubs.Zubs.desktop
  for size in 16 32 48 64 128 256 512; do echo "/usr/share/icons/hicolor/${size}x${size}/apps/io.github.zubs.Zubs.png"; done
  echo /usr/share/man/man6/zubs.6.gz
  echo /usr/share/metainfo/io.github.zubs.Zubs.metainfo.xml
  echo /usr/share/doc/zubs/copyright
  echo /usr/share/doc/zubs/changelog.gz
} | sort >"$T/files.expected"
diff -u "$T/files.expected" "$T/files" >"$T/files.diff" || fail "the file list differs: $(cat "$T/files.diff")"
echo "ok: the package holds the game, zubs-replay, desktop entry, 7 icons, two man pages, metainfo, copyright and changelog"

R=$T/root
dpkg-deb -x "$deb" "$R"
appstreamcli validate --no-net --pedantic "$R/usr/share/metainfo/io.github.zubs.Zubs.metainfo.xml" >"$T/appstream" 2>&1 ||
  fail "appstreamcli: $(cat "$T/appstream")"
grep -q "<release version=\"$VERSION\" date=\"[0-9-]*\"" "$R/usr/share/metainfo/io.github.zubs.Zubs.metainfo.xml" ||
  fail "the metainfo's release is not $VERSION"
out=$(desktop-file-validate "$R/usr/share/applications/io.github.zubs.Zubs.desktop" 2>&1) ||
  fail "desktop-file-validate: $out"
[ -z "$out" ] || fail "desktop-file-validate says: $out"
echo "ok: appstreamcli validate --no-net and desktop-file-validate pass"

GAME=$R/usr/games/zubs
readelf -S "$GAME" | grep -Eq '\.(symtab|debug_)' && fail "/usr/games/zubs is not stripped"
[ "$(env -u DISPLAY "$GAME" --version)" = "zubs $VERSION" ] || fail "the unpacked game says '$("$GAME" --version)'"
env -u DISPLAY "$GAME" --help >"$T/help" || fail "the unpacked game's --help failed"
grep -q '^usage: zubs ' "$T/help" || fail "--help printed: $(cat "$T/help")"
# Every option the desktop entry passes is one the game takes.
options=$(grep '^Exec=' "$R/usr/share/applications/io.github.zubs.Zubs.desktop" | tr ' ' '\n' | grep '^--' || true)
for option in $options; do
  grep -q -- "^  $option " "$T/help" || fail "the desktop entry runs 'zubs $option', which --help does not list"
done
zcat "$R/usr/share/man/man6/zubs.6.gz" >"$T/zubs.6"
bash "$SRC/tests/install/help_manpage_test.sh" "$GAME" "$T/zubs.6" >/dev/null || fail "the installed man page is not --help"
echo "ok: the unpacked, stripped game runs --version and --help ($(stat -c %s "$GAME") bytes)"

# zubs-replay, which --help and the man page send a recording's user to, plays a recording from
# the package and has its own page, which names its options and every comfort.
REPLAY=$R/usr/games/zubs-replay
readelf -S "$REPLAY" | grep -Eq '\.(symtab|debug_)' && fail "/usr/games/zubs-replay is not stripped"
"$REPLAY" --help >"$T/replay.help" || fail "the unpacked zubs-replay's --help failed"
grep -q -- '--snap-each-key' "$T/replay.help" || fail "zubs-replay --help does not name --snap-each-key"
printf '%s\n' "# options: --start 10:00:00.000000 --quick-start=on" "wait 0.5" "type n" "key Enter" "wait 0.5" \
  >"$T/recording.script"
"$REPLAY" --snap-each-key "$T/recording.script" "$T/replayed" >/dev/null || fail "the unpacked zubs-replay failed"
for snap in key-0001-n key-0002-Enter; do
  [ -s "$T/replayed/$snap.png" ] || fail "zubs-replay --snap-each-key wrote: $(ls "$T/replayed")"
done
zcat "$R/usr/share/man/man6/zubs-replay.6.gz" >"$T/zubs-replay.6"
grep -q '^\.TH ZUBS-REPLAY 6 ' "$T/zubs-replay.6" || fail "zubs-replay's page has no title line"
for option in four-colour start progress-dir date snap-each-key $(sed -n 's/^  --\([a-z-]*\).*/\1/p' "$T/help" | sed -n '/^bright-letters$/,$p'); do
  grep -qF -- "$(printf '%s' "--$option" | sed 's/-/\\-/g')" "$T/zubs-replay.6" || fail "zubs-replay's page does not name --$option"
done
echo "ok: the unpacked zubs-replay plays a recording with a snapshot at each key, and its page names its options and the comforts"

# The 64 px icon is zubs-render's own drawing of the Apple, pixel for pixel, on transparency.
I=$R/usr/share/icons/hicolor
cat >"$T/apple.script" <<SCRIPT
mode ega
pen 0 0
picture 1
png $T/apple.png
SCRIPT
"$RENDER" "$T/apple.script" || fail "zubs-render could not draw the Apple"
convert "$T/apple.png" -transparent black -trim +repage "$T/apple-trim.png"
convert "$I/64x64/apps/io.github.zubs.Zubs.png" -trim +repage "$T/icon64-trim.png"
ae=$(compare -metric AE "$T/apple-trim.png" "$T/icon64-trim.png" null: 2>&1) || true
[ "$ae" = 0 ] || fail "the 64 px icon is not the Apple as zubs-render draws it ($ae pixels differ)"
alpha=$(convert "$I/64x64/apps/io.github.zubs.Zubs.png" -alpha extract -format %c histogram:info:- | awk '{ print $NF }' | sort | tr '\n' ' ')
[ "$alpha" = "gray(0) gray(255) " ] || fail "the 64 px icon's alpha is not only transparent and opaque: $alpha"
echo "ok: the 64 px icon is zubs-render's Apple on a transparent square"

# The larger sizes are the 64 px icon with every pixel repeated; the smaller ones reduce it by whole
# blocks: no colour of their own, no partial transparency, and they cover it within a few pixels.
colours() { convert "$1" -format %c histogram:info:- | sed -E 's/.*(#[0-9A-F]{8}).*/\1/' | sort; }
colours "$I/64x64/apps/io.github.zubs.Zubs.png" >"$T/colours64"
for size in 128 256 512; do
  convert "$I/64x64/apps/io.github.zubs.Zubs.png" -filter point -resize "${size}x${size}" "$T/scaled.png"
  ae=$(compare -metric AE "$T/scaled.png" "$I/${size}x${size}/apps/io.github.zubs.Zubs.png" null: 2>&1) || true
  [ "$ae" = 0 ] || fail "the $size px icon is not the 64 px one scaled by $((size / 64)) ($ae pixels differ)"
done
# argb PNG: one 0xAARRGGBB number a pixel, row by row.
argb() { convert "$1" -depth 8 rgba:- | od -An -v -tu1 -w4 | awk '{ print (($4 * 256 + $1) * 256 + $2) * 256 + $3 }'; }
argb "$I/64x64/apps/io.github.zubs.Zubs.png" >"$T/argb64"
for triple in 32:2:0 16:4:0 48:2:8; do
  IFS=: read -r size block offset <<<"$triple"
  icon=$I/${size}x${size}/apps/io.github.zubs.Zubs.png
  [ "$(identify -format %wx%h "$icon")" = "${size}x${size}" ] || fail "the $size px icon is $(identify -format %wx%h "$icon")"
  argb "$icon" >"$T/argb"
  # Each pixel is one of the pixels of its block of the 64 px icon (nothing new, nothing blended);
  # the margin around the reduced square is transparent.
  verdict=$(awk -v size="$size" -v block="$block" -v off="$offset" '
    NR == FNR { big[NR - 1] = $1; next }
    {
      i = FNR - 1; x = i % size; y = int(i / size); bx = x - off; by = y - off
      if (bx < 0 || by < 0 || bx >= 64 / block || by >= 64 / block) { if ($1 != 0) bad++; next }
      found = 0
      for (dy = 0; dy < block; dy++)
        for (dx = 0; dx < block; dx++)
          if (big[(by * block + dy) * 64 + bx * block + dx] == $1) found = 1
      if (!found) bad++
      if ($1 != 0) opaque++
    }
    END { printf "%d %d", bad, opaque }' "$T/argb64" "$T/argb")
  read -r bad opaque <<<"$verdict"
  [ "$bad" = 0 ] || fail "the $size px icon has $bad pixels that are not from their ${block} x ${block} block of the Apple"
  big_opaque=$(grep -cv '^0$' "$T/argb64")
  # Its area is the Apple's area over block squared, give or take a fifth.
  ((opaque * block * block * 5 >= big_opaque * 4 && opaque * block * block * 5 <= big_opaque * 6)) ||
    fail "the $size px icon covers $opaque pixels, the Apple $big_opaque at 64 px"
  echo "ok: the $size px icon is the Apple reduced by whole ${block} x ${block} blocks ($opaque opaque pixels)"
done
echo PASS
