# SPDX-License-Identifier: MIT
# lintian as the package checks run it, sourced by them.

# The whole upload (the source package too) is given; every tag down to the
# pedantic ones, and the overrides with their reasons.
lintian_flags=(--display-info --pedantic --show-overrides)

# lintian_verdict REPORT: prints what lintian found, and fails where it found
# an error or a warning. lintian counts a shown override as a failure, so the
# verdict is read from the tags themselves; as root it says so first, and
# that line is no finding.
lintian_verdict() {
  grep -v '^running with root privileges' <<<"$1" || echo "(no tags)"
  ! grep -qE '^(E|W): ' <<<"$1"
}
