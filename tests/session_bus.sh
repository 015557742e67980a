# SPDX-License-Identifier: MIT
# Sourced first by the tests that read the accessibility bus: the script
# runs again in a session bus of its own, with a runtime folder of its own,
# where the accessibility bus puts its socket. Tests run side by side would
# otherwise share one socket in the home folder, and each other's bus. Qt
# speaks on the bus whenever asked, as no desktop is here to ask it; $heard
# reads it.
if [ -z "${VEXLO_OWN_BUS:-}" ]; then
  runtime=$(mktemp -d)
  status=0
  VEXLO_OWN_BUS=1 XDG_RUNTIME_DIR="$runtime" dbus-run-session -- "$0" "$@" || status=$?
  rm -rf "$runtime"
  exit "$status"
fi
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
heard="/usr/bin/python3 $(dirname "$0")/screen_reader/heard.py"
