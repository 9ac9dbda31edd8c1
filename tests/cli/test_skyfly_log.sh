#!/usr/bin/env bash
# skyfly's event log from a replay, its standard output not a terminal:
# without PLAN it follows the plan saved last and says which on standard
# error; the events go to standard output alone.
set -u
SKY_BUILD=${SKY_BUILD:?the build directory}
SKY_SOURCE=${SKY_SOURCE:-$(cd "$(dirname "$0")/../.." && pwd)}
tmp=$(mktemp -d "${TMPDIR:-/tmp}/sky-flylog.XXXXXX")
trap 'rm -rf "$tmp"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
flight=$SKY_SOURCE/tests/data/flights/phnl-phmk

"$SKY_BUILD/skyutil" init --quiet "$tmp/w" >/dev/null || fail "init"
cd "$tmp/w" || fail "no working directory"
cp "$flight/DAN-MOL.FPN" PLANS/
touch -d '2020-01-01' PLANS/DAL-WIL.FPN

"$SKY_BUILD/skyfly" --replay "$flight/nmea.log" --rate 10000 >"$tmp/out" 2>"$tmp/err" || fail "skyfly: $(cat "$tmp/err")"
grep -qx "skyfly: following PLANS/DAN-MOL.FPN, the plan saved last" "$tmp/err" || fail "the plan not told: $(cat "$tmp/err")"
grep -q "passed KOKOHD (checkpoint 1 of 3)" "$tmp/out" || fail "no passage: $(cat "$tmp/out")"
grep -q "following" "$tmp/out" && fail "the plan's name among the events"

# Named, nothing more is said.
"$SKY_BUILD/skyfly" --json --replay "$flight/nmea.log" --rate 10000 DAL-WIL.FPN >"$tmp/out" 2>"$tmp/err" || fail "skyfly DAL-WIL.FPN: $(cat "$tmp/err")"
[ -s "$tmp/err" ] && fail "standard error: $(cat "$tmp/err")"
python3 -c 'import json,sys; [json.loads(l) for l in open(sys.argv[1])]' "$tmp/out" || fail "not JSON lines: $(cat "$tmp/out")"

# A recording with seven minutes left out (23 NM flown in 105 s of
# receive time), replayed fast: the silence and the move count in the
# recording's own time, so the flight goes on after the gap.
python3 - "$flight/nmea-timed.log" >"$tmp/gap.log" <<'PY'
import sys
group = None
for line in open(sys.argv[1]):
    fields = line.split(" ", 1)[1].split(",")
    if fields[0] in ("$GPRMC", "$GPGGA"):
        group = fields[1]
    if not ("223900" <= group < "224600"):
        sys.stdout.write(line)
PY
"$SKY_BUILD/skyfly" --replay "$tmp/gap.log" --rate 10000 DAN-MOL.FPN >"$tmp/out" 2>"$tmp/err" || fail "skyfly gap.log: $(cat "$tmp/err")"
for event in "no position for 5 s" "positions again from NMEA" "passed KOKOHD" "passed CHANNEL" "passed MOLOKAI AIRPORT (destination)"; do
    grep -qF "$event" "$tmp/out" || fail "after the gap, no \"$event\": $(cat "$tmp/out")"
done
echo "PASS: the event log names the plan saved last; a replay's gap counts in its own time"
