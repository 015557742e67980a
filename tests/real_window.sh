#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Starts the real calculator in a real X window under Xvfb, checks its title,
# the form's size inside it and the window's place, and keeps screenshots of
# the form: at start, after a crystal change, and at twice the size.
# usage: real_window.sh PROGRAM SCREENSHOT_DIR
program=$1
shots=$2
source "$(dirname "$0")/xvfb.sh"
mkdir -p "$shots"
start_xvfb 2560x1600x24

start_program "$program"
read -r width height < <(xwininfo -id "$window" | awk '/Width:/{w=$2} /Height:/{h=$2} END{print w, h}')
# Centred on the 2560x1600 screen at the first start.
expect_form 837x418 $(((2560 - width) / 2)) $(((1600 - height) / 2))
# A pixel inside the advisory panel's bevel.
form_showing "$shots/window.png" 653 204 "srgb(0,0,128)"

# Choose the 7.68 MHz crystal, which does not support the 5 kHz spacing.
xdotool mousemove --window "$window" 544 $((176 + form_y)) click 1
form_showing "$shots/window-unsupported.png" 653 204 "srgb(255,0,0)"
stop_program

# On a high-resolution screen everything doubles.
rm -rf "$XDG_CONFIG_HOME"
QT_SCALE_FACTOR=2 start_program "$program"
expect_form 1674x836
form_showing "$shots/window@2x.png" 1306 408 "srgb(0,0,128)"
stop_program
