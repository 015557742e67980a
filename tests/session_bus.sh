# SPDX-License-Identifier: MIT
# Sourced first by the tests that read the accessibility bus: the script
# runs again in a session bus of its own, with a runtime folder of its own,
# where the accessibility bus puts its socket. Tests run side by side would
# otherwise share one socket in the home folder, and each other's bus.
if [ -z "${VEXLO_OWN_BUS:-}" ]; then
  runtime=$(mktemp -d)
  status=0
  VEXLO_OWN_BUS=1 XDG_RUNTIME_DIR="$runtime" dbus-run-session -- "$0" "$@" || status=$?
  rm -rf "$runtime"
  exit "$status"
fi
