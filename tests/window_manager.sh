#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The real calculator under a real window manager (openbox) on a 1366x768
# screen, as on a common laptop: every window, the main window with its
# dock and a list's sheet window, lies on the screen; and a frequency typed
# straight after start lands in the TX box. The TX box is read from the
# accessibility bus.
# usage: window_manager.sh PROGRAM LIST
source "$(dirname "$0")/session_bus.sh"
program=$1
list=$2
source "$(dirname "$0")/xvfb.sh"
start_xvfb 1366x768x24
openbox --sm-disable >"$work/openbox.log" 2>&1 &
pids+=($!)
for _ in $(seq 100); do xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break; sleep 0.1; done

# on_screen ID: the window with its frame lies on the 1366x768 screen.
on_screen() {
  local x y w h left right top bottom
  read -r x y w h < <(xwininfo -id "$1" |
    awk '/Absolute upper-left X:/{x=$4} /Absolute upper-left Y:/{y=$4} /Width:/{w=$2} /Height:/{h=$2} END{print x, y, w, h}')
  read -r left right top bottom < <(xprop -id "$1" _NET_FRAME_EXTENTS | sed 's/.*= //; s/,//g')
  echo "$(xdotool getwindowname "$1"): ${w}x${h} at $x,$y, frame $left $right $top $bottom"
  (( x - left >= 0 && y - top >= 0 && x + w + right <= 1366 && y + h + bottom <= 768 )) ||
    fail "$(xdotool getwindowname "$1") does not lie on the screen"
}

# Typed as soon as the window is there, with no click first.
start_program "$program"
xdotool type --delay 20 145
$heard tx-box 147.350145 || fail "the typed frequency did not land in the TX box"
on_screen "$window"
stop_program

start_program "$program" "$list"
sheet=
for _ in $(seq 100); do
  sheet=$(xdotool search --onlyvisible --name "^Link sheet — $(basename "$list")\$" | head -n1) && [ -n "$sheet" ] && break
  sleep 0.1
done
[ -n "$sheet" ] || fail "no sheet window"
sleep 0.5
on_screen "$window"
on_screen "$sheet"
stop_program
