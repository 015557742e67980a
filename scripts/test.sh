#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Installs what is missing, builds everything and runs every test, in
# stages that can also run alone:
#   scripts/test.sh              every stage, in the order --list gives
#   scripts/test.sh STAGE...     the stages named, in that order
#   scripts/test.sh --list       the stages, with what each one checks
# Each stage installs the Debian packages it needs. A configuration is
# built once a run: the packages' stage takes the amd64 package that the
# reproducibility stage built, where that stage ran before it.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/packages.sh

stages=(suite trixie reproducible arm64 armhf packages sanitizers fuzz)
declare -A about=(
  [suite]="the browser page, the build, and the whole suite with the page in chromium, firefox-esr and WebKitGTK"
  [trixie]="the Debian 13 packages built from the source package alone in clean systems, with autopkgtest"
  [reproducible]="the package built twice, bit for bit the same"
  [arm64]="cross-built for arm64, the whole suite under qemu-user"
  [armhf]="cross-built for armhf, the whole suite under qemu-user"
  [packages]="the packages for $(dpkg --print-architecture), arm64 and armhf: lintian, install, reinstall, purge"
  [sanitizers]="the suite on the software extended type with AddressSanitizer and UBSan"
  [fuzz]="each fuzz target for ${VEXLO_FUZZ_SECONDS:-60} s, as many at once as there are cores"
)

# Tests under emulation or the sanitizers, and the fuzz targets, each keep
# one core busy on their own: they run side by side, as many as there are
# cores. The native suite stays one test at a time, since its browsers
# would each want both cores.
cores=$(nproc)
declare -A ran=()

need() {
  scripts/setup.sh "$@"
}

stage_suite() {
  need "${build_packages[@]}" "${run_packages[@]}" "${test_packages[@]}" "${web_test_packages[@]}"
  command -v npm >/dev/null || need npm
  # The browser edition is built first, so that the suite tests it in a
  # real browser beside everything else.
  local page
  page=$(scripts/web.sh)
  (cd web && npm ci --no-audit --no-fund)
  cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVEXLO_WEB_PAGE="$page"
  cmake --build build
  ctest --test-dir build --output-on-failure
}

stage_trixie() {
  scripts/package-clean.sh trixie
}

stage_reproducible() {
  scripts/reproducible.sh
}

# armhf's long double is a plain double, so its build takes the software
# extended type by itself.
cross_suite() {
  local arch=$1
  need "${build_packages[@]}" "${run_packages[@]}" "${test_packages[@]}"
  scripts/setup-cross.sh "$arch"
  scripts/cross-emulation.sh "$arch"
  cmake -S . -B "build-$arch" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVEXLO_BENCHMARKS=OFF \
    -DCMAKE_TOOLCHAIN_FILE="cmake/$(dpkg-architecture -a"$arch" -qDEB_HOST_GNU_TYPE 2>/dev/null).cmake"
  cmake --build "build-$arch"
  ctest --test-dir "build-$arch" --output-on-failure -j"$cores"
}
stage_arm64() { cross_suite arm64; }
stage_armhf() { cross_suite armhf; }

stage_packages() {
  local native arch debs=()
  native=$(dpkg --print-architecture)
  need xvfb xdotool x11-utils
  # The other architectures' packages are started under emulation.
  for arch in arm64 armhf; do
    scripts/setup-cross.sh "$arch"
    scripts/cross-emulation.sh "$arch"
  done
  # The reproducibility stage's first build is this machine's package, made
  # the way the packages' own build makes it.
  if [ -n "${ran[reproducible]:-}" ]; then
    debs+=("$native=$(ls "$PWD"/build-repro/artifacts/control/vexlo-calculator_*_"$native".deb)")
  else
    debs+=("$native")
  fi
  tests/package_stage.sh "${debs[@]}" arm64 armhf
}

# The second build computes extended precision in software, as arm64 and
# WebAssembly do, so that the whole suite proves it gives the same answers.
stage_sanitizers() {
  need "${build_packages[@]}" "${run_packages[@]}" "${test_packages[@]}"
  local sanitize="-fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer"
  cmake -S . -B build-sanitize -G Ninja -DCMAKE_BUILD_TYPE=Debug -DVEXLO_SOFTWARE_EXTENDED=ON -DVEXLO_BENCHMARKS=OFF \
    -DCMAKE_CXX_FLAGS="$sanitize" -DCMAKE_EXE_LINKER_FLAGS="$sanitize"
  cmake --build build-sanitize
  ctest --test-dir build-sanitize --output-on-failure -j"$cores"
}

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
  need "${build_packages[@]}" clang libclang-rt-14-dev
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

if [ "${1:-}" = --list ]; then
  for stage in "${stages[@]}"; do printf '%-13s %s\n' "$stage" "${about[$stage]}"; done
  exit 0
fi
chosen=("$@")
[ ${#chosen[@]} -gt 0 ] || chosen=("${stages[@]}")
for stage in "${chosen[@]}"; do
  [ -n "${about[$stage]:-}" ] || { echo "test.sh: no stage called '$stage'; scripts/test.sh --list names them" >&2; exit 2; }
done

times=()
for stage in "${chosen[@]}"; do
  started=$SECONDS
  echo "== $stage: ${about[$stage]} (at ${started} s, $(date -u +%H:%M:%S))"
  "stage_$stage"
  ran[$stage]=1
  times+=("$(printf '%-13s started at %5d s, took %5d s' "$stage" "$started" $((SECONDS - started)))")
done
printf '%s\n' "${times[@]}"
echo "All test stages passed in ${SECONDS} s: ${chosen[*]}."
