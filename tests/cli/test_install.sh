#!/usr/bin/env bash
# cmake --install into a temporary prefix: the three programs, the
# airport list and the manual pages; skyutil init from the installed tree
# builds the demo database from the installed list, without --csv.
set -u
SKY_BUILD=${SKY_BUILD:?the build directory}
tmp=$(mktemp -d "${TMPDIR:-/tmp}/sky-install.XXXXXX")
trap 'rm -rf "$tmp"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

prefix=$tmp/prefix
cmake --install "$SKY_BUILD" --prefix "$prefix" >"$tmp/log" 2>&1 || { cat "$tmp/log" >&2; fail "cmake --install failed"; }
for f in bin/skypln bin/skycal bin/skyutil; do
    [ -x "$prefix/$f" ] || fail "no program $f"
done
for f in share/skyplan/us-airports.csv share/man/man1/skypln.1 share/man/man1/skycal.1 share/man/man1/skyutil.1; do
    [ -s "$prefix/$f" ] || fail "no $f"
done
echo "ok: the programs, the airport list and the manual pages are installed"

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
