# SPDX-License-Identifier: MIT
# Cross-building for 64-bit ARM (a Raspberry Pi 4 or 5 running Debian or
# Raspberry Pi OS) on a Debian machine with Debian's cross compiler and the
# arm64 libraries installed beside its own through multiarch:
#   cmake -S . -B build-arm64 -DCMAKE_TOOLCHAIN_FILE=cmake/aarch64-linux-gnu.cmake
# Qt's code generators (moc, rcc) are the build machine's own. ctest runs the
# arm64 programs under qemu-user.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(CMAKE_C_COMPILER aarch64-linux-gnu-gcc)
set(CMAKE_CXX_COMPILER aarch64-linux-gnu-g++)
set(CMAKE_LIBRARY_ARCHITECTURE aarch64-linux-gnu)
set(PKG_CONFIG_EXECUTABLE aarch64-linux-gnu-pkg-config CACHE FILEPATH "")
set(QT_HOST_PATH /usr CACHE PATH "")
set(CMAKE_CROSSCOMPILING_EMULATOR qemu-aarch64 -L /)
