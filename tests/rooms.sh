#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The rooms of the house, lowest first: a file may include headers of its
# own room and of the rooms before it, never of one after it, so that no
# arrow points up and no two rooms depend on each other.
#   tests/rooms.sh SOURCE_DIR
set -euo pipefail
cd "$1"
rooms=(platform arithmetic lists reports sheets window sheetwindows shell app cli web)
declare -A rank owner
for k in "${!rooms[@]}"; do
  rank[${rooms[$k]}]=$k
  while IFS= read -r header; do
    owner[$(basename "$header")]=${rooms[$k]}
  done < <(find "${rooms[$k]}" -name '*.h' -not -path '*/node_modules/*')
done
failed=0
for room in "${rooms[@]}"; do
  while IFS= read -r file; do
    while IFS= read -r included; do
      there=${owner[$included]:-}
      [ -n "$there" ] || continue
      if [ "${rank[$there]}" -gt "${rank[$room]}" ]; then
        echo "$file includes $included from $there/, a room after $room/"
        failed=1
      fi
    done < <(sed -n 's/^#include "\([^"]*\)".*/\1/p' "$file")
  done < <(find "$room" \( -name '*.h' -o -name '*.cpp' \) -not -path '*/node_modules/*')
done
[ "$failed" -eq 0 ] && echo "every include points to its own room or an earlier one"
exit "$failed"
