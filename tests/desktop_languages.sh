#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The desktop entry and the AppStream metadata as the build merged them
# from their templates (app/desktop/*.in) and the catalogues: valid, each
# shipped language's Name, GenericName, Comment and Keywords, name,
# summary, every paragraph of the description and the screenshot's caption
# there, and nothing else changed. The same for the files merged with the
# pseudo-language alone (pseudo/), which shows a language merged in before
# any is shipped.
#   tests/desktop_languages.sh SOURCE_DIR BUILD_PO_DIR
set -euo pipefail
src=$1
built=$2
id=org.vexlo.VexloCalculator
failures=0
fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}

languages() {
  bash "$src/po/languages.sh" "$1"
}

# check DIR LINGUAS: the two files in DIR, merged from LINGUAS's languages.
check() {
  local report dir=$1 desktop=$1/$id.desktop metainfo=$1/$id.metainfo.xml want found lang key paragraphs
  echo "== $dir"
  # desktop-file-validate fails on an error only; a warning fails here
  # too, and its hints (other categories to consider) are let pass.
  report=$(desktop-file-validate "$desktop") || fail "$desktop is not valid"
  if grep -v ': hint: ' <<<"$report"; then fail "$desktop: desktop-file-validate warns"; fi
  # appstreamcli fails on an error, and from Debian 13's on a warning too;
  # here an error or a warning fails, but for the homepage the program has
  # none of, which only the newer one asks for.
  report=$(appstreamcli validate --no-net "$metainfo" 2>&1) || true
  if grep -E '^(E|W): ' <<<"$report" | grep -v 'url-homepage-missing'; then fail "$metainfo is not valid"; fi

  # The merge only adds the languages' lines: without them, the template.
  grep -v '^[A-Za-z]*\[[^]]*\]=' "$desktop" | cmp -s - "$src/app/desktop/$id.desktop.in" ||
    fail "$desktop differs from its template in more than its languages' lines"
  grep -v ' xml:lang="' "$metainfo" | cmp -s - "$src/app/desktop/$id.metainfo.xml.in" ||
    fail "$metainfo differs from its template in more than its languages' lines"

  # Exactly the languages shipped, no fewer (a catalogue merged in part
  # or not at all) and no more.
  want=$(languages "$2")
  found=$(sed -n 's/^Name\[\([^]]*\)\]=.*/\1/p' "$desktop" | LC_ALL=C sort)
  [ "$found" = "$want" ] || fail "$desktop has Name in '${found//$'\n'/ }', not in '${want//$'\n'/ }'"
  found=$(sed -n 's/.*<name xml:lang="\([^"]*\)">.*/\1/p' "$metainfo" | LC_ALL=C sort)
  [ "$found" = "$want" ] || fail "$metainfo has a name in '${found//$'\n'/ }', not in '${want//$'\n'/ }'"

  paragraphs=$(grep -c '^ *<p>$' "$metainfo")
  for lang in $want; do
    for key in Name GenericName Comment Keywords; do
      grep -q "^$key\[$lang\]=." "$desktop" || fail "$desktop: no ${key}[$lang]"
    done
    # The search words are a list, each ended by a semicolon.
    grep -q "^Keywords\[$lang\]=.*[^;];$" "$desktop" || fail "$desktop: Keywords[$lang] does not end in one semicolon"
    for element in summary caption developer_name; do
      grep -q "<$element xml:lang=\"$lang\">" "$metainfo" || fail "$metainfo: no $element in $lang"
    done
    [ "$(grep -c "<p xml:lang=\"$lang\">" "$metainfo")" -eq "$paragraphs" ] ||
      fail "$metainfo: not every one of the $paragraphs paragraphs in $lang"
  done
}

check "$built" "$src/po/LINGUAS"
# With no language shipped, the installed files are the templates.
if [ -z "$(languages "$src/po/LINGUAS")" ]; then
  cmp "$built/$id.desktop" "$src/app/desktop/$id.desktop.in" || fail "the desktop entry is not its template"
  cmp "$built/$id.metainfo.xml" "$src/app/desktop/$id.metainfo.xml.in" || fail "the metadata is not its template"
fi

check "$built/pseudo" "$built/pseudo/LINGUAS"
# The pseudo-language's words, each the English in the marks, as the
# templates say them.
desktop=$built/pseudo/$id.desktop
metainfo=$built/pseudo/$id.metainfo.xml
for line in 'Name[qps]=⟪Vexlo link calculator⟫' \
            'Comment[qps]=⟪Find which divider links to set for a channel on a Vexlo radio⟫' \
            'Keywords[qps]=⟪radio;divider;link;jumper;frequency;channel;synthesizer⟫;'; do
  grep -qxF "$line" "$desktop" || fail "$desktop: no line $line"
done
for line in '<name xml:lang="qps">⟪Vexlo link calculator⟫</name>' \
            '<summary xml:lang="qps">⟪Find the divider links for a channel on a Vexlo radio⟫</summary>'; do
  grep -qF "  $line" "$metainfo" || fail "$metainfo: no $line"
done
grep -q '<p xml:lang="qps">⟪Open a club.s channel list, .* or text\.⟫</p>' "$metainfo" ||
  fail "$metainfo: the description's last paragraph is not in qps"

[ "$failures" -eq 0 ] || { echo "$failures failures"; exit 1; }
echo "the desktop entry and the metadata carry every language merged in"
