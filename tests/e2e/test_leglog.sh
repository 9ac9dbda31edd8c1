#!/usr/bin/env bash
# A new plan on the demo data filled in on the form, two checkpoints with
# their leg log and summary, then the plan printed through a stand-in print
# system: the page reaches `lp` as UTF-8 text, LF lines, the form feed last.
source "$(dirname "$0")/lib.sh"

demo=$SKY_TMP/demo
sky_init "$demo"
SKY_WORK=$demo

bin=$SKY_TMP/bin
sky_print_queue "$bin" "$SKY_TMP/job"

sky_start_faked "env PATH='$bin:$PATH' '$SKY_BUILD/skypln'"
sky_open_plan "181" 843

# Before the ground speed and fuel burn are filled in there is no log.
sky_type "c"
sky_wait "You MUST fill out the flightplan before adding checkpoints."
sky_wait_gone "You MUST fill out"

sky_fill_speed_and_burn

sky_type "c"
sky_wait "<C>heckpoints   <W>ind Corrections    <Q>uit"
sky_expect_row 11 "Fuel/Hr =  10   GSpeed =  120  ASpeed ="
sky_type "c"
sky_add_checkpoints waco 90 hobby 118
sky_expect_row 1 "       LOCATION     DISTANCE     TIME EST   TIME ACTUAL   FUEL(  10 fph)"
sky_expect_row 6 "       DALLAS LOVE        208                      _____T'OFF 00:00"
sky_expect_row 8 "                      90         45          _____            7.5"
sky_expect_row 9 "       WACO               118        0:45          _____           7.5"
sky_expect_row 11 "                     118         59          _____            9.8"
sky_expect_row 12 "       HOBBY                0        1:44          _____          17.3"
sky_pass "the leg log of two checkpoints"

sky_keys Space
sky_wait "Re-enter checkpoints from scratch? Y/N"
sky_expect_row 15 " 2 checkpoints entered for 208 statute miles"
sky_expect_row 16 "Undocumented mileage : 0 statute miles"
# Five characters of the cumulative fuel: " 17.3" of 17.33333.
sky_expect_row 17 "Fuel used this leg: 17.3 gals/pounds at a rate of 10 /Hr"
sky_expect_row 18 "Estimated time this leg:  1 Hr 44 Min"
# The box interior yellow on black (SGR 93;40).
row15=$(sky_screen_colours | sed -n 15p)
[[ "$row15" == *$'\e[93m\e[40m'*" 2 checkpoints entered for"* ]] || sky_fail "row 15 colours: $row15"
sky_pass "the summary box"

sky_type "n"
sky_wait " Checkpoints "
sky_expect_row 5 "Departure Airport... DALLAS LOVE FIELD"
sky_pass "back on the restored form"

sky_type "p"
sky_wait_file "$SKY_TMP/job"
sky_wait_gone "Printing Flight Plan...."
job=$SKY_TMP/job
[ "$(tail -c 1 "$job")" = $'\f' ] || sky_fail "the page does not end with the form feed"
grep -q $'\r' "$job" && sky_fail "CR in the text page"
head -c -1 "$job" >"$SKY_TMP/page"
grep -qx "  Wind Bearing FROM : 0°  @ Windspeed : 0 MPH" "$SKY_TMP/page" ||
    sky_fail "no wind bearing in UTF-8: $(grep "Wind Bearing" "$SKY_TMP/page" | od -c | head -3)"
grep -qx "  FLIGHT PLAN FOR ...  Monday June  21, 1993" "$SKY_TMP/page" || sky_fail "no heading: $(head -5 "$SKY_TMP/page")"
grep -q "^  TIME FILED: 14:0[5-9]:[0-5][0-9]$" "$SKY_TMP/page" || sky_fail "no time filed"
grep -qx "  Wind Course correction - FLY : No Correction Entered" "$SKY_TMP/page" || sky_fail "no wind line"
grep -qx "       HOBBY                0        1:44          _____          17.3" "$SKY_TMP/page" ||
    sky_fail "no checkpoint row: $(grep HOBBY "$SKY_TMP/page")"
[ "$(tail -n 1 "$SKY_TMP/page")" = "                                             ===== Arrival Time" ] ||
    sky_fail "last line: $(tail -n 1 "$SKY_TMP/page")"
sky_pass "the printed page"
