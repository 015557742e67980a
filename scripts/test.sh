#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Installs what is missing, builds everything and runs every test, in
# stages that can also run alone:
#   scripts/test.sh              every stage (see below)
#   scripts/test.sh STAGE...     the stages named, one after another
#   scripts/test.sh --list       the stages, with what each one checks
# A configuration is built once a run: the packages' stage takes the amd64
# package the reproducibility stage built and the arm64 and armhf packages
# whose builds ran the suite under qemu-user, where those stages ran before
# it in the same run, and builds them itself otherwise.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/packages.sh

stages=(suite reproducible sanitizers trixie arm64 armhf fuzz packages)
declare -A about=(
  [suite]="the browser page, the build, and the whole suite with the page in chromium, firefox-esr and WebKitGTK"
  [reproducible]="the package built twice, bit for bit the same"
  [sanitizers]="the suite on the software extended type with AddressSanitizer and UBSan"
  [trixie]="the Debian 13 packages built from the source package alone in clean systems, with autopkgtest"
  [arm64]="the arm64 package cross-built, its build running the whole suite under qemu-user"
  [armhf]="the armhf package cross-built, its build running the whole suite under qemu-user"
  [fuzz]="each fuzz target for ${VEXLO_FUZZ_SECONDS:-60} s, as many at once as there are cores"
  [packages]="the packages for this machine, arm64 and armhf: lintian, install, reinstall, purge"
)
# The whole run, in this order. Each architecture's package is checked right
# after the build that made it. (Two lanes of stages side by side were
# tried: on two cores every stage is bound by the processor, and the two
# lanes together took longer than one after the other.)
native=$(dpkg --print-architecture)
order=(suite reproducible "packages-$native" trixie arm64 packages-arm64 armhf packages-armhf sanitizers fuzz)
for arch in "$native" arm64 armhf; do
  about[packages-$arch]="the $arch package: lintian, install, reinstall, purge"
done

# Tests under emulation or the sanitizers, and the fuzz targets, each keep
# one core busy on their own: they run side by side, as many as there are
# cores. So do the native suite's tests, but for the browsers', which each
# want every core and run alone (RUN_SERIAL).
cores=$(nproc)
# Each stage that passes leaves its name here, for the stages after it in
# this run to take what it built.
passed=$(mktemp -d)
trap 'rm -rf "$passed"' EXIT

need() {
  scripts/setup.sh "$@"
}

# install STAGE: what the stage needs on this machine, installed before it
# runs.
install() {
  case $1 in
    suite)
      need "${build_packages[@]}" "${run_packages[@]}" "${test_packages[@]}" "${web_packages[@]}" \
        "${web_test_packages[@]}"
      command -v npm >/dev/null || need npm ;;
    reproducible) need "${build_packages[@]}" "${package_packages[@]}" "${repro_packages[@]}" ;;
    sanitizers) need "${build_packages[@]}" "${run_packages[@]}" "${test_packages[@]}" ;;
    trixie) need "${package_packages[@]}" "${clean_packages[@]}" ;;
    arm64 | armhf)
      need "${build_packages[@]}" "${package_packages[@]}" "${run_packages[@]}" "${test_packages[@]}"
      scripts/setup-cross.sh "$1"
      scripts/cross-emulation.sh "$1" ;;
    fuzz) need "${build_packages[@]}" clang libclang-rt-14-dev ;;
    packages | packages-*)
      # Everything the checks use, lintian among them, is installed here
      # and stays: what a check installs it purges again.
      need "${build_packages[@]}" "${package_packages[@]}" "${package_test_packages[@]}" xvfb xdotool x11-utils
      # The other architectures' packages are started under emulation.
      for arch in arm64 armhf; do
        scripts/setup-cross.sh "$arch"
        scripts/cross-emulation.sh "$arch"
      done ;;
  esac
}

stage_suite() {
  # The browser edition is built first, so that the suite tests it in a
  # real browser beside everything else.
  local page
  page=$(scripts/web.sh)
  (cd web && npm ci --no-audit --no-fund)
  cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVEXLO_WEB_PAGE="$page"
  cmake --build build
  ctest --test-dir build --output-on-failure -j"$cores"
}

stage_reproducible() {
  scripts/reproducible.sh
}

# The second build computes extended precision in software, as arm64 and
# WebAssembly do, so that the whole suite proves it gives the same answers.
# Its assertions stay in; -O1 is what AddressSanitizer asks for to run at a
# usable speed, and without it the software type's templates run many
# times slower than the checks themselves. A report names each frame's
# function, file and line, which is all the debug information it reads.
stage_sanitizers() {
  local sanitize="-fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer"
  cmake -S . -B build-sanitize -G Ninja -DCMAKE_BUILD_TYPE=Debug -DVEXLO_SOFTWARE_EXTENDED=ON -DVEXLO_BENCHMARKS=OFF \
    -DCMAKE_CXX_FLAGS="-O1 $sanitize" -DCMAKE_CXX_FLAGS_DEBUG=-g1 -DCMAKE_EXE_LINKER_FLAGS="$sanitize"
  cmake --build build-sanitize
  LSAN_OPTIONS="suppressions=$PWD/tests/leaks.supp:print_suppressions=0" \
    ctest --test-dir build-sanitize --output-on-failure -j"$cores"
}

stage_trixie() {
  scripts/package-clean.sh trixie
}

# The package as Debian builds it for a Raspberry Pi, with the whole suite
# built beside it and run under qemu-user. armhf's long double is a plain
# double, so its build takes the software extended type by itself.
stage_arm64() { scripts/package.sh arm64 suite; }
stage_armhf() { scripts/package.sh armhf suite; }

# fuzz_target NAME: one target for the set time, on a copy of its corpus;
# what it prints goes to its log in the fuzz build, with its findings.
fuzz_target() {
  local work status=0
  work=$(mktemp -d)
  cp -r "fuzz/corpus/$1" "$work/corpus"
  (cd build-fuzz && "fuzz/fuzz_$1" -max_total_time="${VEXLO_FUZZ_SECONDS:-60}" -timeout=10 \
     -print_final_stats=1 "$work/corpus") >"build-fuzz/fuzz_$1.log" 2>&1 || status=$?
  rm -rf "$work"
  return $status
}

stage_fuzz() {
  local targets=(numbertexts arithmetic explanation channellist extended)
  CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=Debug \
    -DVEXLO_FUZZ=ON -DBUILD_TESTING=OFF \
    -DCMAKE_CXX_FLAGS="-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=all -g" \
    -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined"
  cmake --build build-fuzz --target "${targets[@]/#/fuzz_}"
  local first round pids failed k target
  for ((first = 0; first < ${#targets[@]}; first += cores)); do
    round=("${targets[@]:first:cores}")
    pids=()
    for target in "${round[@]}"; do
      fuzz_target "$target" &
      pids+=($!)
    done
    failed=0
    for k in "${!round[@]}"; do
      wait "${pids[$k]}" || failed=1
      echo "-- fuzz_${round[$k]}"
      tail -n 12 "build-fuzz/fuzz_${round[$k]}.log"
    done
    [ "$failed" -eq 0 ] || { echo "a fuzz target failed; its log is above" >&2; return 1; }
  done
}

# package_check ARCH: one architecture's package from lintian to purge,
# the one this run built where there is one.
package_check() {
  local arch=$1 deb=""
  # The reproducibility stage's first build is this machine's package, made
  # the way the packages' own build makes it.
  if [ "$arch" = "$native" ] && [ -e "$passed/reproducible" ]; then
    deb=$(ls "$PWD"/build-repro/artifacts/control/vexlo-calculator_*_"$arch".deb)
  elif [ -e "$passed/$arch" ]; then
    deb=$(ls "$PWD"/build-deb-"$arch"/vexlo-calculator_*_"$arch".deb)
  fi
  tests/package_stage.sh "$arch${deb:+=$deb}"
}

stage_packages() {
  local arch
  for arch in "$native" arm64 armhf; do
    package_check "$arch"
  done
}

# run STAGE: the stage with its start time, and how long it took.
run() {
  local at=$SECONDS
  echo "== $1: ${about[$1]} (at ${at} s of this run, $(date -u +%H:%M:%S))"
  case $1 in
    packages-*) package_check "${1#packages-}" ;;
    *) "stage_$1" ;;
  esac
  touch "$passed/$1"
  echo "== $1 passed in $((SECONDS - at)) s (at ${SECONDS} s of this run)"
}

if [ "${1:-}" = --list ]; then
  for stage in "${stages[@]}"; do printf '%-13s %s\n' "$stage" "${about[$stage]}"; done
  echo "The whole run: ${order[*]}."
  exit 0
fi
for stage in "$@"; do
  [ -n "${about[$stage]:-}" ] || { echo "test.sh: no stage called '$stage'; scripts/test.sh --list names them" >&2; exit 2; }
done

chosen=("$@")
[ $# -gt 0 ] || chosen=("${order[@]}")
for stage in "${chosen[@]}"; do
  install "$stage"
  run "$stage"
done
names=$(printf "%s " "${chosen[@]}")
echo "All test stages passed in ${SECONDS} s: ${names% }."
