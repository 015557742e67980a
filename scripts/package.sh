#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Installs what is missing and builds the Debian packages from debian/ with
# dpkg-buildpackage, for the Debian release this machine runs, and prints
# the binary package's path last:
#   scripts/package.sh          source and binary package for this machine,
#                               in build-deb/, with the build-time tests
#   scripts/package.sh arm64    a Raspberry Pi 4 or 5 (64-bit), cross-built
#                               into build-deb-arm64/
#   scripts/package.sh armhf    a Raspberry Pi with the 32-bit OS,
#                               cross-built into build-deb-armhf/
#   scripts/package.sh arm64 suite
#   scripts/package.sh armhf suite
#                               the same, with the whole suite built and
#                               run under qemu-user, the real-window tests
#                               under Xvfb among them; this machine's Xvfb,
#                               poppler and fonts serve the tests
#   scripts/package.sh source   the source package alone, in
#                               build-deb-source/, printing its .changes
# A plain cross-build leaves its tests out, as Debian's cross builders do
# (the nocheck option and the cross and nocheck profiles); with `suite` it
# runs them under qemu-user.
# scripts/package-clean.sh builds in a clean Debian 12 or 13 system instead.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/packages.sh
native=$(dpkg --print-architecture)
arch=${1:-$native}
options=()
out=build-deb
if [ "$arch" = source ]; then
  out=build-deb-source
  options=(-S -sa -d)
elif [ "$arch" != "$native" ]; then
  case $arch in
    arm64 | armhf) ;;
    *) echo "package.sh: only arm64 and armhf are cross-built, not $arch" >&2; exit 2 ;;
  esac
  scripts/setup-cross.sh "$arch"
  out=build-deb-$arch
  if [ "${2:-}" = suite ]; then
    # The tests' own tools are this machine's, not the other
    # architecture's Build-Depends: those are not checked.
    scripts/cross-emulation.sh "$arch"
    options=(-a "$arch" -Pcross,pkg.vexlo-calculator.xvfb -B -d)
    # Each emulated test keeps one core busy: as many at once as there are
    # cores. dh_auto_test runs them through ninja, which leaves ctest to
    # its own setting.
    export CTEST_PARALLEL_LEVEL=$(nproc)
  else
    options=(-a "$arch" -Pcross,nocheck -B)
    export DEB_BUILD_OPTIONS="nocheck ${DEB_BUILD_OPTIONS:-}"
  fi
else
  # The orig tarball goes into every upload, since each release's version
  # is its first upload there.
  options=(-sa)
fi
scripts/setup.sh "${build_packages[@]}" "${package_packages[@]}"
# The other architecture's libraries again, after this machine's: a -dev
# package that is not Multi-Arch: same (libyaml-cpp-dev) has one
# architecture installed at a time.
[ "$arch" = "$native" ] || [ "$arch" = source ] || scripts/setup-cross.sh "$arch"
if [ "$arch" = "$native" ]; then
  # The rest of the Build-Depends (what the build-time tests use), as
  # dpkg-checkbuilddeps names what this machine lacks; a cross-build's come
  # from scripts/setup-cross.sh.
  unmet=$(dpkg-checkbuilddeps 2>&1 | sed -n 's/^.*Unmet build dependencies: //p' | sed -E 's/ *\([^)]*\)//g; s/ *\| *[^ ]+//g')
  # shellcheck disable=SC2086
  [ -z "$unmet" ] || scripts/setup.sh $unmet
fi

# shellcheck disable=SC1091
release=$(. /etc/os-release && echo "$VERSION_CODENAME")
rm -rf "$out"
mkdir -p "$out"
tree=$(scripts/debian-source.sh "$out" "$release")
# A failed test's own output is further back than a failed build's.
shown=60
[ "${2:-}" != suite ] || shown=400
(cd "$tree" && dpkg-buildpackage -us -uc "${options[@]}" >../build.log 2>&1) || { tail -n "$shown" "$out/build.log"; exit 1; }
ls "$PWD/$out"/*.changes
[ "$arch" = source ] || ls "$PWD/$out"/vexlo-calculator_*_"$arch".deb
