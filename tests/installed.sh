#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Installs the build into a temporary prefix, validates the desktop entry
# and the AppStream metadata (the build's, with its languages merged in),
# finds the catalogues of the languages shipped and no other, and starts
# the installed program.
# usage: installed.sh BUILD_DIR
build=$1
source "$(dirname "$0")/xvfb.sh"
prefix="$work/prefix"
cmake --install "$build" --prefix "$prefix" >/dev/null

id=org.vexlo.VexloCalculator
for file in bin/VexloCalculator \
            share/applications/$id.desktop \
            share/icons/hicolor/scalable/apps/$id.svg \
            share/icons/hicolor/16x16/apps/$id.png \
            share/icons/hicolor/128x128/apps/$id.png \
            share/metainfo/$id.metainfo.xml; do
  [ -f "$prefix/$file" ] || fail "not installed: $file"
  echo "installed: $file"
done
desktop-file-validate "$prefix/share/applications/$id.desktop"
grep -qx 'Name=Vexlo link calculator' "$prefix/share/applications/$id.desktop" || fail "desktop entry name"
grep -qx 'Categories=Utility;HamRadio;' "$prefix/share/applications/$id.desktop" || fail "desktop categories"
# Offered under "Open with" for the channel lists the Open dialog shows, by
# the type this system's MIME database gives each ending (plain text is too
# common to claim).
if [ -f /usr/share/mime/globs2 ]; then
  offered=$(sed -n 's/^MimeType=//p' "$prefix/share/applications/$id.desktop")
  for ending in csv tsv yaml yml; do
    type=$(awk -F: -v glob="*.$ending" '$3 == glob { print $2; exit }' /usr/share/mime/globs2)
    [[ -n $type && ";$offered" == *";$type;"* ]] || fail "the desktop entry is not offered for .$ending (${type:-no type})"
  done
fi
appstreamcli validate --no-net "$prefix/share/metainfo/$id.metainfo.xml"
cmp "$build/po/$id.desktop" "$prefix/share/applications/$id.desktop" || fail "the installed desktop entry is not the merged one"
cmp "$build/po/$id.metainfo.xml" "$prefix/share/metainfo/$id.metainfo.xml" || fail "the installed metadata is not the merged one"

# One catalogue for each language in po/LINGUAS, as the build compiled it;
# none for another, the tests' pseudo-language qps among them.
shipped=$(bash "$(dirname "$0")/../po/languages.sh")
locale=$prefix/share/vexlo-calculator/locale
found=$( (cd "$locale" 2>/dev/null && find . -type f -printf '%P\n' || true) | LC_ALL=C sort)
want=$(for lang in $shipped; do echo "$lang/LC_MESSAGES/vexlo-calculator.mo"; done)
[ "$found" = "$want" ] || fail "installed catalogues: '${found//$'\n'/ }', not '${want//$'\n'/ }'"
for lang in $shipped; do
  cmp "$build/locale/$lang/LC_MESSAGES/vexlo-calculator.mo" "$locale/$lang/LC_MESSAGES/vexlo-calculator.mo"
done
shipped=${shipped:-none}
echo "installed catalogues: ${shipped//$'\n'/ }"

start_xvfb
start_program "$prefix/bin/VexloCalculator"
expect_form 837x418
icon=$(xprop -id "$window" _NET_WM_ICON)
[[ $icon == *"Icon ("* ]] || fail "the window carries no icon"
class=$(xprop -id "$window" WM_CLASS)
echo "$class"
[[ $class == *'"VexloCalculator"'* ]] || fail "window class"
echo "the installed program runs with its icon"
stop_program

# A list named on the command line opens its sheet through the installed
# sheet module.
printf 'name,tx,rx\nA,145.5,145.5\n' > "$work/club.csv"
start_program "$prefix/bin/VexloCalculator" "$work/club.csv"
for _ in $(seq 50); do
  xdotool search --name '^Link sheet — club.csv$' >/dev/null 2>&1 && break
  sleep 0.1
done
xdotool search --name '^Link sheet — club.csv$' >/dev/null 2>&1 || { cat "$work/app.log"; fail "no sheet window"; }
echo "the installed program opens a channel list's sheet"
stop_program
