#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds the packages for one Debian release from the source package alone,
# in a clean system of that release, then tests what was built in clean
# systems of the same release:
#   1. the source package (.dsc) is made here from the source tree;
#   2. mmdebstrap makes a clean system holding build-essential and nothing
#      else, apt-get build-dep adds exactly the Build-Depends, and an
#      unprivileged user builds the packages there, build-time tests and all,
#      those side by side on every core (debhelper's `ninja test` runs them
#      one at a time unless ctest is told otherwise);
#   3. lintian checks the whole upload, down to the pedantic tags;
#   4. autopkgtest runs the installed package's own tests (debian/tests) in
#      a clean system where apt installed it, the last of them purging it
#      and finding none of its files left behind.
# The upload lands in build-clean/<release>/.
#   scripts/package-clean.sh bookworm|trixie
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/packages.sh
source scripts/lintian.sh
release=${1:?which release: bookworm or trixie}
scripts/setup.sh "${package_packages[@]}" "${clean_packages[@]}"
# autopkgtest's clean system runs in a user namespace, mapped through the
# subordinate ids of whoever runs it; root has none until given a range.
as_root=()
[ "$(id -u)" -eq 0 ] || as_root=(sudo)
for ids in /etc/subuid /etc/subgid; do
  grep -q "^$(id -un):" "$ids" 2>/dev/null || echo "$(id -un):100000:65536" | "${as_root[@]}" tee -a "$ids" >/dev/null
done

out=$PWD/build-clean/$release
rm -rf "$out"
mkdir -p "$out"
tree=$(scripts/debian-source.sh "$out" "$release")
(cd "$out" && dpkg-source -b "$(basename "$tree")" >/dev/null)
rm -rf "$tree"
dsc=$(ls "$out"/*.dsc)
echo "== $(basename "$dsc") built from its source alone in a clean Debian $release system (at ${SECONDS} s)"
mmdebstrap --quiet --variant=buildd "$release" /dev/null \
  --customize-hook='chroot "$1" useradd --create-home builder && mkdir "$1/build"' \
  --customize-hook="copy-in $out/. /build" \
  --customize-hook='chroot "$1" sh -c "apt-get build-dep -y -q /build/*.dsc" >/dev/null' \
  --customize-hook='chroot "$1" sh -c "chown -R builder /build && cd /build && runuser -u builder -- dpkg-source -x *.dsc src >/dev/null"' \
  --customize-hook='chroot "$1" sh -c "cd /build/src && runuser -u builder -- env LC_ALL=C.UTF-8 CTEST_PARALLEL_LEVEL=$(nproc) dpkg-buildpackage -us -uc -sa" >"$1/build/build.log" 2>&1 || { cp "$1/build/build.log" '"$out"'/; tail -n 80 "$1/build/build.log"; exit 1; }' \
  --customize-hook="sync-out /build $out"
rm -rf "$out/src"
grep -E 'tests passed|tests failed' "$out/build.log"
changes=$(ls "$out"/*.changes)
deb=$(ls "$out"/vexlo-calculator_*.deb)
dpkg-deb --field "$deb" Version Depends

echo "== lintian (at ${SECONDS} s)"
lintian_verdict "$(lintian "${lintian_flags[@]}" "$changes" 2>&1 || true)" || { echo "lintian found errors or warnings" >&2; exit 1; }

echo "== autopkgtest in a clean Debian $release system (at ${SECONDS} s)"
system=$(mktemp -d)
trap 'rm -rf "$system"' EXIT
mmdebstrap --quiet --variant=apt "$release" "$system/$release.tar"
# Through a pipe: the test system's apt output otherwise starts again at
# the top of a log file this script writes to, over what is there.
autopkgtest --quiet --apt-upgrade "$changes" -- unshare --tarball "$system/$release.tar" 2>&1 | cat

echo "Debian $release: built, tested and purged in clean systems in ${SECONDS} s; upload in $out"
