#!/usr/bin/env bash
# check_lintian.sh DEB_DIR DEB_VERSION: lintian, Debian's own checker, on the package the package
# test built must report no error and no warning. Its notes and pedantic ones are shown too, for
# whoever reads the log. Exits 77 (skipped) when lintian is not installed.
set -u
debs=("$1"/gravity-duel_"$2"_*.deb)
[ -f "${debs[0]}" ] || { echo "FAIL: no gravity-duel_$2_*.deb in $1"; exit 1; }
command -v lintian >/dev/null || { echo "skipped: lintian is not installed (scripts/setup installs it)"; exit 77; }

# Not --show-overrides: with it, lintian fails on the tags the package overrides.
report=$(lintian --display-info --pedantic --fail-on error,warning "${debs[0]}" 2>&1)
status=$?
# Its advice not to run as root is about the machine, not the package.
grep -v "running with root privileges" <<<"$report"
[ $status -eq 0 ] || { echo "FAIL: lintian reports errors or warnings (status $status)"; exit 1; }
echo "lintian on $(basename "${debs[0]}"): no errors, no warnings"
