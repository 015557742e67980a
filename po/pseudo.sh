#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# A pseudo-language for the tests, "qps": every sentence of the template
# said as itself in ⟪ ⟫, placeholders kept. A text shown in it with a word
# outside the marks is a word that never went through the catalogue.
#   po/pseudo.sh TEMPLATE CATALOGUE.mo
set -euo pipefail
template=$1
out=$2
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
msgen --no-wrap "$template" -o "$tmp/en.po"
msgfilter --keep-header --no-wrap -i "$tmp/en.po" -o "$tmp/qps.po" sed -e 's/^/⟪/' -e 's/$/⟫/'
sed -i -e 's/^"Language: .*"$/"Language: qps\\n"/' -e 's/charset=CHARSET/charset=UTF-8/' "$tmp/qps.po"
mkdir -p "$(dirname "$out")"
msgfmt -o "$out" "$tmp/qps.po"
