#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Times start-up to the first painted frame of VexloCalculator, and its
# peak resident memory, against an empty Qt window of the same size and one
# showing a line of text, the three taking turns.
# usage: bench/startup.sh [BUILD_DIR] [RUNS]
build=${1:-build}
runs=${2:-15}
calculator=$build/app/VexloCalculator
empty=$build/bench/empty_window
probe=$build/bench/startup_probe

source "$(dirname "$0")/../tests/xvfb.sh"
# A black root window lets the probe tell a painted frame from none.
start_xvfb 1280x1024x24 -br

# One untimed start of each warms the file cache and the font cache.
"$probe" "$calculator" >/dev/null 2>&1
"$probe" "$empty" >/dev/null 2>&1
"$probe" "$empty" --with-text >/dev/null 2>&1
for _ in $(seq "$runs"); do
  "$probe" "$calculator" >>"$work/calculator" 2>/dev/null
  "$probe" "$empty" >>"$work/empty" 2>/dev/null
  "$probe" "$empty" --with-text >>"$work/text" 2>/dev/null
done

# median FILE COLUMN
median() {
  sort -g -k"$2","$2" "$1" | awk -v c="$2" '{v[NR]=$c} END{print (NR%2) ? v[(NR+1)/2] : (v[NR/2]+v[NR/2+1])/2}'
}
range() {
  sort -g -k"$2","$2" "$1" | awk -v c="$2" 'NR==1{lo=$c} {hi=$c} END{print lo "-" hi}'
}
# compare WHAT FILE COLUMN
compare() {
  local c e
  c=$(median "$work/calculator" "$3")
  e=$(median "$2" "$3")
  printf '%-16s calculator %s (%s), %s %s (%s), ratio %.3f\n' "$1" \
    "$c" "$(range "$work/calculator" "$3")" "$(basename "$2")" "$e" "$(range "$2" "$3")" \
    "$(awk -v a="$c" -v b="$e" 'BEGIN{print a/b}')"
}
echo "medians over $runs runs each, (min-max):"
compare "start-up ms" "$work/empty" 1
compare "peak RSS KiB" "$work/empty" 2
echo "against a window with one line of text:"
compare "start-up ms" "$work/text" 1
compare "peak RSS KiB" "$work/text" 2
