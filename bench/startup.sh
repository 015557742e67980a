#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Times start-up to the first painted frame of VexloCalculator, and its peak
# resident memory, against three yardsticks: the classic form alone, with
# nothing beside it (form_alone, from the tests); the same window built from
# stock Qt widgets with no logic (stock_window); and an empty Qt window of
# the same size (empty_window). The three take turns, on a private Xvfb display and,
# as on any desktop, with a session bus: without one Qt would start a bus
# helper at every start and add its noise to every program alike.
# usage: bench/startup.sh [BUILD_DIR] [RUNS]
if [ -z "${DBUS_SESSION_BUS_ADDRESS:-}" ] && command -v dbus-run-session >/dev/null; then
  exec dbus-run-session -- "$0" "$@"
fi
build=${1:-build}
runs=${2:-15}
calculator=$build/app/VexloCalculator
stock=$build/bench/stock_window
empty=$build/bench/empty_window
alone=$build/tests/form_alone
probe=$build/bench/startup_probe

source "$(dirname "$0")/../tests/xvfb.sh"
# A black root window lets the probe tell a painted frame from none.
start_xvfb 1280x1024x24 -br

# One untimed start of each warms the file cache and the font cache.
for program in "$calculator" "$alone" "$stock" "$empty"; do
  "$probe" "$program" >/dev/null 2>&1
done
for _ in $(seq "$runs"); do
  "$probe" "$calculator" >>"$work/calculator" 2>/dev/null
  "$probe" "$alone" >>"$work/form_alone" 2>/dev/null
  "$probe" "$stock" >>"$work/stock_window" 2>/dev/null
  "$probe" "$empty" >>"$work/empty_window" 2>/dev/null
done

# middle [spread]: the median of the numbers on standard input, one a line;
# with spread, to three places and with the middle half of them beside it.
middle() {
  sort -g | awk -v spread="${1:-}" '{v[NR]=$1} END{m = (NR%2) ? v[(NR+1)/2] : (v[NR/2]+v[NR/2+1])/2
    if (spread) printf "%.3f (middle half %.3f-%.3f)", m, v[int(NR/4)+1], v[int(3*NR/4)]; else print m}'
}
# median FILE COLUMN
median() {
  cut -d' ' -f"$2" "$1" | middle
}
range() {
  sort -g -k"$2","$2" "$1" | awk -v c="$2" 'NR==1{lo=$c} {hi=$c} END{print lo "-" hi}'
}
# The calculator's figure over the other's, round by round: the programs
# take turns, so each round's two starts saw the same machine, and a
# machine that speeds up or slows down over the run moves both alike. The
# median of those ratios, with the middle half of them beside it.
# ratios FILE COLUMN
ratios() {
  paste -d' ' "$work/calculator" "$1" | awk -v c="$2" '{n = NF / 2; print $c / $(n + c)}' | middle spread
}
# compare WHAT FILE COLUMN
compare() {
  printf '%-16s calculator %s (%s), %s %s (%s), ratio %s\n' "$1" \
    "$(median "$work/calculator" "$3")" "$(range "$work/calculator" "$3")" "$(basename "$2")" \
    "$(median "$2" "$3")" "$(range "$2" "$3")" "$(ratios "$2" "$3")"
}
echo "medians over $runs runs each, (min-max), and the median of the rounds' ratios:"
echo "against the form alone, before anything stands beside it (target: 1.05 for both):"
compare "start-up ms" "$work/form_alone" 1
compare "peak RSS KiB" "$work/form_alone" 2
echo "against the same window from stock widgets (targets: 1.05 and 1.02):"
compare "start-up ms" "$work/stock_window" 1
compare "peak RSS KiB" "$work/stock_window" 2
echo "against an empty window:"
compare "start-up ms" "$work/empty_window" 1
compare "peak RSS KiB" "$work/empty_window" 2
