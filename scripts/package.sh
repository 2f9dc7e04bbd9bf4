#!/usr/bin/env bash
# Builds the Debian package dist/zubs_VERSION_ARCH.deb from this tree with dpkg-buildpackage and
# debian/ (the packages it needs: scripts/setup.sh --test). The tree is copied into build-package/
# first, as it is in git with any changes not yet committed, so nothing is written beside it and a
# build/ of the tree is not touched. Prints the path of the package.
#   scripts/package.sh [DIST_DIR [WORK_DIR]]     (defaults: dist, build-package)
set -euo pipefail
dist=${1:+$(realpath -m "$1")}
work=${2:+$(realpath -m "$2")}
cd "$(dirname "${BASH_SOURCE[0]}")/.."
root=$PWD
dist=${dist:-$root/dist}
work=${work:-$root/build-package}

version=$(sed -n 's/^project(zubs VERSION \([0-9][0-9.]*\) .*/\1/p' CMakeLists.txt)
changelog=$(dpkg-parsechangelog -S Version)
if [[ -z "$version" || "$version" != "$changelog" ]]; then
  echo "package: CMakeLists.txt says version '$version' and debian/changelog '$changelog'" >&2
  echo "package: add a debian/changelog entry for $version (dch -v $version)" >&2
  exit 1
fi
arch=$(dpkg-architecture -qDEB_HOST_ARCH)

rm -rf "$work"
mkdir -p "$work/zubs-$version"
if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  git ls-files -z --cached --others --exclude-standard |
    while IFS= read -r -d '' f; do [[ -e "$f" ]] && printf '%s\0' "$f"; done |
    xargs -0 cp -P --parents -t "$work/zubs-$version"
else
  tar --exclude='./build*' --exclude=./dist -cf - . | tar -C "$work/zubs-$version" -xf -
fi

(cd "$work/zubs-$version" && dpkg-buildpackage -b -us -uc -j"$(nproc)") >"$work/build.log" 2>&1 || {
  tail -n 40 "$work/build.log" >&2
  echo "package: dpkg-buildpackage failed; the whole log is $work/build.log" >&2
  exit 1
}
mkdir -p "$dist"
deb=$dist/zubs_${version}_${arch}.deb
mv "$work/zubs_${version}_${arch}.deb" "$deb"
realpath --relative-base="$root" "$deb"
