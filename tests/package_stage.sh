#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The Debian package as a user meets it: built with dpkg-buildpackage, clean
# under lintian, installed with apt (which resolves its dependencies), started from
# /usr/bin, its manual pages found, reinstalled over itself, and purged
# without a trace. Whatever the stage installs it removes again, and the
# package too, even when a step fails.
#   tests/package_stage.sh [ARCH[=DEB]...]
#       this machine's architecture, or each named one in turn (arm64 and
#       armhf run under qemu-user); a package already built for ARCH is
#       given as ARCH=DEB, and is checked with the source package beside it
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/packages.sh
source scripts/lintian.sh
source tests/xvfb.sh

package=vexlo-calculator
# shellcheck disable=SC1091
debian_release=$(. /etc/os-release && echo "$VERSION_ID")
as_root=()
[ "$(id -u)" -eq 0 ] || as_root=(sudo)
apt_get() {
  "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get -y -q "$@"
}
installed_packages() {
  dpkg-query -W -f='${binary:Package} ${db:Status-Status}\n' | awk '$2 == "installed" {print $1}' | sort
}

installed_before=$(installed_packages)
if grep -qE "^$package(:|$)" <<<"$installed_before"; then
  fail "$package is installed already; this stage would remove it"
fi
lintian_pid=
stage_cleanup() {
  local added
  [ -z "$lintian_pid" ] || kill "$lintian_pid" 2>/dev/null || true
  "${as_root[@]}" dpkg --purge "$package" >/dev/null 2>&1 || true
  added=$(comm -13 <(echo "$installed_before") <(installed_packages))
  if [ -n "$added" ]; then
    echo "removing what the stage installed: $(echo $added)"
    # shellcheck disable=SC2086
    apt_get purge $added >/dev/null || true
  fi
}
trap 'stage_cleanup; cleanup' EXIT

scripts/setup.sh "${package_test_packages[@]}"
start_xvfb

# started_and_answering: the installed programs run from /usr/bin, and a
# channel list opens its sheet through the packaged sheet module.
started_and_answering() {
  start_program /usr/bin/VexloCalculator
  expect_form 837x418
  stop_program
  printf 'name,tx,rx\nA,145.5,145.5\n' > "$work/club.csv"
  start_program /usr/bin/VexloCalculator "$work/club.csv"
  for _ in $(seq 100); do
    xdotool search --name '^Link sheet — club.csv$' >/dev/null 2>&1 && break
    sleep 0.2
  done
  xdotool search --name '^Link sheet — club.csv$' >/dev/null 2>&1 || { cat "$work/app.log"; fail "no sheet window"; }
  stop_program
  [ "$(/usr/bin/vexlo-links --version)" = "vexlo-links 1.0.0.0" ] || fail "vexlo-links --version"
}

# One architecture's package from build to purge. Packages of two
# architectures cannot be installed at once, so they take turns.
package_stage() {
  local arch=${1%%=*} deb=${1#*=} report owned left shipped found
  local upload=()
  echo "== the $arch package"
  if [ "$deb" = "$1" ]; then
    # The build's output goes to the log too, so that a failed build shows why.
    scripts/package.sh "$arch" | tee "$work/package-$arch.log"
    deb=$(tail -n 1 "$work/package-$arch.log")
    upload=("$(tail -n 2 "$work/package-$arch.log" | head -n 1)")
  else
    # Built already: the source package it was built from goes with it.
    scripts/package.sh source | tee "$work/package-source.log"
    upload=("$(tail -n 1 "$work/package-source.log")" "$deb")
  fi
  [ "$(basename "$deb")" = "${package}_1.0.0.0-1~deb${debian_release}u1_$arch.deb" ] || fail "unexpected package name: $deb"
  dpkg-deb --info "$deb"

  # lintian reads the upload alone, on one core: it runs beside the
  # install, which spends its time in dpkg and starting the programs, and
  # what it finds follows the purge.
  lintian "${lintian_flags[@]}" "${upload[@]}" >"$work/lintian-$arch.txt" 2>&1 &
  lintian_pid=$!

  echo "== no library search path in the packaged programs"
  rm -rf "$work/contents"
  dpkg-deb -x "$deb" "$work/contents"
  for program in VexloCalculator vexlo-links; do
    if readelf -d "$work/contents/usr/bin/$program" | grep -E 'RPATH|RUNPATH'; then
      fail "the packaged $program carries a library search path"
    fi
  done

  echo "== the catalogues of the languages shipped, and no other"
  # One for each language in po/LINGUAS, never the tests' pseudo-language,
  # and the menu entry and the metadata in each of them.
  shipped=$(po/languages.sh)
  found=$( (cd "$work/contents/usr/share/vexlo-calculator/locale" 2>/dev/null && find . -type f -printf '%P\n' || true) | LC_ALL=C sort)
  [ "$found" = "$(for lang in $shipped; do echo "$lang/LC_MESSAGES/$package.mo"; done)" ] ||
    fail "the package's catalogues are '${found//$'\n'/ }', for the languages '${shipped//$'\n'/ }'"
  for lang in $shipped; do
    grep -q "^Name\[$lang\]=" "$work/contents/usr/share/applications/org.vexlo.VexloCalculator.desktop" ||
      fail "the packaged desktop entry has no name in $lang"
    grep -q "<summary xml:lang=\"$lang\">" "$work/contents/usr/share/metainfo/org.vexlo.VexloCalculator.metainfo.xml" ||
      fail "the packaged metadata has no summary in $lang"
  done
  shipped=${shipped:-none}
  echo "catalogues: ${shipped//$'\n'/ }"

  echo "== install"
  apt_get install "$deb" >/dev/null
  started_and_answering
  for page in VexloCalculator vexlo-links; do
    man -w "$page" || fail "no manual page for $page"
  done

  # Once installed, the package's dependencies are there: dpkg alone
  # reinstalls and purges it, running the same maintainer scripts as apt
  # would, without apt reading every architecture's package lists again.
  echo "== reinstall over itself"
  "${as_root[@]}" dpkg --install "$deb" >/dev/null
  started_and_answering

  echo "== purge"
  owned=$(dpkg -L "$package" | while read -r path; do [ -d "$path" ] || echo "$path"; done)
  "${as_root[@]}" dpkg --purge "$package" >/dev/null
  left=$(for path in $owned; do [ ! -e "$path" ] || echo "$path"; done)
  [ -z "$left" ] || fail "left behind after purge: $left"
  [ ! -e /usr/share/applications/org.vexlo.VexloCalculator.desktop ] || fail "the menu entry is still there"
  ! dpkg-query -W -f='${db:Status-Status}' "$package" 2>/dev/null | grep -q installed || fail "still installed"
  echo "== lintian"
  wait "$lintian_pid" || true
  lintian_pid=
  lintian_verdict "$(<"$work/lintian-$arch.txt")" || fail "lintian found errors or warnings"
  echo "the $arch package passed"
}

for arch in "${@:-$(dpkg --print-architecture)}"; do
  package_stage "$arch"
done
echo "package stage passed"
