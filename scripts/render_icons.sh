#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Renders the scalable icon to the PNG sizes the window carries (X11 window
# managers take 16, 32, 64 and 128 pixels), so that the program never needs
# an SVG renderer of its own. Run it after changing the SVG and commit the
# PNGs beside it.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh librsvg2-bin
id=org.vexlo.VexloCalculator
for size in 16 32 64 128; do
  rsvg-convert -w "$size" -h "$size" "app/desktop/$id.svg" -o "app/desktop/icons/${size}x${size}/$id.png"
done
