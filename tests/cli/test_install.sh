#!/usr/bin/env bash
# cmake --install into a temporary prefix: the four programs, the
# airport list, the compressed manual pages, the bash completion and the
# menu entries; skyutil init from the installed tree builds the demo
# database from the installed list, without --csv.
set -u
SKY_BUILD=${SKY_BUILD:?the build directory}
SKY_SOURCE=${SKY_SOURCE:-$(cd "$(dirname "$0")/../.." && pwd)}
tmp=$(mktemp -d "${TMPDIR:-/tmp}/sky-install.XXXXXX")
trap 'rm -rf "$tmp"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

prefix=$tmp/prefix
cmake --install "$SKY_BUILD" --prefix "$prefix" >"$tmp/log" 2>&1 || { cat "$tmp/log" >&2; fail "cmake --install failed"; }
for f in bin/skypln bin/skycal bin/skyutil bin/skyfly; do
    [ -x "$prefix/$f" ] || fail "no program $f"
done
for f in share/skyplan/us-airports.csv share/man/man1/skypln.1.gz share/man/man1/skycal.1.gz \
    share/man/man1/skyutil.1.gz share/man/man1/skyfly.1.gz share/bash-completion/completions/skyutil \
    share/bash-completion/completions/skypln share/bash-completion/completions/skycal \
    share/bash-completion/completions/skyfly share/applications/skypln.desktop share/applications/skycal.desktop \
    share/applications/skyfly.desktop \
    share/icons/hicolor/scalable/apps/skyplan.svg share/doc/skyplan/copyright share/doc/skyplan/changelog.gz; do
    [ -s "$prefix/$f" ] || fail "no $f"
done
for page in skypln skycal skyutil skyfly; do
    gzip -dc "$prefix/share/man/man1/$page.1.gz" | cmp -s - "$SKY_SOURCE/man/$page.1" || fail "$page.1.gz is not man/$page.1"
done
# The menu entries start the launcher installed under this prefix.
for program in skypln skycal skyfly; do
    grep -qxF "Exec=$prefix/libexec/skyplan/skyplan-start $program" "$prefix/share/applications/$program.desktop" \
        || fail "$program.desktop does not start the installed launcher"
done
[ -x "$prefix/libexec/skyplan/skyplan-start" ] || fail "no launcher"
echo "ok: the programs, the airport list, the manual pages, completion and menu entries are installed"

# From elsewhere, through PATH, as a user would after the install.
(cd "$tmp" && PATH=$prefix/bin:$PATH skyutil init --quiet fly >"$tmp/out" 2>"$tmp/err") \
    || fail "skyutil init from the installed tree: $(cat "$tmp/err")"
for f in PARM.OVL AIRPORTS/AIRPORT.DAT AIRPORTS/RECORD.IDX AIRPORTS/K.IDX AIRCRAFT/AIRCRAFT.DAT ZUMARA.EXE; do
    [ -s "$tmp/fly/$f" ] || fail "init made no $f"
done
grep -qF "'$prefix/bin/skyutil' menu" "$tmp/fly/ZUMARA.EXE" || fail "ZUMARA.EXE does not start the installed skyutil"
(cd "$tmp/fly" && "$prefix/bin/skyutil" airports find "KANSAS CITY" | grep -q "KANSAS CITY") \
    || fail "the installed database has no Kansas City"
echo "ok: skyutil init from the installed tree builds the demo database"

# The list it read is the installed one: a list of one airport gives one.
printf 'ident,name,state,latitude_deg,longitude_deg,elevation_ft\nKMCI,Kansas City International,MO,39.2976,-94.713898,1026\n' \
    >"$prefix/share/skyplan/us-airports.csv"
(cd "$tmp" && "$prefix/bin/skyutil" init one >"$tmp/out" 2>&1) || fail "init one: $(cat "$tmp/out")"
grep -q "ready: 1 airport, 0 lines skipped" "$tmp/out" || fail "init did not read the installed list: $(cat "$tmp/out")"
echo "ok: the installed list is the one found"
