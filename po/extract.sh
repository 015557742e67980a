#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Every sentence the program adds around the classic form, taken from the
# sources into one template: the C++ of every room but the form's own (the
# form and its number messages stay in the program's own English words),
# the page's scripts, the desktop entry and the AppStream metadata.
#   po/extract.sh SOURCE_DIR TEMPLATE
set -euo pipefail
src=$1
out=$2
cd "$src"
mapfile -t cpp < <(find arithmetic lists reports sheets sheetwindows shell app cli web platform/language \
  \( -name '*.cpp' -o -name '*.h' \) -not -path '*/node_modules/*' | LC_ALL=C sort)
mapfile -t js < <(find web/page -name '*.js' | LC_ALL=C sort)
common=(--from-code=UTF-8 --add-comments=TRANSLATORS: --sort-by-file --no-wrap
  --package-name=vexlo-calculator --msgid-bugs-address=vexlo@example.org)
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
xgettext "${common[@]}" --language=C++ --qt -k -kTr:1 -kTrC:1c,2 -kTrN:1,2 -kQTr:1 -kQTrC:1c,2 -kQTrN:1,2 \
  --flag=Tr:1:qt-format --flag=TrC:2:qt-format --flag=TrN:1:qt-plural-format --flag=TrN:2:qt-plural-format \
  --flag=QTr:1:qt-format --flag=QTrC:2:qt-format --flag=QTrN:1:qt-plural-format --flag=QTrN:2:qt-plural-format \
  -o "$tmp/cpp.pot" "${cpp[@]}"
xgettext "${common[@]}" --language=JavaScript -k -ktr:1 -ktrc:1c,2 -ktrn:1,2 -o "$tmp/js.pot" "${js[@]}"
xgettext "${common[@]}" --language=Desktop -k -kName -kGenericName -kComment -kKeywords \
  -o "$tmp/desktop.pot" app/desktop/org.vexlo.VexloCalculator.desktop
xgettext "${common[@]}" --its=/usr/share/gettext/its/metainfo.its \
  -o "$tmp/metainfo.pot" app/desktop/org.vexlo.VexloCalculator.metainfo.xml
# A part with no sentence yet writes no file.
parts=()
for part in cpp js desktop metainfo; do
  [ -f "$tmp/$part.pot" ] && parts+=("$tmp/$part.pot")
done
# No creation date, so that the template of the same sources is the same.
msgcat --use-first --no-wrap --sort-by-file "${parts[@]}" | sed -e "/^\"POT-Creation-Date:/d" -e "s/charset=CHARSET/charset=UTF-8/" > "$out"
