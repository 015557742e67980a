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
# A stage started beside others counts its times from the whole run's start.
started=${VEXLO_RUN_SECONDS:-0}
SECONDS=$started

stages=(suite reproducible sanitizers trixie arm64 armhf fuzz packages)
declare -A about=(
  [suite]="the browser page, the build, and the whole suite with the page in chromium, firefox-esr and WebKitGTK"
  [reproducible]="the package built twice, bit for bit the same"
  [sanitizers]="the suite on the software extended type with AddressSanitizer and UBSan"
  [trixie]="the Debian 13 packages built from the source package alone in clean systems, with autopkgtest"
  [arm64]="the arm64 package cross-built, its build running the whole suite under qemu-user"
  [armhf]="the armhf package cross-built, its build running the whole suite under qemu-user"
  [fuzz]="each fuzz target for ${VEXLO_FUZZ_SECONDS:-60} s of one core, on every core at once"
  [packages]="the packages for this machine, arm64 and armhf: lintian, install, reinstall, purge"
)
# The whole run, in this order. Most stages keep both cores busy, and two
# of them side by side take longer than one after the other. The Debian 13
# stage is the exception: much of its time goes to making clean systems and
# to autopkgtest, waiting on the archive and on dpkg with one core at most.
# It runs beside the armhf build, the packages' checks (which also use one
# core) and the sanitizers, and the run waits for it before fuzzing, whose
# targets are given every core for a set time. Started earlier, its own
# build competes with another: beside the suite, it took the suite from
# 448 s to 696 s and the whole run to 2,272 s; beside both cross-builds,
# each of them took half as long again, and the whole run 2,449 s.
native=$(dpkg --print-architecture)
order=(suite reproducible arm64 "trixie&" armhf "packages-$native" packages-arm64 packages-armhf sanitizers fuzz)
# The stage that starts only once the one beside has ended.
unshared=fuzz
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
# A stage running beside the others: its process group, and its output,
# shown once it has ended.
beside=
beside_log=$passed/beside.log
end_run() {
  [ -z "$beside" ] || kill -- "-$beside" 2>/dev/null || true
  rm -rf "$passed"
}
trap end_run EXIT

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
  # real browser beside everything else. The node modules come first: the
  # page's build reads the catalogues with one of them, and two installs
  # into one folder at once would trip over each other.
  local page
  (cd web && npm ci --no-audit --no-fund) || { echo "npm ci failed" >&2; return 1; }
  page=$(scripts/web.sh)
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
# Clang builds it, as it builds the fuzz targets: GCC, which builds every
# other configuration, took 520 processor-seconds for this one, clang 300;
# so a second compiler also builds the whole program and its tests. It is
# configured afresh: where a build folder names another compiler, CMake
# would otherwise drop its cache, and every setting below with it, and
# build without the sanitizers.
stage_sanitizers() {
  local sanitize="-fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer"
  cmake --fresh -S . -B build-sanitize -G Ninja -DCMAKE_CXX_COMPILER=clang++ \
    -DCMAKE_BUILD_TYPE=Debug -DVEXLO_SOFTWARE_EXTENDED=ON -DVEXLO_BENCHMARKS=OFF \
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

# fuzz_target NAME COPIES: one target for the set time of one core, on a
# copy of its corpus, split between COPIES processes side by side that
# share that corpus (libFuzzer reloads it every second, to take what the
# others found). What each prints goes to a log of its own in the fuzz
# build, with its findings.
fuzz_target() {
  local name=$1 copies=$2 work status=0 seconds k pids=()
  # (libFuzzer reads a time of 0 as no limit.)
  seconds=$((${VEXLO_FUZZ_SECONDS:-60} / copies))
  [ "$seconds" -gt 0 ] || seconds=1
  work=$(mktemp -d)
  cp -r "fuzz/corpus/$name" "$work/corpus"
  for ((k = 1; k <= copies; k++)); do
    (cd build-fuzz && "fuzz/fuzz_$name" -max_total_time="$seconds" -timeout=10 \
       -print_final_stats=1 "$work/corpus") >"build-fuzz/fuzz_$name.$k.log" 2>&1 &
    pids+=($!)
  done
  for k in "${pids[@]}"; do wait "$k" || status=$?; done
  rm -rf "$work"
  return $status
}

# Each target is given one core for the set time, as many at once as there
# are cores. A round with fewer targets than cores splits each target's
# time between the cores left, so that no core waits: five targets on two
# cores run in two rounds of two, then a third of one target on both cores
# for half the time, 150 s rather than 180.
stage_fuzz() {
  local targets=(numbertexts arithmetic explanation channellist extended)
  CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=Debug \
    -DVEXLO_FUZZ=ON -DBUILD_TESTING=OFF \
    -DCMAKE_CXX_FLAGS="-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=all -g" \
    -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined"
  cmake --build build-fuzz --target "${targets[@]/#/fuzz_}"
  local first round copies pids failed k target log
  rm -f build-fuzz/fuzz_*.log
  for ((first = 0; first < ${#targets[@]}; first += cores)); do
    round=("${targets[@]:first:cores}")
    copies=$((cores / ${#round[@]}))
    pids=()
    for target in "${round[@]}"; do
      fuzz_target "$target" "$copies" &
      pids+=($!)
    done
    failed=0
    for k in "${!round[@]}"; do
      wait "${pids[$k]}" || failed=1
      for log in "build-fuzz/fuzz_${round[$k]}".*.log; do
        echo "-- $(basename "$log" .log)"
        tail -n 12 "$log"
      done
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
  echo "The whole run: ${order[*]} (a stage marked & runs beside the ones after it)."
  exit 0
fi
for stage in "$@"; do
  [ -n "${about[$stage]:-}" ] || { echo "test.sh: no stage called '$stage'; scripts/test.sh --list names them" >&2; exit 2; }
done

# await: the stage running beside the others, once it has ended, with its
# output; the run fails with it.
await() {
  [ -n "$beside" ] || return 0
  local status=0
  wait "$beside" || status=$?
  beside=
  cat "$beside_log"
  [ "$status" -eq 0 ] || echo "== $beside_stage failed; its output is above" >&2
  return $status
}

chosen=("$@")
[ $# -gt 0 ] || chosen=("${order[@]}")
for stage in "${chosen[@]}"; do
  if [ "${stage%&}" != "$stage" ]; then
    stage=${stage%&}
    install "$stage"
    echo "== $stage: started at ${SECONDS} s of this run, beside the stages after it; what it prints follows once it has ended"
    # The stage alone, in a process group of its own to end with the run,
    # counting its times from this run's start.
    VEXLO_RUN_SECONDS=$SECONDS setsid "$PWD/scripts/test.sh" "$stage" >"$beside_log" 2>&1 &
    beside=$!
    beside_stage=$stage
    continue
  fi
  [ "$stage" != "$unshared" ] || await
  install "$stage"
  run "$stage"
done
await
names=$(printf "%s " "${chosen[@]%&}")
# (A stage run beside others leaves the summary to the whole run.)
[ -n "${VEXLO_RUN_SECONDS:-}" ] || echo "All test stages passed in $((SECONDS - started)) s: ${names% }."
