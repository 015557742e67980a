#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# A pseudo-language for the tests, "qps": every sentence of the template
# said as itself in ⟪ ⟫, placeholders kept. A text shown in it with a word
# outside the marks is a word that never went through the catalogue.
# With QPS.po, the sentences are kept there too, with a LINGUAS beside it
# naming qps alone: the folder the tests merge the desktop entry and the
# metadata from, as the build does from po/.
#   po/pseudo.sh TEMPLATE CATALOGUE.mo [QPS.po]
set -euo pipefail
template=$1
out=$2
keep=${3:-}
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
msgen --no-wrap "$template" -o "$tmp/en.po"
# A list's closing semicolon (the desktop entry's search words) stays
# outside the marks, so that the list is still a list.
msgfilter --keep-header --no-wrap -i "$tmp/en.po" -o "$tmp/qps.po" sed -e 's/^/⟪/' -e '/;$/!s/$/⟫/' -e 's/;$/⟫;/'
sed -i -e 's/^"Language: .*"$/"Language: qps\\n"/' -e 's/charset=CHARSET/charset=UTF-8/' "$tmp/qps.po"
mkdir -p "$(dirname "$out")"
msgfmt -o "$out" "$tmp/qps.po"
if [ -n "$keep" ]; then
  mkdir -p "$(dirname "$keep")"
  cp "$tmp/qps.po" "$keep"
  echo qps > "$(dirname "$keep")/LINGUAS"
fi
