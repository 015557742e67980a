#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Lays out the Debian source package's tree for one Debian release:
#   OUT/vexlo-calculator_<upstream>.orig.tar.xz   the program's files, as git
#                                                 knows them, without debian/
#   OUT/vexlo-calculator-<upstream>/              that tarball unpacked, with
#                                                 debian/ beside it
# and prints the tree's path. The release's own changelog entry goes on top,
# with the version <revision>~deb<N>u1 ("1.0.0.0-1~deb12u1"), so that the
# packages built against each release's libraries never share a version.
#   scripts/debian-source.sh OUT [RELEASE]   RELEASE: bookworm (12, the
#                                            default) or trixie (13)
set -euo pipefail
cd "$(dirname "$0")/.."
out=$1
release=${2:-bookworm}
case $release in
  bookworm) number=12 ;;
  trixie) number=13 ;;
  *) echo "debian-source.sh: no Debian release called $release" >&2; exit 2 ;;
esac

package=$(dpkg-parsechangelog -S Source)
version=$(dpkg-parsechangelog -S Version)
upstream=${version%-*}
epoch=$(dpkg-parsechangelog -S Timestamp)
# The release's entry is dated by the last commit, and always after the
# entry below it, as a changelog must be; its date is the packages' time
# stamp (SOURCE_DATE_EPOCH).
release_epoch=$(git log -1 --format=%ct 2>/dev/null || echo 0)
[ "$release_epoch" -gt "$epoch" ] || release_epoch=$((epoch + 60))
date=$(LC_ALL=C date -u -R -d "@$release_epoch")
tree="$out/$package-$upstream"

rm -rf "$tree" "$out/${package}_$upstream.orig.tar.xz"
mkdir -p "$tree"
# Files in a fixed order, with the changelog's time and no owner, so that
# the same sources always make the same tarball.
git ls-files -z --cached --others --exclude-standard \
  | grep -zv '^debian/' \
  | tar --null --files-from=- --sort=name --mtime="@$epoch" --owner=0 --group=0 --numeric-owner \
        --transform="s,^,$package-$upstream/," -cf - \
  | xz -6 > "$out/${package}_$upstream.orig.tar.xz"
tar -xf "$out/${package}_$upstream.orig.tar.xz" -C "$out"
cp -a debian "$tree/"

{
  echo "$package ($version~deb${number}u1) $release; urgency=medium"
  echo
  echo "  * Built for Debian $number ($release)."
  echo
  echo " -- $(dpkg-parsechangelog -S Maintainer)  $date"
  echo
  cat debian/changelog
} > "$tree/debian/changelog"
echo "$tree"
