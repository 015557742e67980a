#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Starts the real calculator in a real X window under Xvfb, checks its title
# and client size, and keeps a screenshot of it.
set -euo pipefail
program=$1
shots=$2
mkdir -p "$shots"

work=$(mktemp -d)
cleanup() {
  [ -n "${app:-}" ] && kill "$app" 2>/dev/null || true
  [ -n "${xvfb:-}" ] && kill "$xvfb" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

# Xvfb picks a free display and tells us which.
exec {fd}>"$work/display"
Xvfb -displayfd "$fd" -screen 0 1280x1024x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
xvfb=$!
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
export DISPLAY=":$(head -n1 "$work/display")"
unset QT_QPA_PLATFORM WAYLAND_DISPLAY

"$program" >"$work/app.log" 2>&1 &
app=$!

window=
for _ in $(seq 100); do
  window=$(xdotool search --name '^Vexlo by Ondrel$' 2>/dev/null | head -n1) && [ -n "$window" ] && break
  kill -0 "$app" 2>/dev/null || { cat "$work/app.log"; echo "the program ended early"; exit 1; }
  sleep 0.1
done
[ -n "$window" ] || { echo "no window titled 'Vexlo by Ondrel' appeared"; exit 1; }

title=$(xdotool getwindowname "$window")
read -r width height < <(xwininfo -id "$window" | awk '/Width:/{w=$2} /Height:/{h=$2} END{print w, h}')
echo "title: $title, client area: ${width}x${height}"
[ "$title" = "Vexlo by Ondrel" ] || { echo "wrong title"; exit 1; }
[ "$width" = 837 ] && [ "$height" = 418 ] || { echo "wrong size"; exit 1; }

# The advisory panel sits at 649,200 in the window; a pixel inside its bevel.
panel_colour() {
  convert "$1" -format '%[pixel:p{653,204}]' info:
}
expect_colour() {
  local shot=$1 expected=$2 colour
  colour=$(panel_colour "$shot")
  echo "advisory in $(basename "$shot"): $colour"
  [ "$colour" = "$expected" ] || { echo "expected $expected"; exit 1; }
}

sleep 0.5 # let the first frame be painted
import -window "$window" "$shots/window.png"
echo "screenshot: $shots/window.png"
expect_colour "$shots/window.png" "srgb(0,0,128)"

# Choose the 7.68 MHz crystal, which does not support the 5 kHz spacing.
xdotool mousemove --window "$window" 544 176 click 1
sleep 0.5
import -window "$window" "$shots/window-unsupported.png"
echo "screenshot: $shots/window-unsupported.png"
expect_colour "$shots/window-unsupported.png" "srgb(255,0,0)"

kill "$app"
wait "$app" 2>/dev/null || true
app=
