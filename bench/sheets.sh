#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Long channel lists in the desktop's sheet window against vexlo-links
# making the same sheet, in one interleaved run: for 1,000, 10,000 and
# 100,000 channels, the window's time to its first screen of cards and to
# every card worked out, with its peak memory above the same program with
# no list open; the page's time in Chromium to its first cards and to the
# whole sheet, with its longest main-thread task, served as a site (the
# sheet made in its worker) and opened from disk (made on the page's thread
# in parts); and vexlo-links sheet's time and memory for HTML and CSV.
# The goal for 100,000 channels: the window's first screen within 0.5 s,
# every card within 5 s, at most 400 MB above the program with no list; the
# page's first cards within 1 s, and no task over 200 ms.
# usage: bench/sheets.sh [BUILD_DIR] [RUNS] [WEB_BUILD_DIR]
# (the page is measured where WEB_BUILD_DIR, build-web by default, holds it
# and `npm ci` has been run in web/)
set -euo pipefail
build=${1:-build}
runs=${2:-5}
web=${3:-build-web}
page_probe=$PWD/bench/web/sheet.mjs
[ -f "$web/web/vexlo-calculator.html" ] && [ -d web/node_modules ] || web=""
probe=$build/bench/sheet_window_probe
links=$build/cli/program/vexlo-links
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export QT_QPA_PLATFORM=offscreen LC_ALL=C.UTF-8

# Channel i on a 2 m frequency from a fixed sequence: most on the 5 kHz
# grid, every tenth off it.
sizes=(1000 10000 100000)
for n in "${sizes[@]}"; do
  awk -v n="$n" 'BEGIN { print "name,tx,rx"; s = 12345
    for (i = 0; i < n; i++) { s = (s * 1103515245 + 12345) % 2147483648
      mhz = 144 + 0.005 * (s % 800) + (i % 10 == 9 ? 0.002 : 0)
      printf "Ch%d,%.3f,%.3f\n", i, mhz, mhz } }' >"$work/list$n.csv"
done
# 145.50625 MHz: on the 6.25 kHz grid alone, which no crystal supports.
awk 'BEGIN { print "name,tx,rx"; for (i = 0; i < 100000; i++) printf "G%d,145.50625,145.50625\n", i }' \
  >"$work/none100000.csv"
planned=(list100000 none100000)

timed() { /usr/bin/time -f "%e %M" "$@" 2>&1 >/dev/null | tail -n1; }
for _ in $(seq "$runs"); do
  "$probe" 2>/dev/null | awk '{print $3}' >>"$work/empty"
  for n in "${sizes[@]}"; do
    "$probe" "$work/list$n.csv" 2>/dev/null >>"$work/window$n"
    for format in html csv; do
      timed "$links" sheet --format "$format" "$work/list$n.csv" >>"$work/links-$format$n" || true
    done
    if [ -n "$web" ]; then
      (cd web && node "$page_probe" "../$web/site" "$work/list$n.csv") >>"$work/site$n"
      (cd web && node "$page_probe" "../$web/web/vexlo-calculator.html" "$work/list$n.csv") >>"$work/file$n"
    fi
  done
  for list in "${planned[@]}"; do
    "$probe" "$work/$list.csv" 2>/dev/null >>"$work/plan-window-$list"
    timed "$links" plan "$work/$list.csv" >>"$work/plan-links-$list" || true
  done
done

median() { sort -g -k"$2","$2" "$1" | awk -v c="$2" '{v[NR]=$c} END{print (NR%2) ? v[(NR+1)/2] : (v[NR/2]+v[NR/2+1])/2}'; }
base=$(median "$work/empty" 1)
echo "medians of $runs runs; the program with no list open: $((base / 1024)) MB"
printf '%-9s %-34s %-22s %-22s\n' channels "window: first screen, all, memory" "vexlo-links html" "vexlo-links csv"
for n in "${sizes[@]}"; do
  printf '%-9s %-34s %-22s %-22s\n' "$n" \
    "$(median "$work/window$n" 1) ms, $(median "$work/window$n" 2) ms, +$((($(median "$work/window$n" 3) - base) / 1024)) MB" \
    "$(median "$work/links-html$n" 1) s, $(($(median "$work/links-html$n" 2) / 1024)) MB" \
    "$(median "$work/links-csv$n" 1) s, $(($(median "$work/links-csv$n" 2) / 1024)) MB"
done
if [ -n "$web" ]; then
  echo "the page in Chromium: first cards, whole sheet, longest task"
  printf '%-9s %-34s %-34s\n' channels "site (worker)" "file (page's thread)"
  for n in "${sizes[@]}"; do
    printf '%-9s %-34s %-34s\n' "$n" \
      "$(median "$work/site$n" 1) ms, $(median "$work/site$n" 2) ms, $(median "$work/site$n" 3) ms" \
      "$(median "$work/file$n" 1) ms, $(median "$work/file$n" 2) ms, $(median "$work/file$n" 3) ms"
  done
fi
echo "the list's plan: in the window (from opening: plan, longest wait of its thread, memory), vexlo-links plan"
for list in "${planned[@]}"; do
  printf '%-11s %-40s %-22s\n' "$list" \
    "$(median "$work/plan-window-$list" 4) ms, $(median "$work/plan-window-$list" 5) ms, +$((($(median "$work/plan-window-$list" 3) - base) / 1024)) MB" \
    "$(median "$work/plan-links-$list" 1) s, $(($(median "$work/plan-links-$list" 2) / 1024)) MB"
done
