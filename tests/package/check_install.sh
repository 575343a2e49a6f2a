#!/usr/bin/env bash
# check_install.sh BUILD_DIR WORK_DIR BINDIR APP_ID VERSION SIZES...: `cmake --install` of the
# build into WORK_DIR/stage (as DESTDIR, prefix /usr), then the installed tree is checked and run.
set -u
build=$1 work=$2 bindir=$3 app_id=$4 version=$5; shift 5
source "$(dirname "$0")/installed_tree.sh"

rm -rf "$work" && mkdir -p "$work"
if ! DESTDIR="$work/stage" "${CMAKE:-cmake}" --install "$build" --prefix /usr >"$work/install.log" 2>&1; then
    cat "$work/install.log"
    echo "FAIL: cmake --install failed"
    exit 1
fi
check_tree "$work/stage" "$bindir" "$app_id" "$version" "$@"
[ $failures -eq 0 ] && echo "installed tree: ok"
exit $((failures > 0))
