#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Times start-up to the first painted frame of VexloCalculator against an
# empty Qt window of the same size, alternating the two, and compares their
# peak resident memory.
# usage: bench/startup.sh [BUILD_DIR] [RUNS]
set -euo pipefail
build=${1:-build}
runs=${2:-15}
calculator=$build/app/VexloCalculator
empty=$build/bench/empty_window
probe=$build/bench/startup_probe

work=$(mktemp -d)
trap 'kill "$xvfb" 2>/dev/null || true; rm -rf "$work"' EXIT
exec {display_fd}>"$work/display"
Xvfb -displayfd "$display_fd" -screen 0 1280x1024x24 -br -nolisten tcp -noreset >"$work/xvfb.log" 2>&1 &
xvfb=$!
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
export DISPLAY=":$(head -n1 "$work/display")"
unset QT_QPA_PLATFORM WAYLAND_DISPLAY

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
