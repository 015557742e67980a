#!/bin/sh
# SPDX-License-Identifier: MIT
# Strips a binary for the package as Debian's own tools do: the symbols, and
# the compiler's notes, which nothing at run time reads.
exec strip --remove-section=.comment --remove-section=.note --strip-unneeded "$@"
