#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Installs what building for arm64 needs beside this machine's own packages:
# Debian's cross compiler, the arm64 libraries through multiarch, and
# qemu-user to run the result here.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/packages.sh
as_root=()
[ "$(id -u)" -eq 0 ] || as_root=(sudo)
if ! dpkg --print-foreign-architectures | grep -qx arm64; then
  "${as_root[@]}" dpkg --add-architecture arm64
  # The next install sees the arm64 lists.
  "${as_root[@]}" apt-get update -q
fi
scripts/setup.sh "${arm64_packages[@]}"
