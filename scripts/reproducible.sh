#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds the binary package twice with reprotest, the second time with
# another build path, time, time zone, locale and umask, and fails unless
# the two are the same bit for bit; when they differ, diffoscope's report
# says where (build-repro/diffoscope.txt). Prints the SHA-256 of both.
#   scripts/reproducible.sh
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/packages.sh
scripts/setup.sh "${build_packages[@]}" "${package_packages[@]}" "${repro_packages[@]}"

out=$PWD/build-repro
rm -rf "$out"
mkdir -p "$out"
# shellcheck disable=SC1091
tree=$(scripts/debian-source.sh "$out" "$(. /etc/os-release && echo "$VERSION_CODENAME")")
# The tests prove nothing about the bytes and are left to the other builds;
# the nocheck profile leaves out what only they need. Unless told a
# minimum, reprotest pins each build to a single core (with taskset), and
# the two builds then took twice as long as they need on this machine.
DEB_BUILD_OPTIONS=nocheck DEB_BUILD_PROFILES=nocheck reprotest --verbosity 0 \
  --vary=-all,+build_path,+time,+timezone,+locales,+umask --min-cpus="$(nproc)" \
  --store-dir="$out/artifacts" --diffoscope-arg=--text="$out/diffoscope.txt" \
  "$tree" '../*.deb' -- null
for build in control experiment-1; do
  (cd "$out/artifacts/$build" && sha256sum -- *.deb | sed "s/^/$build: /")
done
