#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Installs whichever of the named Debian packages are missing.
set -euo pipefail
missing=()
native=$(dpkg --print-architecture)
for package in "$@"; do
  # A package named without an architecture is this machine's: another
  # architecture's of the same name does not count, since a cross-build's
  # -dev package that is not Multi-Arch: same (libyaml-cpp-dev) takes the
  # native one's place.
  installed="^install ok installed ($native|all)\$"
  [[ $package == *:* ]] && installed='^install ok installed '
  dpkg-query -W -f='${Status} ${Architecture}\n' "$package" 2>/dev/null | grep -qE "$installed" || missing+=("$package")
done
[ ${#missing[@]} -eq 0 ] && exit 0
as_root=()
[ "$(id -u)" -eq 0 ] || as_root=(sudo)
echo "Installing: ${missing[*]}"
"${as_root[@]}" apt-get update -q
"${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends "${missing[@]}"
