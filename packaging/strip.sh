#!/bin/sh
# SPDX-License-Identifier: MIT
# Strips a binary for the package as Debian's own tools do: the symbols, and
# the compiler's notes, which nothing at run time reads. STRIP names another
# architecture's strip for a cross-built package.
exec "${STRIP:-strip}" --remove-section=.comment --remove-section=.note --strip-unneeded "$@"
