#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Installs what building for another architecture needs beside this
# machine's own packages: Debian's cross compiler, that architecture's
# libraries through multiarch, and qemu-user to run the result here.
#   scripts/setup-cross.sh arm64|armhf
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/packages.sh
arch=$1
as_root=()
[ "$(id -u)" -eq 0 ] || as_root=(sudo)
# Read whole before it is searched: grep -q stops at the first match, and
# under pipefail dpkg's write into a closed pipe would count as a failure,
# costing an apt-get update of every architecture's lists for nothing.
foreign=$(dpkg --print-foreign-architectures)
if ! grep -qx "$arch" <<<"$foreign"; then
  "${as_root[@]}" dpkg --add-architecture "$arch"
  # The next install sees the new architecture's lists.
  "${as_root[@]}" apt-get update -q
fi
mapfile -t packages < <(cross_packages "$arch")
scripts/setup.sh "${packages[@]}"
