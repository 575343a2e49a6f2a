#!/usr/bin/env bash
# check_deb.sh BUILD_DIR WORK_DIR BINDIR APP_ID VERSION DEB_VERSION SIZES...: builds the Debian
# package with CPack into WORK_DIR/out, checks its fields and the paths it installs, then unpacks
# it (without installing it) and checks and runs the unpacked game as the staging test does.
set -u
build=$1 work=$2 bindir=$3 app_id=$4 version=$5 deb_version=$6; shift 6
source "$(dirname "$0")/installed_tree.sh"

rm -rf "$work" && mkdir -p "$work"
if ! "${CPACK:-cpack}" --config "$build/CPackConfig.cmake" -G DEB -B "$work/out" >"$work/cpack.log" 2>&1; then
    cat "$work/cpack.log"
    echo "FAIL: cpack failed"
    exit 1
fi
debs=("$work/out"/gravity-duel_"$deb_version"_*.deb)
[ -f "${debs[0]}" ] || { echo "FAIL: no gravity-duel_${deb_version}_*.deb in $work/out"; ls -R "$work/out"; exit 1; }
deb=${debs[0]}

field() { dpkg-deb --field "$deb" "$1"; }
[ "$(field Package)" = "gravity-duel" ] || fail "Package is \"$(field Package)\""
[ "$(field Version)" = "$deb_version" ] || fail "Version is \"$(field Version)\""
[ "$(field Section)" = "games" ] || fail "Section is \"$(field Section)\""
[ -n "$(field Maintainer)" ] || fail "no Maintainer"
depends=$(field Depends)
depended=$(tr ',|' '\n\n' <<<"$depends" | sed -e 's/^ *//' -e 's/ .*//')
for needed in libc6 libstdc++6 fonts-dejavu-core; do
    grep -qxF "$needed" <<<"$depended" || fail "Depends lacks $needed: $depends"
done

contents=$(dpkg-deb --contents "$deb" | awk '{ print $NF }')
for path in ./usr/$bindir/gravity-duel ./usr/share/applications/$app_id.desktop \
            ./usr/share/metainfo/$app_id.metainfo.xml ./usr/share/man/man6/gravity-duel.6.gz \
            ./usr/share/doc/gravity-duel/copyright ./usr/share/doc/gravity-duel/changelog.Debian.gz \
            ./usr/share/lintian/overrides/gravity-duel; do
    grep -qx -- "$path" <<<"$contents" || fail "the package lacks $path"
done
for size in "$@"; do
    grep -qx -- "./usr/share/icons/hicolor/${size}x${size}/apps/$app_id.png" <<<"$contents" || fail "the package lacks the ${size}x${size} icon"
done
# Only the usual places: nothing in the build tree's paths, nothing under /usr/local.
strays=$(grep -vE "^\./(usr/($bindir|share/(applications|icons|metainfo|man|doc|lintian))(/.*)?|usr/?|usr/share/?)?\$" <<<"$contents")
[ -z "$strays" ] || fail "the package installs outside the usual places: $strays"

dpkg-deb -x "$deb" "$work/root" || fail "dpkg-deb cannot unpack $deb"
check_tree "$work/root" "$bindir" "$app_id" "$version" "$@"
[ $failures -eq 0 ] && echo "package $(basename "$deb"): ok"
exit $((failures > 0))
