#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The real calculator with a channel list named on its command line, under
# Xvfb: the classic window keeps its title, size and every pixel of the form
# alone; the window beside it and the list's sheet window open; a refused
# Calculate TX changes the explanation beside the form. Screenshots are kept.
# usage: real_window_extras.sh PROGRAM FORM_ALONE LIST SCREENSHOT_DIR
program=$1
alone=$2
list=$3
shots=$4
source "$(dirname "$0")/xvfb.sh"
mkdir -p "$shots"
start_xvfb 2560x1600x24

# find_window TITLE: the id of the window with exactly that title.
find_window() {
  local id=
  # Generous, for a build run under emulation.
  for _ in $(seq 300); do
    id=$(xdotool search --name "^$1\$" 2>/dev/null | head -n1) && [ -n "$id" ] && break
    sleep 0.1
  done
  [ -n "$id" ] || fail "no window titled '$1'"
  echo "$id"
}

start_program "$alone"
screenshot_showing "$work/alone.png" 653 204 "srgb(0,0,128)"
stop_program

start_program "$program" "$list"
expect_title_and_size 837x418 861 591
screenshot_showing "$shots/form-beside.png" 653 204 "srgb(0,0,128)"
difference=$(compare -metric AE "$work/alone.png" "$shots/form-beside.png" null: 2>&1) || true
echo "pixels that differ from the form alone: $difference"
[ "$difference" = "0" ] || fail "the form's window is not the form alone"

companion=$(find_window 'Vexlo by Ondrel — explanation and board')
sheet=$(find_window "Link sheet — $(basename "$list")")
import -window "$companion" "$shots/companion.png"
import -window "$sheet" "$shots/sheet.png"
read -r width height < <(xwininfo -id "$sheet" | awk '/Width:/{w=$2} /Height:/{h=$2} END{print w, h}')
echo "sheet window: ${width}x${height}"
(( width >= 400 && height >= 300 )) || fail "the sheet window is too small to read"

# 147.352 MHz is refused; the explanation beside the form changes with it.
xdotool mousemove --window "$window" 116 50 click --repeat 3 1
xdotool type --window "$window" --delay 20 '147.352'
xdotool mousemove --window "$window" 453 275 click 1
for _ in $(seq 50); do
  sleep 0.2
  import -window "$companion" "$shots/companion-refused.png"
  difference=$(compare -metric AE "$shots/companion.png" "$shots/companion-refused.png" null: 2>&1) || true
  [ "$difference" = "0" ] || break
done
echo "pixels the refusal changed beside the form: $difference"
[ "$difference" != "0" ] || fail "the explanation did not follow the refusal"
stop_program
echo "screenshots: $shots"
