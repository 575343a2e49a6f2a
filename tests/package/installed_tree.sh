# Checks shared by the staging and the package tests: sourced, not run.
# check_tree ROOT BINDIR APP_ID VERSION SIZES... checks the installed tree under ROOT/usr (the game
# in ROOT/usr/BINDIR) and starts the game in it; every failure is reported, then `failures` holds
# their count.
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

# Width and height from a PNG's header (big-endian words at bytes 16 and 20).
png_size() { od -An -tu1 -j16 -N8 "$1" | awk '{ printf "%dx%d", $1*16777216+$2*65536+$3*256+$4, $5*16777216+$6*65536+$7*256+$8 }'; }

check_tree() {
    local root=$1 bindir=$2 app_id=$3 version=$4; shift 4
    local usr="$root/usr"
    local game="$usr/$bindir/gravity-duel"
    local doc="$usr/share/doc/gravity-duel"
    local desktop="$usr/share/applications/$app_id.desktop"
    local metainfo="$usr/share/metainfo/$app_id.metainfo.xml"
    local manpage="$usr/share/man/man6/gravity-duel.6.gz"

    [ -x "$game" ] || fail "no executable $game"
    for f in "$desktop" "$metainfo" "$manpage" "$doc/copyright"; do [ -s "$f" ] || fail "missing or empty: $f"; done
    for size in "$@"; do
        local icon="$usr/share/icons/hicolor/${size}x${size}/apps/$app_id.png"
        if [ ! -s "$icon" ]; then fail "missing icon $icon"; continue; fi
        [ "$(head -c 8 "$icon" | od -An -tx1 | tr -d ' \n')" = "89504e470d0a1a0a" ] || fail "not a PNG: $icon"
        [ "$(png_size "$icon")" = "${size}x${size}" ] || fail "$icon is $(png_size "$icon"), not ${size}x${size}"
    done

    # The menu entry must start this executable (by name: Debian puts /usr/games on users' PATH)
    # and show this icon.
    grep -qx "Exec=gravity-duel" "$desktop" || fail "$desktop does not run gravity-duel"
    grep -qx "Icon=$app_id" "$desktop" || fail "$desktop does not name the icon $app_id"
    grep -q "<launchable type=\"desktop-id\">$app_id.desktop</launchable>" "$metainfo" || fail "metainfo does not launch $app_id.desktop"
    grep -q "<release version=\"$version\"" "$metainfo" || fail "metainfo has no release $version"
    grep -q "<project_license>MIT</project_license>" "$metainfo" || fail "metainfo does not give the licence MIT"

    # The copyright file carries LICENSE's notice and its whole text, in the indented form.
    local license; license="$(dirname "${BASH_SOURCE[0]}")/../../LICENSE"
    grep -qxF "Copyright: $(sed -n 's/^Copyright (c) //p' "$license")" "$doc/copyright" || fail "the copyright file lacks LICENSE's notice"
    cmp -s <(sed -n '/^Permission/,$p' "$license") \
           <(sed -n '/^License: MIT$/,/^$/p' "$doc/copyright" | sed -e 1d -e '/^$/d' -e 's/^ //' -e 's/^\.$//') ||
        fail "the copyright file's licence text is not LICENSE's"

    if command -v desktop-file-validate >/dev/null; then
        desktop-file-validate "$desktop" || fail "desktop-file-validate rejects $desktop"
    else
        echo "skipped: desktop-file-validate is not installed (desktop-file-utils)"
    fi
    if command -v appstreamcli >/dev/null; then
        appstreamcli validate --no-net --explain "$metainfo" || fail "appstreamcli rejects $metainfo"
    else
        echo "skipped: appstreamcli is not installed (appstream)"
    fi

    # Started from a folder of its own with a fresh data folder: the game must find its
    # resources inside itself, not in the build tree or the working directory.
    local run="$root/../run"
    rm -rf "$run" && mkdir -p "$run/cwd"
    (cd "$run/cwd" && "$game" --headless --frames 5 --data-dir "$run/data" >"$run/out.txt" 2>&1)
    local status=$?
    [ $status -eq 0 ] || { fail "the installed game exited with $status"; cat "$run/out.txt"; }
    [ -d "$run/data" ] || fail "the installed game made no data folder"

    local reported; reported=$(cd "$run/cwd" && "$game" --version)
    [[ "$reported" =~ ^"gravity-duel $version (commit "([0-9a-f]{12}(-dirty)?|unknown)")"$ ]] || fail "--version printed \"$reported\""

    (cd "$run/cwd" && "$game" --no-such-option >"$run/bad.txt" 2>&1)
    status=$?
    [ $status -eq 2 ] || fail "an unknown option exited with $status, not 2"
    grep -q -- "--no-such-option" "$run/bad.txt" || fail "an unknown option's message does not name it: $(cat "$run/bad.txt")"

    # The manual page is generated from the same table as --help: every option --help lists,
    # with its value, must be in the page, and the page must name the data files.
    local help; help=$("$game" --help) || fail "--help failed"
    local rendered
    if command -v groff >/dev/null; then
        rendered=$(zcat "$manpage" | groff -man -Tascii -P-cbou -rLL=200n)
    else
        rendered=$(zcat "$manpage" | sed -e 's/\\-/-/g' -e 's/\\f[BIRP]//g' -e 's/^\.BI "\(.*\) " /\1 /')
    fi
    while read -r name value _; do
        case "$name" in --*) ;; *) continue ;; esac
        grep -qF -- "$name" <<<"$rendered" || fail "the manual page lacks $name"
        case "$value" in [A-Z]*|en\|es) grep -qF -- "$name $value" <<<"$rendered" || fail "the manual page lacks \"$name $value\"" ;; esac
    done <<<"$help"
    for file in Player_Settings.json Player_Achivements.json CustomGames.json analytics.jsonl; do
        grep -qF "$file" <<<"$rendered" || fail "the manual page's FILES lack $file"
    done
    if command -v groff >/dev/null; then
        local warnings; warnings=$(zcat "$manpage" | groff -man -ww -z 2>&1)
        [ -z "$warnings" ] || fail "groff warns about the manual page: $warnings"
    fi
}
