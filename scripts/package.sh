#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Installs what is missing and builds the Debian package
# build-deb/vexlo-calculator_<version>-1_<arch>.deb with CPack, compiled with
# Debian's own hardening flags and stripped as Debian strips.
#   scripts/package.sh          for this machine
#   scripts/package.sh arm64    for a Raspberry Pi 4 or 5 (64-bit), cross-built
#                               into build-deb-arm64/
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/packages.sh
arch=${1:-$(dpkg --print-architecture)}
build=build-deb
cross=()
if [ "$arch" != "$(dpkg --print-architecture)" ]; then
  [ "$arch" = arm64 ] || { echo "package.sh: only arm64 is cross-built, not $arch" >&2; exit 2; }
  scripts/setup-arm64.sh
  build=build-deb-arm64
  cross=(-DCMAKE_TOOLCHAIN_FILE=cmake/aarch64-linux-gnu.cmake)
  # dpkg-buildflags and dpkg-shlibdeps answer for the machine the package is for.
  export DEB_HOST_ARCH=arm64 STRIP=aarch64-linux-gnu-strip
fi
scripts/setup.sh "${build_packages[@]}" "${package_packages[@]}"

export DEB_BUILD_MAINT_OPTIONS=hardening=+all
# The link sheet module goes to the multiarch library folder,
# /usr/lib/<triplet>/vexlo-calculator/, named here since CMake leaves the
# triplet out of a cross-build's.
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=None -DBUILD_TESTING=OFF -DVEXLO_BENCHMARKS=OFF "${cross[@]}" \
  -DCMAKE_INSTALL_PREFIX=/usr -DCMAKE_INSTALL_LIBDIR="lib/$(dpkg-architecture -a"$arch" -qDEB_HOST_MULTIARCH 2>/dev/null)" \
  -DCMAKE_CXX_FLAGS="$(dpkg-buildflags --get CPPFLAGS) $(dpkg-buildflags --get CXXFLAGS)" \
  -DCMAKE_EXE_LINKER_FLAGS="$(dpkg-buildflags --get LDFLAGS)" \
  -DCMAKE_MODULE_LINKER_FLAGS="$(dpkg-buildflags --get LDFLAGS)" \
  -DCPACK_DEBIAN_PACKAGE_ARCHITECTURE="$arch" \
  -DCMAKE_STRIP="$PWD/packaging/strip.sh" >/dev/null
cmake --build "$build"
rm -f "$build"/*.deb
(cd "$build" && cpack -G DEB >/dev/null)
ls "$PWD/$build"/*.deb
