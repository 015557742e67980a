# SPDX-License-Identifier: MIT
# The Debian packages the calculator needs, sourced by the run and test scripts.
build_packages=(cmake ninja-build g++ qt6-base-dev libcsv-dev libboost-dev)
# Tahoma as Wine ships it, and a sans fallback when it is absent.
run_packages=(fonts-wine fonts-dejavu-core)
test_packages=(xvfb xdotool x11-utils imagemagick clang libclang-rt-14-dev desktop-file-utils appstream
               libbenchmark-dev libx11-dev chromium poppler-utils dbus)
# Building the Debian package, and the stage that checks it.
package_packages=(dpkg-dev file)
package_test_packages=(lintian man-db)
# Building for arm64 here, and running the result under emulation.
arm64_packages=(g++-aarch64-linux-gnu qemu-user qt6-base-dev:arm64 libcsv-dev:arm64 libboost-dev:arm64)
# The browser edition: Debian's emscripten builds it, Debian's chromium runs
# its tests, and dpkg-dev unpacks the libcsv source it is built with.
web_packages=(emscripten dpkg-dev)
web_test_packages=(chromium)
