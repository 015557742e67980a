#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The desktop's printed pages of a 10,000-channel list, four cards to a
# page, saved as PDF: 2,500 pages, on one core (taskset), with the median
# of the runs. The goal: at most 5 s.
# usage: bench/pages.sh [BUILD_DIR] [RUNS] [CHANNELS]
set -euo pipefail
build=${1:-build}
runs=${2:-3}
n=${3:-10000}
probe=$build/bench/sheet_pages_probe
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export QT_QPA_PLATFORM=offscreen LC_ALL=C.UTF-8

# The list of bench/sheets.sh: most channels on the 5 kHz grid, every tenth
# off it, so that a page shows both approved and refused sides.
awk -v n="$n" 'BEGIN { print "name,tx,rx"; s = 12345
  for (i = 0; i < n; i++) { s = (s * 1103515245 + 12345) % 2147483648
    mhz = 144 + 0.005 * (s % 800) + (i % 10 == 9 ? 0.002 : 0)
    printf "Ch%d,%.3f,%.3f\n", i, mhz, mhz } }' >"$work/list.csv"
for _ in $(seq "$runs"); do
  taskset -c 0 "$probe" "$work/list.csv" "$work/pages.pdf" >>"$work/times"
done
sort -n "$work/times" | awk '{v[NR]=$0} END{print "median of " NR " runs: " v[int((NR+1)/2)]}'
