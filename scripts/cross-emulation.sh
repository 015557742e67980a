#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Lets this machine start arm64 or armhf programs as if they were its own:
# registers qemu-user with the kernel's binfmt_misc, so that a test that
# starts another program (vexlo-links from the suite, the calculator from a
# script) runs it under emulation too. The other architecture's C library
# comes from multiarch, in its own place, so the emulator needs no separate
# root.
#   scripts/cross-emulation.sh arm64|armhf
set -euo pipefail
misc=/proc/sys/fs/binfmt_misc
as_root=()
[ "$(id -u)" -eq 0 ] || as_root=(sudo)
# ELF headers of an executable: 64-bit little-endian aarch64 (machine 0xb7),
# and 32-bit little-endian ARM (machine 0x28), as qemu itself registers them.
case $1 in
  arm64) name=qemu-aarch64
    magic='\x7fELF\x02\x01\x01\x00\x00\x00\x00\x00\x00\x00\x00\x00\x02\x00\xb7\x00' ;;
  armhf) name=qemu-arm
    magic='\x7fELF\x01\x01\x01\x00\x00\x00\x00\x00\x00\x00\x00\x00\x02\x00\x28\x00' ;;
  *) echo "cross-emulation.sh: no emulator for $1" >&2; exit 2 ;;
esac
mask='\xff\xff\xff\xff\xff\xff\xff\x00\xff\xff\xff\xff\xff\xff\xff\xff\xfe\xff\xff\xff'
[ -e "$misc/register" ] || "${as_root[@]}" mount -t binfmt_misc binfmt_misc "$misc"
if [ ! -e "$misc/$name" ]; then
  # F: the kernel holds the emulator open, so it is found in any namespace.
  echo ":$name:M::$magic:$mask:$(command -v $name):F" | "${as_root[@]}" tee "$misc/register" >/dev/null
fi
grep -q '^enabled' "$misc/$name"
