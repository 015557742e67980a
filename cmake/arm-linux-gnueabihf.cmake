# SPDX-License-Identifier: MIT
# Cross-building for 32-bit ARM with hardware floating point (Debian armhf,
# and the 32-bit Raspberry Pi OS) on a Debian machine with Debian's cross
# compiler and the armhf libraries installed beside its own through
# multiarch:
#   cmake -S . -B build-armhf -DCMAKE_TOOLCHAIN_FILE=cmake/arm-linux-gnueabihf.cmake
# Its long double is a plain double, so the build computes extended
# precision in software by itself. Qt's code generators (moc, rcc) are the
# build machine's own. ctest runs the armhf programs under qemu-user.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR arm)
set(CMAKE_C_COMPILER arm-linux-gnueabihf-gcc)
set(CMAKE_CXX_COMPILER arm-linux-gnueabihf-g++)
set(CMAKE_LIBRARY_ARCHITECTURE arm-linux-gnueabihf)
set(PKG_CONFIG_EXECUTABLE arm-linux-gnueabihf-pkg-config CACHE FILEPATH "")
set(QT_HOST_PATH /usr CACHE PATH "")
set(CMAKE_CROSSCOMPILING_EMULATOR qemu-arm -L /)
