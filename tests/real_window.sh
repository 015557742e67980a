#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Starts the real calculator in a real X window under Xvfb, checks its title
# and client size, and keeps screenshots: at start, after a crystal change,
# and at twice the size.
# usage: real_window.sh PROGRAM SCREENSHOT_DIR
program=$1
shots=$2
source "$(dirname "$0")/xvfb.sh"
mkdir -p "$shots"
start_xvfb 2560x1600x24

start_program "$program"
# Centred on the 2560x1600 screen: (2560 - 837) / 2, (1600 - 418) / 2.
expect_title_and_size 837x418 861 591
# A pixel inside the advisory panel's bevel.
screenshot_showing "$shots/window.png" 653 204 "srgb(0,0,128)"

# Choose the 7.68 MHz crystal, which does not support the 5 kHz spacing.
xdotool mousemove --window "$window" 544 176 click 1
screenshot_showing "$shots/window-unsupported.png" 653 204 "srgb(255,0,0)"
stop_program

# On a high-resolution screen everything doubles.
QT_SCALE_FACTOR=2 start_program "$program"
expect_title_and_size 1674x836
screenshot_showing "$shots/window@2x.png" 1306 408 "srgb(0,0,128)"
stop_program
