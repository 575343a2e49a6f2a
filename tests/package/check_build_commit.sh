#!/usr/bin/env bash
# check_build_commit.sh CMAKE SCRIPT GIT WORK_DIR: the script that writes the commit --version
# shows, run on the sources it meets: a git checkout, clean and with changes, a tarball's folder,
# a tarball unpacked inside another repository, and a machine without git.
set -u
cmake=$1 script=$2 git=$3 work=$4
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

# expect SOURCE_DIR GIT COMMIT: the written source must return COMMIT.
expect() {
    rm -f "$work/out.cpp"
    "$cmake" -DSOURCE_DIR="$1" -DGIT="$2" -DOUTPUT="$work/out.cpp" -P "$script" || { fail "the script failed on $1"; return; }
    grep -qF "return \"$3\";" "$work/out.cpp" || fail "$1 (git \"$2\"): expected $3, got: $(grep return "$work/out.cpp")"
}

rm -rf "$work" && mkdir -p "$work/repo/unpacked" "$work/tarball"
g() { "$git" -C "$work/repo" -c user.name=Tester -c user.email=tester@example.org "$@" >/dev/null; }
g init -q && echo one >"$work/repo/file" && g add file && g commit -q -m one
head=$("$git" -C "$work/repo" rev-parse HEAD | cut -c1-12)

expect "$work/repo" "$git" "$head"
expect "$work/tarball" "$git" unknown
expect "$work/repo/unpacked" "$git" unknown
expect "$work/repo" "" unknown
echo two >"$work/repo/file"
expect "$work/repo" "$git" "$head-dirty"

# A second run with the same commit leaves the file alone, so that nothing is rebuilt.
"$cmake" -DSOURCE_DIR="$work/repo" -DGIT="$git" -DOUTPUT="$work/out.cpp" -P "$script"
touch -d @0 "$work/out.cpp"
"$cmake" -DSOURCE_DIR="$work/repo" -DGIT="$git" -DOUTPUT="$work/out.cpp" -P "$script"
[ "$(stat -c %Y "$work/out.cpp")" = 0 ] || fail "an unchanged commit rewrote the file"

[ $failures -eq 0 ] && echo "build commit: ok"
exit $((failures > 0))
