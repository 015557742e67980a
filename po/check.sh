#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# A language ships only whole: every sentence of the template translated,
# none fuzzy, none left over from sentences the program no longer says, and
# msgfmt's checks of the placeholders and the menus' & marks passed.
#   po/check.sh TEMPLATE LANGUAGE.po...
set -euo pipefail
template=$1
shift
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
# The plural forms each language's catalogue must declare: the same rules
# as platform/language's table, which the page chooses forms by.
declare -A plural_forms=(
  [fr]='nplurals=2; plural=(n > 1);'
  [pl]='nplurals=3; plural=(n==1 ? 0 : n%10>=2 && n%10<=4 && (n%100<10 || n%100>=20) ? 1 : 2);'
  [cs]='nplurals=3; plural=(n==1) ? 0 : (n>=2 && n<=4) ? 1 : 2;'
)
failed=0
for po in "$@"; do
  lang=$(basename "$po" .po)
  expected=${plural_forms[$lang]:-'nplurals=2; plural=(n != 1);'}
  if ! grep -qF "\"Plural-Forms: $expected\\n\"" "$po"; then
    echo "$po: its header must say \"Plural-Forms: $expected\""
    failed=1
  fi
  msgmerge --quiet --no-fuzzy-matching --no-wrap -o "$tmp/$lang.po" "$po" "$template"
  for kind in untranslated only-fuzzy only-obsolete; do
    left=$(msgattrib --$kind --no-wrap "$tmp/$lang.po" | grep -cE '^(#~ )?msgid ' || true)
    # msgattrib keeps the header entry with what it lists.
    if [ "$left" -gt 1 ]; then
      echo "$po: $((left - 1)) ${kind#only-} sentence(s):"
      msgattrib --$kind --no-wrap "$tmp/$lang.po" | grep -E '^(#~ )?msgid ' | sed 1d | head -5
      failed=1
    fi
  done
  # A sentence the template no longer has shows as obsolete in the merge;
  # one already marked obsolete in the file counts too.
  if grep -q '^#~' "$po"; then
    echo "$po: holds obsolete sentences (#~); remove them"
    failed=1
  fi
  if ! grep -q "^\"Language: $lang\\\\n\"" "$po"; then
    echo "$po: its header does not say \"Language: $lang\""
    failed=1
  fi
  if ! msgfmt --check --check-accelerators='&' -o /dev/null "$po"; then
    echo "$po: msgfmt's checks failed"
    failed=1
  fi
done
exit "$failed"
