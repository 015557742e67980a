#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Installs what is missing and builds the Debian package
# build-deb/vexlo-calculator_<version>-1_<arch>.deb with CPack, compiled with
# Debian's own hardening flags and stripped as Debian strips.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/packages.sh
scripts/setup.sh "${build_packages[@]}" "${package_packages[@]}"

export DEB_BUILD_MAINT_OPTIONS=hardening=+all
cmake -S . -B build-deb -G Ninja -DCMAKE_BUILD_TYPE=None -DBUILD_TESTING=OFF \
  -DCMAKE_CXX_FLAGS="$(dpkg-buildflags --get CPPFLAGS) $(dpkg-buildflags --get CXXFLAGS)" \
  -DCMAKE_EXE_LINKER_FLAGS="$(dpkg-buildflags --get LDFLAGS)" \
  -DCMAKE_STRIP="$PWD/packaging/strip.sh" >/dev/null
cmake --build build-deb
rm -f build-deb/*.deb
(cd build-deb && cpack -G DEB >/dev/null)
ls "$PWD"/build-deb/*.deb
