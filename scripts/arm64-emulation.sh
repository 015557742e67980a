#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Lets this machine start arm64 programs as if they were its own: registers
# qemu-user with the kernel's binfmt_misc, so that a test that starts another
# program (vexlo-links from the suite, the calculator from a script) runs it
# under emulation too. The arm64 C library comes from multiarch, in its own
# place, so the emulator needs no separate root.
set -euo pipefail
misc=/proc/sys/fs/binfmt_misc
as_root=()
[ "$(id -u)" -eq 0 ] || as_root=(sudo)
[ -e "$misc/register" ] || "${as_root[@]}" mount -t binfmt_misc binfmt_misc "$misc"
if [ ! -e "$misc/qemu-aarch64" ]; then
  # An ELF header for a 64-bit little-endian aarch64 executable (machine 0xb7).
  magic='\x7fELF\x02\x01\x01\x00\x00\x00\x00\x00\x00\x00\x00\x00\x02\x00\xb7\x00'
  mask='\xff\xff\xff\xff\xff\xff\xff\x00\xff\xff\xff\xff\xff\xff\xff\xff\xfe\xff\xff\xff'
  # F: the kernel holds the emulator open, so it is found in any namespace.
  echo ":qemu-aarch64:M::$magic:$mask:$(command -v qemu-aarch64):F" | "${as_root[@]}" tee "$misc/register" >/dev/null
fi
grep -q '^enabled' "$misc/qemu-aarch64"
