#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The shipped programs must not make the dynamic loader search the current
# directory (an empty RPATH or RUNPATH entry) or any folder outside their own
# tree, as built and as installed.
# usage: library_search_path.sh BUILD_DIR PROGRAM...
set -euo pipefail
build=$(cd "$1" && pwd)
shift
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cmake --install "$build" --prefix "$work/prefix" >/dev/null

status=0
# check BINARY TREE: every search-path entry is $ORIGIN-relative or in TREE.
check() {
  local binary=$1 tree=$2 paths entry
  paths=$(readelf -d "$binary" | sed -n 's/.*(\(RPATH\|RUNPATH\)).*\[\(.*\)\]/\2/p')
  if [ -z "$paths" ]; then
    echo "ok: $binary has no library search path"
    return
  fi
  while IFS= read -r entry; do
    case $entry in
      '') echo "FAIL: $binary searches the current directory ($paths)"; status=1 ;;
      '$ORIGIN'*|"$tree"/*) ;;
      *) echo "FAIL: $binary searches $entry, outside $tree"; status=1 ;;
    esac
  done < <(printf '%s\n' "$paths" | tr ':' '\n' | sort -u)
  [ $status -ne 0 ] || echo "ok: $binary searches only its own tree: $paths"
}

for program in "$@"; do
  check "$program" "$build"
  check "$work/prefix/bin/$(basename "$program")" "$work/prefix"
done
exit $status
