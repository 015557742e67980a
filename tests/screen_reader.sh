#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# What a screen reader hears of the real calculator under Xvfb, read from
# the accessibility bus by screen_reader/heard.py: a refusal's reason and
# figures, where the keyboard lands after a nearest button, a board reading,
# an answer's "Worked out for" line and its notes once the entries or ticks
# change, a sheet window's actions while the IF is no number, a list's plan
# and its "Use this setting", the heading's count and note once, the sides
# a plan still refuses, a file named like markup read as written, and
# the first and last cards of a list of 100,000 channels. Run in a session
# bus of its own (dbus-run-session), as a desktop would give.
# usage: screen_reader.sh PROGRAM LIST
source "$(dirname "$0")/session_bus.sh"
program=$1
list=$2
source "$(dirname "$0")/xvfb.sh"
start_xvfb 1600x1000x24

for scenario in refusal focus board old-answer; do
  echo "== $scenario"
  start_program "$program"
  xdotool windowfocus "$window"
  $heard "$scenario" || fail "$scenario"
  stop_program
done
echo "== sheet-disabled"
start_program "$program" "$list"
xdotool windowfocus "$window"
$heard sheet-disabled "$(basename "$list")" || fail "sheet-disabled"
stop_program

echo "== plan"
# A name in Windows-1252, R\xe9p: the list is no UTF-8.
printf 'name,tx,rx\nR\xe9p,145.6125,145.6125\nSimplex,145.5625,145.5625\n' >"$work/twelve.csv"
start_program "$program" "$work/twelve.csv"
$heard plan twelve.csv || fail "plan"
stop_program
echo "== plan-refused"
printf 'name,tx,rx\nG,145.50625,145.50625\n' >"$work/grid.csv"
start_program "$program" "$work/grid.csv"
$heard plan-refused grid.csv || fail "plan-refused"
stop_program

echo "== markup-name"
# A file that is no list, named as a file manager lets anyone name one.
name='<b>BOLD<font color=red size=7>BIG.csv'
printf 'not,a,list\n' >"$work/$name"
start_program "$program" "$work/$name"
$heard markup-name "$name" || fail "markup-name"
stop_program

echo "== long-list"
# 100,000 channels; a sanitized build, which takes minutes to make every
# card of so many ready for the bus, is given a shorter list.
channels=${VEXLO_LONG_LIST:-100000}
awk -v n="$channels" 'BEGIN { print "name,tx,rx"; for (i = 0; i < n; i++) printf "Ch%d,145.%03d,145.%03d\n", i, i % 200 * 5, i % 200 * 5 }' \
  >"$work/long.csv"
start_program "$program" "$work/long.csv"
$heard long-list long.csv "$channels" || fail "long-list"
stop_program
