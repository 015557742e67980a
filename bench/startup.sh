#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Times start-up to the first painted frame of VexloCalculator, and its peak
# resident memory, against three yardsticks: the classic form alone, with
# nothing beside it (form_alone, from the tests); the same window built from
# stock Qt widgets with no logic (stock_window); and an empty Qt window of
# the same size (empty_window). The three take turns, on a private Xvfb display and,
# as on any desktop, with a session bus: without one Qt would start a bus
# helper at every start and add its noise to every program alike.
# In the same rounds the installed calculator starts in English and in
# LANGUAGE (German unless told), each under its own locale as a user of it
# has: the cost of the catalogue and of Qt's own translations. A language
# the build has no catalogue for yet is measured with a stand-in of the
# same size: the pseudo-language's sentences under that language's name.
# usage: bench/startup.sh [BUILD_DIR] [RUNS] [LANGUAGE]
if [ -z "${DBUS_SESSION_BUS_ADDRESS:-}" ] && command -v dbus-run-session >/dev/null; then
  exec dbus-run-session -- "$0" "$@"
fi
build=${1:-build}
runs=${2:-15}
calculator=$build/app/VexloCalculator
stock=$build/bench/stock_window
empty=$build/bench/empty_window
alone=$build/tests/form_alone
probe=$build/bench/startup_probe
language=${3:-de}

source "$(dirname "$0")/../tests/xvfb.sh"

# The installed tree, where the program finds its catalogues as a user's
# does, with one for the language measured.
prefix=$work/prefix
cmake --install "$build" --prefix "$prefix" >/dev/null
installed=$prefix/bin/VexloCalculator
catalogue=$prefix/share/vexlo-calculator/locale/$language/LC_MESSAGES/vexlo-calculator.mo
if [ -f "$catalogue" ]; then
  echo "the $language catalogue: the build's own"
else
  mkdir -p "$(dirname "$catalogue")"
  msgunfmt --no-wrap "$build/locale/qps/LC_MESSAGES/vexlo-calculator.mo" |
    sed "s/^\"Language: qps\\\\n\"$/\"Language: $language\\\\n\"/" | msgfmt -o "$catalogue" -
  echo "the $language catalogue: none in the build yet; the pseudo-language's, named $language"
fi
# locale_of LANGUAGE: the system's UTF-8 locale for it, in the country
# that speaks it most (the table for those whose code is not the
# language's), else in the first; C.UTF-8 if the system has none.
declare -A home=([en]=US [cs]=CZ [da]=DK [sv]=SE [nb]=NO)
locale_of() {
  local country=${home[$1]:-${1^^}} found
  found=$(locale -a | grep -ix -m1 "$1_$country\.utf-\?8" || locale -a | grep -ix -m1 "$1_[a-z]*\.utf-\?8" || true)
  echo "${found:-C.UTF-8}"
}
english_locale=$(locale_of en)
language_locale=$(locale_of "$language")
# as_user LOCALE LANGUAGES COMMAND...: with that locale and language list
# alone, whatever the caller's LC_ variables say.
as_user() {
  local locale=$1 languages=$2
  shift 2
  env -u LC_ALL -u LC_MESSAGES -u LC_NUMERIC -u LC_CTYPE -u LC_TIME -u LC_COLLATE -u LC_MONETARY -u LC_PAPER \
    LANG="$locale" LANGUAGE="$languages" "$@"
}
# A black root window lets the probe tell a painted frame from none.
start_xvfb 1280x1024x24 -br

# One untimed start of each warms the file cache and the font cache.
for program in "$calculator" "$alone" "$stock" "$empty"; do
  "$probe" "$program" >/dev/null 2>&1
done
as_user "$english_locale" "" "$probe" "$installed" >/dev/null 2>&1
as_user "$language_locale" "$language" "$probe" "$installed" >/dev/null 2>&1
for _ in $(seq "$runs"); do
  "$probe" "$calculator" >>"$work/calculator" 2>/dev/null
  "$probe" "$alone" >>"$work/form_alone" 2>/dev/null
  "$probe" "$stock" >>"$work/stock_window" 2>/dev/null
  "$probe" "$empty" >>"$work/empty_window" 2>/dev/null
  as_user "$english_locale" "" "$probe" "$installed" >>"$work/english" 2>/dev/null
  as_user "$language_locale" "$language" "$probe" "$installed" >>"$work/language" 2>/dev/null
done

# middle [spread]: the median of the numbers on standard input, one a line;
# with spread, to three places and with the middle half of them beside it.
middle() {
  sort -g | awk -v spread="${1:-}" '{v[NR]=$1} END{m = (NR%2) ? v[(NR+1)/2] : (v[NR/2]+v[NR/2+1])/2
    if (spread) printf "%.3f (middle half %.3f-%.3f)", m, v[int(NR/4)+1], v[int(3*NR/4)]; else print m}'
}
# median FILE COLUMN
median() {
  cut -d' ' -f"$2" "$1" | middle
}
range() {
  sort -g -k"$2","$2" "$1" | awk -v c="$2" 'NR==1{lo=$c} {hi=$c} END{print lo "-" hi}'
}
# The calculator's figure over the other's, round by round: the programs
# take turns, so each round's two starts saw the same machine, and a
# machine that speeds up or slows down over the run moves both alike. The
# median of those ratios, with the middle half of them beside it.
# ratios FILE COLUMN [OVER]: over the calculator's, or OVER's, figures.
ratios() {
  paste -d' ' "${3:-$work/calculator}" "$1" | awk -v c="$2" '{n = NF / 2; print $c / $(n + c)}' | middle spread
}
# compare WHAT FILE COLUMN
compare() {
  printf '%-16s calculator %s (%s), %s %s (%s), ratio %s\n' "$1" \
    "$(median "$work/calculator" "$3")" "$(range "$work/calculator" "$3")" "$(basename "$2")" \
    "$(median "$2" "$3")" "$(range "$2" "$3")" "$(ratios "$2" "$3")"
}
echo "medians over $runs runs each, (min-max), and the median of the rounds' ratios:"
echo "against the form alone, before anything stands beside it (target: 1.05 for both):"
compare "start-up ms" "$work/form_alone" 1
compare "peak RSS KiB" "$work/form_alone" 2
echo "against the same window from stock widgets (targets: 1.05 and 1.02):"
compare "start-up ms" "$work/stock_window" 1
compare "peak RSS KiB" "$work/stock_window" 2
echo "against an empty window:"
compare "start-up ms" "$work/empty_window" 1
compare "peak RSS KiB" "$work/empty_window" 2
# compare_language WHAT COLUMN: the installed calculator in the language
# over the same in English.
compare_language() {
  printf '%-16s %s %s (%s), English %s (%s), ratio %s\n' "$1" "$language" \
    "$(median "$work/language" "$2")" "$(range "$work/language" "$2")" \
    "$(median "$work/english" "$2")" "$(range "$work/english" "$2")" "$(ratios "$work/english" "$2" "$work/language")"
}
echo "installed, in $language ($language_locale) against English ($english_locale) (target: 1.02 for start-up):"
compare_language "start-up ms" 1
compare_language "peak RSS KiB" 2
