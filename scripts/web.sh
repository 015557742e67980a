#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds the browser edition, vexlo-calculator.html, with Debian's
# emscripten, and prints its path. The build's own output goes to standard
# error, so that standard output is the path alone.
#
#   scripts/web.sh            builds in build-web/
#   VEXLO_WEB_BUILD=DIR scripts/web.sh
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/packages.sh
scripts/setup.sh "${web_packages[@]}" >&2
build=${VEXLO_WEB_BUILD:-build-web}

# libcsv reads the channel lists in the page as it does in vexlo-links, and
# yaml-cpp reads qdmr's codeplugs. No WebAssembly build of either is
# packaged, so each is compiled from Debian's own source package, fetched
# through a private apt configuration that leaves the machine's sources
# alone, into $build/NAME/source.
debian_source() {
  local package=$1 present=$2 folder=$build/$1
  [ -f "$folder/source/$present" ] && return
  local apt_dir=$PWD/$build/apt
  mkdir -p "$apt_dir/lists/partial" "$apt_dir/cache/archives/partial" "$folder"
  echo "deb-src [signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] http://deb.debian.org/debian bookworm main" \
    > "$apt_dir/sources.list"
  local apt_options=(-o "Dir::Etc::SourceList=$apt_dir/sources.list" -o Dir::Etc::SourceParts=/nonexistent
                     -o "Dir::State::Lists=$apt_dir/lists" -o "Dir::Cache=$apt_dir/cache" -o APT::Sandbox::User=root)
  apt-get "${apt_options[@]}" -q update >&2
  rm -rf "$folder/unpacked" && mkdir "$folder/unpacked"
  (cd "$folder/unpacked" && apt-get "${apt_options[@]}" -q source "$package" >&2)
  rm -rf "$folder/source"
  mv "$folder/unpacked/$package"-*/ "$folder/source"
}
debian_source libcsv libcsv.c
debian_source yaml-cpp src/parse.cpp
libcsv=$build/libcsv
yaml_cpp=$build/yaml-cpp

# The page's build reads the languages' catalogues with gettext-parser,
# pinned with the test tools in web/package-lock.json.
[ -f web/node_modules/gettext-parser/package.json ] || (cd web && npm ci --no-audit --no-fund >&2)

# Debian's emscripten looks for its JavaScript tools among Debian's node
# modules, which a node from elsewhere does not search by itself.
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}
# Optimized for speed at -O2, not for size: the core reads a list of 100,000
# channels, makes its cards and plans it two to four times as fast as at
# -Oz, for 85 KB more of WebAssembly: 33 KB more of the page, which carries
# it gzipped.
emcmake cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_CXX_FLAGS_RELEASE="-O2 -DNDEBUG" -DCMAKE_C_FLAGS_RELEASE="-O2 -DNDEBUG" \
  -DVEXLO_LIBCSV_SOURCE="$PWD/$libcsv/source" -DVEXLO_YAML_CPP_SOURCE="$PWD/$yaml_cpp/source" >&2
cmake --build "$build" >&2
echo "$PWD/$build/web/vexlo-calculator.html"
