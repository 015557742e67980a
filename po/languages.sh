#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The languages a LINGUAS file names (po/LINGUAS by default), one a line,
# sorted: what the checks of the built, installed and packaged trees
# expect to find, as gettext reads the file (words, # to the line's end).
#   po/languages.sh [LINGUAS]
set -euo pipefail
sed -e 's/#.*//' "${1:-$(dirname "$0")/LINGUAS}" | tr -s '[:blank:]' '\n' | sed '/^$/d' | LC_ALL=C sort
