#!/usr/bin/env bash
# skyutil magvar against an evaluation of the same coefficient file written
# here (wmmreference.py): points over the globe, poles excepted, at heights
# and dates through the model's years, within 0.05 degrees; and the model
# found by the installed skyutil.
set -u
SKY_BUILD=${SKY_BUILD:?the build directory}
SKY_SOURCE=${SKY_SOURCE:-$(cd "$(dirname "$0")/../.." && pwd)}
fail() { echo "FAIL: $*" >&2; exit 1; }
command -v python3 >/dev/null || fail "python3 is not installed (scripts/setup test)"
skyutil=$SKY_BUILD/skyutil
cof=$SKY_SOURCE/data/WMM2025.COF
tmp=$(mktemp -d "${TMPDIR:-/tmp}/sky-magvar.XXXXXX")
trap 'rm -rf "$tmp"' EXIT

# LAT LON (east positive) FEET DATE
cases="
47.45 -122.31 0 2025-06-01
42.36 -71.01 0 2025-06-01
61.17 -149.99 150 2026-02-28
21.32 -157.92 13 2027-12-31
64.13 -21.94 0 2025-01-01
-33.95 151.18 0 2029-07-15
-54.8 -68.3 1000 2030-01-01
-77.85 166.67 0 2025-03-20
78.25 15.47 0 2028-02-29
51.47 -0.45 35000 2026-10-10
35.55 139.78 41000 2027-04-01
1.36 103.99 0 2025-09-09
-1.32 36.93 5000 2028-11-30
-26.14 28.25 5558 2029-12-31
19.43 -99.07 7316 2026-06-15
-12.02 -77.11 100 2027-08-08
55.97 37.41 0 2025-12-25
-41.33 174.81 0 2029-02-01
0 0 0 2025-01-01
0 -180 60000 2030-01-01
-89 -30 0 2026-01-01
89 120 0 2027-01-01
30 90 90000 2028-05-05
-60 -60 -1000 2025-07-04
"
python3 "$SKY_SOURCE/tests/cli/wmmreference.py" --check "$skyutil" "$cof" <<<"$cases" >"$tmp/out" \
    || fail "magvar and the reference evaluation differ: $(cat "$tmp/out")"
echo "ok: magvar agrees with the reference evaluation: $(cat "$tmp/out")"

# The installed skyutil finds the installed model, from anywhere.
prefix=$tmp/prefix
cmake --install "$SKY_BUILD" --prefix "$prefix" >"$tmp/log" 2>&1 || { cat "$tmp/log" >&2; fail "cmake --install failed"; }
for f in wmm2025.wmm wmm2025.wmm.cof; do
    [ -s "$prefix/share/skyplan/$f" ] || fail "no share/skyplan/$f installed"
done
# The one it reads is the installed one: a damaged copy is refused.
cp "$prefix/share/skyplan/wmm2025.wmm.cof" "$tmp/kept.cof"
printf 'WRONG-ID' | dd of="$prefix/share/skyplan/wmm2025.wmm.cof" conv=notrunc status=none
(cd / && "$prefix/bin/skyutil" magvar 47.45N 122.31W >"$tmp/out" 2>"$tmp/err") \
    && fail "the installed skyutil did not read the installed model: $(cat "$tmp/out")"
grep -q "cannot read the magnetic model" "$tmp/err" || fail "a damaged model gave: $(cat "$tmp/err")"
cp "$tmp/kept.cof" "$prefix/share/skyplan/wmm2025.wmm.cof"
(cd / && "$prefix/bin/skyutil" magvar 47.45N 122.31W --date 2025-06-01 >"$tmp/out" 2>"$tmp/err") \
    || fail "the installed skyutil: $(cat "$tmp/err")"
[ "$(cat "$tmp/out")" = "$(printf 'variation 15.0 E\nannualChange 0.12 W')" ] || fail "installed magvar gave $(cat "$tmp/out")"
echo "ok: the installed skyutil reads the installed model"
