#!/usr/bin/env bash
# A plan to an airport named ÑANDU, typed as ñan at the airport prompt: the
# planner saves it under the UTF-8 name DAL-ÑAN.FPN, its library lists the
# name by its code page 437 characters and opens it, and skyutil lists,
# shows and finds it. A plan file named in code page 437 bytes (made on an
# old machine) still lists and opens.
source "$(dirname "$0")/lib.sh"
sky_need python3

demo=$SKY_TMP/demo
sky_init "$demo"
SKY_WORK=$demo
printf '%s\n' 'ident,name,state,latitude_deg,longitude_deg,elevation_ft' \
    'KDAL,Dallas Love Field,TX,32.847099,-96.851799,487' \
    'XNAN,Ñandu Ranch,TX,33.2,-97.1,650' >"$SKY_TMP/nandu.csv"
"$SKY_BUILD/skyutil" airports import "$SKY_TMP/nandu.csv" "$demo/AIRPORTS" >/dev/null || sky_fail "import failed"
found=$(cd "$demo" && "$SKY_BUILD/skyutil" airports find ñandu)
[[ "$found" == "    2  ÑANDU RANCH"* ]] || sky_fail "airports find ñandu: $found"
sky_pass "airports find ñandu finds ÑANDU RANCH"

plan=$demo/PLANS/DAL-ÑAN.FPN
sky_start_faked "'$SKY_BUILD/skypln'"
# The destination typed by its name as UTF-8 keys: ñ is the code page's.
sky_open_plan 1 "ñan"
sky_form_speed_burn 120 10
sky_wait "FUEL WARNING"
sky_wait_gone "FUEL WARNING"
sky_type "s"
sky_wait_file "$plan"
[ "$(ls "$demo/PLANS")" = "DAL-ÑAN.FPN" ] || sky_fail "the plan directory holds: $(ls "$demo/PLANS" | od -c | head -3)"
sky_pass "the planner saves the plan as the UTF-8 name DAL-ÑAN.FPN"

# An old file named in code page 437 (0xA5 is Ñ).
cp "$plan" "$demo/PLANS/OLD-$(printf '\245')AN.FPN"
sky_type "q"
sky_wait "Do you want to save this file before EXIT ? Y-N"
sky_type "n"
sky_wait "Jane's Flight Planner Series 9.3"
sky_type "l"
sky_wait "DAL-ÑAN .FPN"
sky_wait "OLD-ÑAN .FPN"
sky_keys Enter
sky_wait " Checkpoints "
sky_expect_row 6 "Destination Airport. ÑANDU RANCH"
sky_type "q"
sky_wait "Jane's Flight Planner Series 9.3"
sky_type "l"
sky_wait "OLD-ÑAN .FPN"
sky_keys Down Enter
sky_wait " Checkpoints "
sky_expect_row 6 "Destination Airport. ÑANDU RANCH"
sky_pass "Load Old Plan lists both names by their characters and opens each"

cd "$demo" || sky_fail "no $demo"
listed=$("$SKY_BUILD/skyutil" plan list)
[[ "$listed" == "DAL-ÑAN.FPN   DALLAS LOVE FIELD    ÑANDU RANCH"*$'\n'"OLD-ÑAN.FPN   DALLAS LOVE FIELD    ÑANDU RANCH"* ]] ||
    sky_fail "plan list: $listed"
"$SKY_BUILD/skyutil" plan list --json | python3 -c '
import json, sys
plans = json.loads(sys.stdin.buffer.read().decode("utf-8"))
assert [p["file"] for p in plans] == ["DAL-ÑAN.FPN", "OLD-ÑAN.FPN"], plans
assert all(p["destination"]["airportName"] == "ÑANDU RANCH" for p in plans), plans
' || sky_fail "plan list --json"
for name in DAL-ÑAN.FPN OLD-ÑAN.FPN; do
    "$SKY_BUILD/skyutil" plan show "$name" | grep -q "Airport          :  ÑANDU RANCH" || sky_fail "plan show $name"
    "$SKY_BUILD/skyutil" plan show --json "$name" | python3 -c '
import json, sys
plan = json.loads(sys.stdin.buffer.read().decode("utf-8"))
assert plan["file"] == "PLANS/" + sys.argv[1], plan["file"]
assert plan["destination"]["airportName"] == "ÑANDU RANCH"
' "$name" || sky_fail "plan show --json $name"
done
sky_pass "skyutil plan list and plan show take both names, as UTF-8"
