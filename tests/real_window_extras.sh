#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The real calculator under Xvfb, as one main window: at start it is the
# only window; the form's region in it is every pixel the form alone; its
# menus answer their keys; the dock closes and comes back with Ctrl+E; a
# channel list named on the command line opens in a sheet window that
# belongs to the main window; a refused Calculate TX changes the dock, and
# so does a new TX text after it;
# where the window was left and the dock's state come back in the next run.
# Screenshots are kept.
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
    id=$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -n1) && [ -n "$id" ] && break
    sleep 0.1
  done
  [ -n "$id" ] || fail "no window titled '$1'"
  echo "$id"
}

# shown_windows: how many windows of the program are on the screen.
shown_windows() {
  xdotool search --onlyvisible --pid "$app" 2>/dev/null | wc -l
}

# window_size: the main window's width and height.
window_size() {
  xwininfo -id "$window" | awk '/Width:/{w=$2} /Height:/{h=$2} END{print w "x" h}'
}

# keys KEY...: typed into the main window as a user would, with the window
# given the keyboard first, as a window manager would.
keys() {
  xdotool windowfocus "$window"
  xdotool key --delay 50 "$@"
}

start_program "$alone"
screenshot_showing "$work/alone.png" 653 204 "srgb(0,0,128)"
stop_program

start_program "$program"
[ "$(shown_windows)" = 1 ] || fail "$(shown_windows) windows at start, not one"
expect_form 837x418
form_showing "$shots/form-in-window.png" 653 204 "srgb(0,0,128)"
difference=$(compare -metric AE "$work/alone.png" "$shots/form-in-window.png" null: 2>&1) || true
echo "pixels that differ from the form alone: $difference"
[ "$difference" = "0" ] || fail "the form's region is not the form alone"
import -window "$window" "$shots/window.png"

# F10 opens the File menu, a window of its own while it is open.
keys F10
for _ in $(seq 50); do [ "$(shown_windows)" = 2 ] && break; sleep 0.1; done
[ "$(shown_windows)" = 2 ] || fail "F10 opened no menu"
keys Escape Escape
# Ctrl+E closes the dock, and the window closes up around the form; Ctrl+E
# brings it back.
wide=$(window_size)
keys ctrl+e
for _ in $(seq 50); do [ "$(window_size)" = 837x${wide#*x} ] && break; sleep 0.1; done
echo "with the dock: $wide, without: $(window_size)"
[ "$(window_size)" = 837x${wide#*x} ] || fail "the dock did not close"
keys ctrl+e
for _ in $(seq 50); do [ "$(window_size)" = "$wide" ] && break; sleep 0.1; done
[ "$(window_size)" = "$wide" ] || fail "the dock did not come back"

# Moved, without its dock, and quit with Ctrl+Q: the next run starts so.
xdotool windowmove "$window" 100 120
keys ctrl+e
sleep 0.5
keys ctrl+q
for _ in $(seq 50); do kill -0 "$app" 2>/dev/null || break; sleep 0.1; done
! kill -0 "$app" 2>/dev/null || fail "Ctrl+Q did not quit"
wait "$app" || fail "the program ended with status $?"

start_program "$program" "$list"
read -r x y size < <(xwininfo -id "$window" |
  awk '/Absolute upper-left X:/{x=$4} /Absolute upper-left Y:/{y=$4} /Width:/{w=$2} /Height:/{h=$2} END{print x, y, w "x" h}')
echo "the second run: $size at $x,$y"
(( x == 100 && y == 120 )) || fail "the window's place was not remembered"
[ "$size" = 837x${wide#*x} ] || fail "the dock's state was not remembered"
keys ctrl+e

# The list's sheet window belongs to the main window.
sheet=$(find_window "Link sheet — $(basename "$list")")
xprop -id "$sheet" WM_TRANSIENT_FOR | grep -q "$(printf '0x%x' "$window")" || fail "the sheet window is not the main window's"
import -window "$sheet" "$shots/sheet.png"
read -r width height < <(xwininfo -id "$sheet" | awk '/Width:/{w=$2} /Height:/{h=$2} END{print w, h}')
echo "sheet window: ${width}x${height}"
(( width >= 400 && height >= 300 )) || fail "the sheet window is too small to read"

# 147.352 MHz is refused; the dock's explanation changes with it. (With no
# window manager the sheet opens at the screen's corner: the main window
# moves out from under it.)
xdotool windowmove --sync "$window" 1000 800
for _ in $(seq 50); do [ "$(window_size)" = "$wide" ] && break; sleep 0.1; done
crop="$((${wide%x*} - 837))x${wide#*x}+837+0"
import -window "$window" -crop "$crop" "$shots/dock.png"
xdotool mousemove --window "$window" 116 $((50 + form_y)) click --repeat 3 1
xdotool type --window "$window" --delay 20 '147.352'
xdotool mousemove --window "$window" 453 $((275 + form_y)) click 1
for _ in $(seq 50); do
  sleep 0.2
  import -window "$window" -crop "$crop" "$shots/dock-refused.png"
  difference=$(compare -metric AE "$shots/dock.png" "$shots/dock-refused.png" null: 2>&1) || true
  [ "$difference" = "0" ] || break
done
echo "pixels the refusal changed in the dock: $difference"
[ "$difference" != "0" ] || fail "the explanation did not follow the refusal"
# A new TX text makes the refusal old; the dock says so as it is typed.
xdotool mousemove --window "$window" 116 $((50 + form_y)) click --repeat 3 1
xdotool type --window "$window" --delay 20 '147.35'
for _ in $(seq 50); do
  sleep 0.2
  import -window "$window" -crop "$crop" "$shots/dock-old.png"
  difference=$(compare -metric AE "$shots/dock-refused.png" "$shots/dock-old.png" null: 2>&1) || true
  [ "$difference" = "0" ] || break
done
[ "$difference" != "0" ] || fail "the dock did not say the entries changed"
stop_program
echo "screenshots: $shots"
