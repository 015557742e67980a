#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Installs what is missing, builds everything and runs every test: the whole
# suite, with the browser edition's page in Debian's chromium, firefox-esr
# and WebKitGTK; the suite on arm64 and on armhf under emulation; the Debian
# packages for this machine, arm64 and armhf from build to purge; the
# packages for Debian 13 built from source alone in clean systems, with
# autopkgtest; the package built twice to prove it reproducible; the suite
# built with AddressSanitizer and UBSan on the software extended type; and a
# bounded run of each fuzz target.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/packages.sh
scripts/setup.sh "${build_packages[@]}" "${run_packages[@]}" "${test_packages[@]}"

fuzz_seconds=${VEXLO_FUZZ_SECONDS:-60}
# Tests under emulation or the sanitizers, and the fuzz targets, each keep
# one core busy on their own: they run side by side, as many as there are
# cores. The native suite stays one test at a time, since its browsers
# would each want both cores.
cores=$(nproc)
sanitize="-fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer"

# The browser edition is built first, so that the suite tests it in a real
# browser beside everything else.
echo "== The browser edition"
scripts/setup.sh "${web_test_packages[@]}"
command -v npm >/dev/null || scripts/setup.sh npm
page=$(scripts/web.sh)
(cd web && npm ci --no-audit --no-fund)

echo "== Tests (at ${SECONDS} s)"
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVEXLO_WEB_PAGE="$page"
cmake --build build
ctest --test-dir build --output-on-failure

echo "== The Debian 13 packages, from the source package alone, in clean systems (at ${SECONDS} s)"
scripts/package-clean.sh trixie

echo "== The package, built twice, bit for bit the same (at ${SECONDS} s)"
scripts/reproducible.sh

# armhf's long double is a plain double, so its build takes the software
# extended type by itself.
for arch in arm64 armhf; do
  echo "== $arch: cross-built, the whole suite under qemu-user (at ${SECONDS} s)"
  scripts/setup-cross.sh "$arch"
  scripts/cross-emulation.sh "$arch"
  cmake -S . -B "build-$arch" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVEXLO_BENCHMARKS=OFF \
    -DCMAKE_TOOLCHAIN_FILE="cmake/$(dpkg-architecture -a"$arch" -qDEB_HOST_GNU_TYPE 2>/dev/null).cmake"
  cmake --build "build-$arch"
  ctest --test-dir "build-$arch" --output-on-failure -j"$cores"
done

echo "== The Debian packages for $(dpkg --print-architecture), arm64 and armhf: lintian, install, reinstall, purge (at ${SECONDS} s)"
tests/package_stage.sh "$(dpkg --print-architecture)" arm64 armhf

# The second build computes extended precision in software, as arm64 and
# WebAssembly do, so that the whole suite proves it gives the same answers.
echo "== Tests on the software extended type, with AddressSanitizer and UndefinedBehaviorSanitizer (at ${SECONDS} s)"
cmake -S . -B build-sanitize -G Ninja -DCMAKE_BUILD_TYPE=Debug -DVEXLO_SOFTWARE_EXTENDED=ON -DVEXLO_BENCHMARKS=OFF \
  -DCMAKE_CXX_FLAGS="$sanitize" -DCMAKE_EXE_LINKER_FLAGS="$sanitize"
cmake --build build-sanitize
ctest --test-dir build-sanitize --output-on-failure -j"$cores"

echo "== Fuzzing, ${fuzz_seconds} s a target (at ${SECONDS} s)"
CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=Debug \
  -DVEXLO_FUZZ=ON -DBUILD_TESTING=OFF \
  -DCMAKE_CXX_FLAGS="-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=all -g" \
  -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined"
targets=(numbertexts arithmetic explanation channellist extended)
cmake --build build-fuzz --target "${targets[@]/#/fuzz_}"
# fuzz_target NAME: one target for the set time, on a copy of its corpus;
# what it prints goes to its log in the fuzz build, with its findings.
fuzz_target() {
  local work status=0
  work=$(mktemp -d)
  cp -r "fuzz/corpus/$1" "$work/corpus"
  (cd build-fuzz && "fuzz/fuzz_$1" -max_total_time="$fuzz_seconds" -timeout=10 \
     -print_final_stats=1 "$work/corpus") >"build-fuzz/fuzz_$1.log" 2>&1 || status=$?
  rm -rf "$work"
  return $status
}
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
  [ "$failed" -eq 0 ] || { echo "a fuzz target failed; its log is above" >&2; exit 1; }
done
echo "All test stages passed in ${SECONDS} s."
