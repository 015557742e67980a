# SPDX-License-Identifier: MIT
# The Debian packages the calculator needs, sourced by the run and test scripts.
# gettext takes the sentences from the sources and compiles the catalogues;
# appstream holds the rules by which it reads the AppStream metadata's.
build_packages=(cmake ninja-build g++ qt6-base-dev libcsv-dev libyaml-cpp-dev libboost-dev gettext appstream)
# Tahoma as Wine ships it, and a sans fallback when it is absent.
run_packages=(fonts-wine fonts-dejavu-core)
test_packages=(xvfb xdotool x11-utils imagemagick clang libclang-rt-14-dev desktop-file-utils appstream
               libbenchmark-dev libx11-dev libxdamage-dev chromium poppler-utils dbus
               python3-pyatspi at-spi2-core openbox weston qt6-wayland locales-all qt6-translations-l10n)
# Building the Debian packages the way Debian does, and the stage that
# checks them.
package_packages=(dpkg-dev debhelper file)
package_test_packages=(lintian man-db)
# Building the package twice to compare the two, and building and testing
# it in clean systems of a Debian release.
repro_packages=(reprotest diffoscope-minimal faketime locales-all)
clean_packages=(lintian mmdebstrap autopkgtest uidmap)
# Building for another architecture here, and running the result under
# emulation: arm64 for a Raspberry Pi 4 or 5 with a 64-bit system, armhf for
# 32-bit Raspberry Pi OS. Prints the packages, one a line.
cross_packages() {
  local arch=$1
  printf '%s\n' "g++-$(dpkg-architecture -a"$arch" -qDEB_HOST_GNU_TYPE 2>/dev/null)" qemu-user gettext appstream \
    "qt6-base-dev:$arch" "libcsv-dev:$arch" "libyaml-cpp-dev:$arch" "libboost-dev:$arch"
}
# The browser edition: Debian's emscripten builds it with CMake, Ninja and
# Boost's headers, dpkg-dev unpacks the libcsv source it is built with,
# zopfli packs its WebAssembly, and gettext and appstream take the page's
# sentences into the template.
# Its tests run in the three engines, Debian's chromium, firefox-esr and
# WebKitGTK (MiniBrowser, through WebKitWebDriver, on Xvfb), with every
# locale at hand for WebKit, which takes its language from the system's.
web_packages=(emscripten cmake ninja-build libboost-dev dpkg-dev zopfli gettext appstream)
web_test_packages=(chromium firefox-esr webkit2gtk-driver xvfb xauth locales-all)
