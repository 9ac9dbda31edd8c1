#!/usr/bin/env bash
# The Debian package of this build (CPack): its name and control fields,
# its file list against what cmake --install writes, and the tree it
# unpacks into a scratch root: stripped programs, the data, the compressed
# manual pages, the documents, completion and menu entries; skyutil init
# and the menu entries' launcher from that tree.
set -u
SKY_BUILD=${SKY_BUILD:?the build directory}
SKY_SOURCE=${SKY_SOURCE:-$(cd "$(dirname "$0")/../.." && pwd)}
SKY_VERSION=${SKY_VERSION:?the project version}
tmp=$(mktemp -d "${TMPDIR:-/tmp}/sky-package.XXXXXX")
trap 'rm -rf "$tmp"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
for tool in cpack dpkg-deb dpkg-shlibdeps dpkg-parsechangelog file desktop-file-validate; do
    command -v "$tool" >/dev/null || fail "$tool is not installed (scripts/setup test)"
done
[ -f /usr/share/bash-completion/bash_completion ] || fail "bash-completion is not installed (scripts/setup test)"

arch=$(dpkg --print-architecture)
deb=$tmp/pkg/skyplan_${SKY_VERSION}_$arch.deb
(cd "$SKY_BUILD" && cpack -G DEB -B "$tmp/pkg") >"$tmp/log" 2>&1 || { cat "$tmp/log" >&2; fail "cpack failed"; }
[ -f "$deb" ] || fail "no $(basename "$deb"): $(ls "$tmp/pkg")"

field() { dpkg-deb --field "$deb" "$1"; }
[ "$(field Package)" = skyplan ] || fail "Package: $(field Package)"
[ "$(field Version)" = "$SKY_VERSION" ] || fail "Version: $(field Version)"
[ "$(field Architecture)" = "$arch" ] || fail "Architecture: $(field Architecture)"
for name in Section Maintainer Description; do
    [ -n "$(field "$name")" ] || fail "no $name"
done
for lib in libc6 libncursesw6 libstdc++6 libgeographiclib; do
    [[ "$(field Depends)" == *"$lib"* ]] || fail "Depends has no $lib: $(field Depends)"
done
echo "ok: $(basename "$deb"), its control fields and the dependencies of its programs"

# The file list: owned by root, nothing outside /usr, and exactly what
# cmake --install writes under /usr.
dpkg-deb --contents "$deb" >"$tmp/contents"
awk '$2 != "root/root" { print; bad = 1 } END { exit bad }' "$tmp/contents" || fail "files not owned by root"
awk '{ print $6 }' "$tmp/contents" | sed 's|^\./|/|' | grep -v '/$' | sort >"$tmp/packaged"
grep -v '^/usr/' "$tmp/packaged" && fail "files outside /usr"
DESTDIR=$tmp/installed cmake --install "$SKY_BUILD" --prefix /usr >"$tmp/log" 2>&1 || { cat "$tmp/log" >&2; fail "cmake --install"; }
(cd "$tmp/installed" && find . ! -type d | sed 's|^\.||' | sort) >"$tmp/wanted"
[ -s "$tmp/wanted" ] || fail "cmake --install wrote nothing"
diff "$tmp/wanted" "$tmp/packaged" >"$tmp/diff" || fail "the package is not what cmake --install writes (< installed only, > packaged only):
$(cat "$tmp/diff")"
echo "ok: the package holds every file cmake --install writes, and nothing else"

root=$tmp/root
dpkg-deb -x "$deb" "$root" || fail "dpkg-deb -x"
for program in skypln skycal skyutil skyfly; do
    [ -x "$root/usr/bin/$program" ] || fail "no /usr/bin/$program"
    file "$root/usr/bin/$program" | grep -q ', stripped' || fail "/usr/bin/$program is not stripped"
    gzip -dc "$root/usr/share/man/man1/$program.1.gz" | cmp -s - "$SKY_SOURCE/man/$program.1" \
        || fail "$program.1.gz is not man/$program.1"
    [ -e "$root/usr/share/bash-completion/completions/$program" ] || fail "no completion for $program"
done
[ -s "$root/usr/share/skyplan/us-airports.csv" ] || fail "no airport list"
head -1 "$root/usr/share/doc/skyplan/copyright" | grep -q '^Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' \
    || fail "the copyright file is not machine-readable"
gzip -dc "$root/usr/share/doc/skyplan/changelog.gz" >"$tmp/changelog"
[ "$(dpkg-parsechangelog -l "$tmp/changelog" -S Version)" = "$SKY_VERSION" ] \
    || fail "the changelog's last entry is not version $SKY_VERSION"
for program in skypln skycal skyfly; do
    entry=$root/usr/share/applications/$program.desktop
    desktop-file-validate "$entry" || fail "$program.desktop is not valid"
    grep -qxF "Exec=/usr/libexec/skyplan/skyplan-start $program" "$entry" || fail "$program.desktop: $(grep Exec "$entry")"
    grep -qxF "Terminal=true" "$entry" || fail "$program.desktop does not ask for a terminal"
    icon=$(sed -n 's/^Icon=//p' "$entry")
    [ -s "$root/usr/share/icons/hicolor/scalable/apps/$icon.svg" ] || fail "$program.desktop: no icon \"$icon\""
done
# bash-completion finds the completion of each program where it looks.
for program in skyutil skypln skycal skyfly; do
    XDG_DATA_DIRS=$root/usr/share HOME=$tmp bash -c 'source /usr/share/bash-completion/bash_completion &&
        __load_completion "$1" && complete -p "$1"' _ "$program" >/dev/null 2>&1 \
        || fail "bash-completion does not load the completion of $program from the tree"
done
echo "ok: stripped programs, data, manual pages, documents, completion and menu entries in the tree"

# skyutil init from the unpacked tree reads the airport list installed
# with it: a list of one airport gives one.
printf 'ident,name,state,latitude_deg,longitude_deg,elevation_ft\nKMCI,Kansas City International,MO,39.2976,-94.713898,1026\n' \
    >"$root/usr/share/skyplan/us-airports.csv"
(cd "$tmp" && "$root/usr/bin/skyutil" init fly >"$tmp/out" 2>&1) || fail "init: $(cat "$tmp/out")"
grep -q "ready: 1 airport, 0 lines skipped" "$tmp/out" || fail "init did not read the packaged list: $(cat "$tmp/out")"
echo "ok: skyutil init from the unpacked tree finds the packaged data"

# The launcher makes ~/flying on the first start and starts the program
# there (a stand-in that says where it runs and how it ends).
printf '#!/bin/sh\npwd >"$HOME/ran"\nexit "${STANDIN_STATUS:-0}"\n' >"$root/usr/bin/skypln"
launch() { HOME=$tmp/home "$root/usr/libexec/skyplan/skyplan-start" "$@" </dev/null >"$tmp/out" 2>&1; }
mkdir "$tmp/home"
launch skypln || fail "the launcher: $(cat "$tmp/out")"
[ -f "$tmp/home/flying/PARM.OVL" ] || fail "the launcher did not set ~/flying up"
[ "$(cat "$tmp/home/ran")" = "$tmp/home/flying" ] || fail "skypln ran in $(cat "$tmp/home/ran")"
printf 'x\n' >"$tmp/home/flying/PLANS/KEPT.FPN"
launch skypln || fail "the second start: $(cat "$tmp/out")"
[ -f "$tmp/home/flying/PLANS/KEPT.FPN" ] || fail "the second start set ~/flying up again"
STANDIN_STATUS=1 launch skypln "$tmp/elsewhere"
status=$?
[ "$status" = 1 ] || fail "a program that failed: the launcher ended with $status"
[ "$(cat "$tmp/home/ran")" = "$tmp/elsewhere" ] || fail "skypln did not run in the directory given"
grep -q "skypln ended with status 1" "$tmp/out" || fail "the failure is not told: $(cat "$tmp/out")"
launch skyutil
[ $? = 2 ] || fail "the launcher started a program other than skypln, skycal or skyfly"
echo "ok: the menu entries' launcher sets ~/flying up once and starts the program there"
