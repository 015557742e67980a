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
# One template, each part joined (-j) to what the parts before it took: a
# sentence said in two places (the program's name, in the desktop entry and
# in the metadata) is one entry, with both places beside it for the
# translator. The desktop entry's and the metadata's templates are the
# files the build merges every language into (po/CMakeLists.txt).
pot=$tmp/all.pot
xgettext "${common[@]}" --language=C++ --qt -k -kTr:1 -kTrC:1c,2 -kTrN:1,2 -kQTr:1 -kQTrC:1c,2 -kQTrN:1,2 \
  --flag=Tr:1:qt-format --flag=TrC:2:qt-format --flag=TrN:1:qt-plural-format --flag=TrN:2:qt-plural-format \
  --flag=QTr:1:qt-format --flag=QTrC:2:qt-format --flag=QTrN:1:qt-plural-format --flag=QTrN:2:qt-plural-format \
  --force-po -o "$pot" "${cpp[@]}"
xgettext "${common[@]}" -j --language=JavaScript -k -ktr:1 -ktrc:1c,2 -ktrn:1,2 -o "$pot" "${js[@]}"
# Name, GenericName, Comment and Keywords (one entry: the search words,
# each ended by a semicolon).
xgettext "${common[@]}" -j --language=Desktop -k -kName -kGenericName -kComment -kKeywords \
  -o "$pot" app/desktop/org.vexlo.VexloCalculator.desktop.in
# AppStream's own rules (the appstream package's): the name, the summary,
# each paragraph of the description, the screenshot's caption and the
# developer's name.
xgettext "${common[@]}" -j --its=/usr/share/gettext/its/metainfo.its \
  -o "$pot" app/desktop/org.vexlo.VexloCalculator.metainfo.xml.in
# No creation date, so that the template of the same sources is the same.
sed -e "/^\"POT-Creation-Date:/d" -e "s/charset=CHARSET/charset=UTF-8/" "$pot" > "$out"
