#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The real calculator on Wayland, under weston's headless backend: it
# starts, calculates, and opens a list's sheet window, all read from the
# accessibility bus, since there is no X here to look with.
# usage: wayland.sh PROGRAM LIST
source "$(dirname "$0")/session_bus.sh"
set -euo pipefail
program=$1
list=$2
work=$(mktemp -d)
pids=()
trap 'for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done; rm -rf "$work"' EXIT
fail() {
  echo "FAIL: $*"
  [ -f "$work/app.log" ] && cat "$work/app.log"
  exit 1
}
export XDG_CONFIG_HOME="$work/config"
unset DISPLAY
weston --backend=headless-backend.so --socket=wayland-vexlo --width=1366 --height=768 --idle-time=0 \
  >"$work/weston.log" 2>&1 &
pids+=($!)
for _ in $(seq 100); do [ -S "$XDG_RUNTIME_DIR/wayland-vexlo" ] && break; sleep 0.1; done
[ -S "$XDG_RUNTIME_DIR/wayland-vexlo" ] || { cat "$work/weston.log"; fail "weston did not start"; }

QT_QPA_PLATFORM=wayland WAYLAND_DISPLAY=wayland-vexlo "$program" "$list" >"$work/app.log" 2>&1 &
pids+=($!)
$heard wayland "$(basename "$list")" || fail "on Wayland"
kill -0 "${pids[1]}" || fail "the program ended"
