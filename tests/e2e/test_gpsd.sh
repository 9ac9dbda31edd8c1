#!/usr/bin/env bash
# skyfly --gpsd: gpsfake replays the recorded flight's NMEA to a gpsd of its
# own, skyfly takes the positions through libgps, and its event lines tell
# each passage within 5 s of the simulator's own.
source "$(dirname "$0")/lib.sh"
PATH=$PATH:/usr/sbin:/sbin
sky_need gpsfake gpsd python3

demo=$SKY_TMP/demo
sky_init "$demo"
flight=$SKY_SOURCE/tests/data/flights/phnl-phmk
cp "$flight/DAN-MOL.FPN" "$demo/PLANS/"
port=$(python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')

# gpsd and gpsfake are ended with the test.
gpsfake -1 -q -c 0.02 -P "$port" "$flight/nmea.log" >"$SKY_TMP/gpsfake.log" 2>&1 &
faker=$!
trap 'kill $faker 2>/dev/null; sky_cleanup' EXIT
# gpsd answers once gpsfake has started it.
for _ in $(seq 100); do
    python3 -c "import socket; socket.create_connection(('127.0.0.1', $port), 1)" 2>/dev/null && break
    sleep 0.1
done
(cd "$demo" && exec timeout 120 "$SKY_BUILD/skyfly" --log --json --gpsd="127.0.0.1:$port" DAN-MOL.FPN) >"$SKY_TMP/events" 2>"$SKY_TMP/err" &
flyer=$!
# Once the destination is passed, gpsfake (and its gpsd) are ended: skyfly
# says gpsd has gone and ends.
for _ in $(seq 600); do
    grep -q '"name": "MOLOKAI AIRPORT"' "$SKY_TMP/events" && break
    kill -0 $flyer 2>/dev/null || break
    sleep 0.1
done
kill $faker 2>/dev/null
wait $flyer
status=$?
[ "$status" = 1 ] || sky_fail "skyfly ended with $status when gpsd went: $(cat "$SKY_TMP/events" "$SKY_TMP/err")"
grep -q "gpsd has gone" "$SKY_TMP/err" || sky_fail "gpsd's end not told: $(cat "$SKY_TMP/err")"
grep -q '"event": "feed", .*"source": "gpsd"' "$SKY_TMP/events" || sky_fail "no positions from gpsd: $(cat "$SKY_TMP/err" "$SKY_TMP/gpsfake.log")"
python3 - "$SKY_TMP/events" "$flight/passages.csv" <<'PY' || sky_fail "passages: $(cat "$SKY_TMP/events")"
import csv, datetime, json, sys
def t(s): return datetime.datetime.strptime(s, "%Y-%m-%dT%H:%M:%SZ").timestamp()
passed = {}
for line in open(sys.argv[1]):
    e = json.loads(line)
    if e["event"] == "passed":
        passed[e["name"]] = t(e["timeUtc"])
rows = list(csv.DictReader(open(sys.argv[2])))
for r in rows:
    at = passed[r["waypoint"]]
    assert t(r["passedAfterUtc"]) - 5 <= at <= t(r["passedByUtc"]) + 5, (r, at)
assert len(rows) == 4
PY
sky_pass "gpsd's positions through libgps: the four passages within 5 s"
