#!/usr/bin/env bash
# The recorded flight sent to skyfly over real UDP: the passage times it
# shows agree with the simulator's own within 5 s; S stores them in the
# plan, and the planner's leg log shows them again.
source "$(dirname "$0")/lib.sh"
sky_need python3

demo=$SKY_TMP/demo
sky_init "$demo"
SKY_WORK=$demo
flight=$SKY_SOURCE/tests/data/flights/phnl-phmk
cp "$flight/DAN-MOL.FPN" "$demo/PLANS/"
before=$(cat "$demo/PLANS/DAN-MOL.FPN")
port=$(python3 -c 'import socket; s=socket.socket(socket.AF_INET, socket.SOCK_DGRAM); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')

sky_start "'$SKY_BUILD/skyfly' --listen 127.0.0.1:$port DAN-MOL.FPN"
sky_wait "Waiting: UDP 127.0.0.1:$port"
sky_wait "No position yet"
# The suite's colours: labels yellow, the rest in PARM.OVL's, the warning light red.
row2=$(sky_screen_colours | sed -n 2p)
[[ "$row2" == *$'\e[93m'"DAN-MOL.FPN"* ]] || sky_fail "row 2 colours: $row2"
row3=$(sky_screen_colours | sed -n 3p)
[[ "$row3" == *$'\e[91m'" No position yet"* ]] || sky_fail "row 3 colours: $row3"
sky_pass "listening"

python3 "$SKY_SOURCE/tests/e2e/udpsend.py" "$flight/nmea-timed.log" "$port" 40 || sky_fail "the sender failed"
sky_wait "Positions 506   Refused 0"
sky_expect_row 2 "NMEA from 127.0.0.1:"
# Each passage shown within 5 s of when the simulator's route manager passed it.
seconds() { IFS=: read -r h m s <<<"$1"; echo $((10#$h * 3600 + 10#$m * 60 + 10#$s)); }
n=0
while IFS=, read -r name lat lon after by; do
    [ "$name" = waypoint ] && continue
    row=$(sky_screen | grep -F " $name " | grep -E "[0-9]{2}:[0-9]{2}:[0-9]{2}Z" | head -1)
    [ -n "$row" ] || sky_fail "no passage shown for $name"
    shown=$(grep -oE "[0-9]{2}:[0-9]{2}:[0-9]{2}Z" <<<"$row" | head -1)
    t=$(seconds "${shown%Z}")
    lo=$(($(seconds "${after:11:8}") - 5)) hi=$(($(seconds "${by:11:8}") + 5))
    [ "$t" -ge "$lo" ] && [ "$t" -le "$hi" ] || sky_fail "$name shown at $shown, passed between $after and $by"
    n=$((n + 1))
done <"$flight/passages.csv"
[ "$n" = 4 ] || sky_fail "$n passages compared"
sky_pass "the four passages within 5 s of the simulator's"

# No more positions: the feed is told silent after 5 s.
sky_wait "NO POSITION since"
sky_pass "the silent feed told"

sky_type "s"
sky_wait "Actual times stored in the plan."
grep -q '^"ACTUALS",0,2027-01-03T22:3' "$demo/PLANS/DAN-MOL.FPN" || sky_fail "no actuals line: $(cat -A "$demo/PLANS/DAN-MOL.FPN")"
[ "$(head -c ${#before} "$demo/PLANS/DAN-MOL.FPN")" = "$before" ] || sky_fail "the plan's other lines changed"
sky_type "q"
[ "$(sky_wait_exit)" = 0 ] || sky_fail "skyfly did not end with status 0"
sky_pass "S stored the actual times in the plan file"

# skyutil shows them too: the page, the nav log beside the estimates, JSON.
(cd "$demo" && "$SKY_BUILD/skyutil" plan show DAN-MOL.FPN) | grep -q "22:38T'OFF 22:38" || sky_fail "plan show has no takeoff time"
navlog=$(cd "$demo" && "$SKY_BUILD/skyutil" plan navlog DAN-MOL.FPN --date 2027-01-03)
grep -qE "^DANIEL K IN KOKOHD .* 0:04  0:04  0:04 " <<<"$navlog" || sky_fail "plan navlog: $navlog"
(cd "$demo" && "$SKY_BUILD/skyutil" plan show --json DAN-MOL.FPN) | python3 -c '
import json, sys
plan = json.load(sys.stdin)
assert plan["takeoffActual"].startswith("2027-01-03T22:38:"), plan["takeoffActual"]
assert [c["timeActual"][:16] for c in plan["checkpoints"]] == ["2027-01-03T22:42", "2027-01-03T22:47", "2027-01-03T22:52"], plan["checkpoints"]
' || sky_fail "plan show --json has not the actual times"
sky_pass "skyutil plan show, navlog and --json give the actual times"

sky_start "'$SKY_BUILD/skypln'"
sky_wait "Jane's Flight Planner Series 9.3"
sky_type "l"
sky_wait "Flight Plan Library"
sky_keys Enter
sky_wait " Checkpoints "
sky_type "c"
sky_wait "Press Any Key"
sky_expect_row 6 "       DANIEL K IN         46                      22:38T'OFF 22:38"
sky_expect_row 8 "                      14          4           4               0.7"
sky_expect_row 9 "       KOKOHD              32        0: 4           0:04           0.7"
sky_expect_row 15 "       MOLOKAI AIR          0        0:14           0:14           2.3"
sky_pass "the planner's leg log shows the stored actual times"

# The same flight replayed in the event log, its track written as GPX that
# gpsbabel reads: one point a second of the recording.
sky_need gpsbabel
(cd "$demo" && "$SKY_BUILD/skyfly" --replay "$flight/nmea-timed.log" --rate 1000 --track "$SKY_TMP/track.gpx" DAN-MOL.FPN) \
    >"$SKY_TMP/events" || sky_fail "the replay failed"
grep -q "passed KOKOHD (checkpoint 1 of 3)" "$SKY_TMP/events" || sky_fail "replay events: $(cat "$SKY_TMP/events")"
points=$(gpsbabel -t -i gpx -f "$SKY_TMP/track.gpx" -o unicsv -F - | tail -n +2 | wc -l)
[ "$points" = 253 ] || sky_fail "gpsbabel read $points track points"
sky_pass "the replayed track as GPX, read by gpsbabel"
