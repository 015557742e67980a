#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Installs what is missing, builds everything and runs every test: the whole
# suite, with the browser edition's page in Debian's chromium; the suite on
# arm64 under emulation; the Debian packages from build to purge; the suite
# built with AddressSanitizer and UBSan on the software extended type; and
# a bounded run of each fuzz target.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/packages.sh
scripts/setup.sh "${build_packages[@]}" "${run_packages[@]}" "${test_packages[@]}"

fuzz_seconds=${VEXLO_FUZZ_SECONDS:-60}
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

echo "== arm64: cross-built, the whole suite under qemu-user (at ${SECONDS} s)"
scripts/setup-arm64.sh
scripts/arm64-emulation.sh
cmake -S . -B build-arm64 -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVEXLO_BENCHMARKS=OFF \
  -DCMAKE_TOOLCHAIN_FILE=cmake/aarch64-linux-gnu.cmake
cmake --build build-arm64
ctest --test-dir build-arm64 --output-on-failure

echo "== The Debian packages for $(dpkg --print-architecture) and arm64: lintian, install, reinstall, purge (at ${SECONDS} s)"
tests/package_stage.sh "$(dpkg --print-architecture)" arm64

# The second build computes extended precision in software, as arm64 and
# WebAssembly do, so that the whole suite proves it gives the same answers.
echo "== Tests on the software extended type, with AddressSanitizer and UndefinedBehaviorSanitizer (at ${SECONDS} s)"
cmake -S . -B build-sanitize -G Ninja -DCMAKE_BUILD_TYPE=Debug -DVEXLO_SOFTWARE_EXTENDED=ON -DVEXLO_BENCHMARKS=OFF \
  -DCMAKE_CXX_FLAGS="$sanitize" -DCMAKE_EXE_LINKER_FLAGS="$sanitize"
cmake --build build-sanitize
ctest --test-dir build-sanitize --output-on-failure

echo "== Fuzzing, ${fuzz_seconds} s a target (at ${SECONDS} s)"
CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=Debug \
  -DVEXLO_FUZZ=ON -DBUILD_TESTING=OFF \
  -DCMAKE_CXX_FLAGS="-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=all -g" \
  -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined"
cmake --build build-fuzz --target fuzz_numbertexts fuzz_arithmetic fuzz_explanation fuzz_channellist fuzz_extended
for target in numbertexts arithmetic explanation channellist extended; do
  work=$(mktemp -d)
  cp -r "fuzz/corpus/$target" "$work/corpus"
  # Findings land in the fuzz build, not in the source tree.
  (cd build-fuzz && "fuzz/fuzz_$target" -max_total_time="$fuzz_seconds" -timeout=10 \
     -print_final_stats=1 "$work/corpus") 2>&1 | tail -n 12
  rm -rf "$work"
done
echo "All test stages passed in ${SECONDS} s."
