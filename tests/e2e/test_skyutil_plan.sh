#!/usr/bin/env bash
# A plan made and saved in the real planner, loaded from its library and
# printed; skyutil plan show of the saved file gives the printed page (but
# for the date and the time filed, which are skyutil's own), and plan list
# and plan export see it.
source "$(dirname "$0")/lib.sh"

demo=$SKY_TMP/demo
sky_init "$demo"
SKY_WORK=$demo
plan=$demo/PLANS/DAL-WIL.FPN

bin=$SKY_TMP/bin
sky_print_queue "$bin" "$SKY_TMP/job"

sky_start_faked "env PATH='$bin':\$PATH '$SKY_BUILD/skypln'"
sky_open_plan "181" 843
sky_form_speed_burn 120 10
sky_wait "FUEL WARNING"  # no flight time or fuel on board
sky_wait_gone "FUEL WARNING"
sky_type "s"
sky_wait_file "$plan"
# Quit, then the plan from the library, printed.
sky_type "q"
sky_wait "Do you want to save this file before EXIT ? Y-N"
sky_type "n"
sky_wait "Jane's Flight Planner Series 9.3"
sky_type "l"
sky_wait "DAL-WIL .FPN"
sky_keys Enter
sky_wait " Checkpoints "
sky_type "p"
sky_wait_file "$SKY_TMP/job"
sky_wait_gone "Printing Flight Plan...."
sky_pass "the planner saved the plan, loaded it from its library and printed it"

# The printed page (UTF-8 text) without the form feed that ends it.
tr -d '\f' <"$SKY_TMP/job" >"$SKY_TMP/printed"
(cd "$demo" && "$SKY_BUILD/skyutil" plan show DAL-WIL.FPN) >"$SKY_TMP/shown" || sky_fail "plan show failed"
[ "$(wc -l <"$SKY_TMP/shown")" = "$(wc -l <"$SKY_TMP/printed")" ] ||
    sky_fail "plan show has $(wc -l <"$SKY_TMP/shown") lines, the page $(wc -l <"$SKY_TMP/printed")"
diff <(sed '3,4d' "$SKY_TMP/printed") <(sed '3,4d' "$SKY_TMP/shown") >"$SKY_TMP/diff" ||
    sky_fail "plan show differs from the printed page: $(cat "$SKY_TMP/diff")"
grep -q "^  FLIGHT PLAN FOR \.\.\.  " "$SKY_TMP/shown" || sky_fail "no date line: $(head -4 "$SKY_TMP/shown")"
grep -q "Airport          :  DALLAS LOVE FIELD" "$SKY_TMP/shown" || sky_fail "no departure: $(cat "$SKY_TMP/shown")"
sky_pass "plan show gives the printed page"

listed=$(cd "$demo" && "$SKY_BUILD/skyutil" plan list)
[[ "$listed" == "DAL-WIL.FPN   DALLAS LOVE FIELD    "*" 120" ]] || sky_fail "plan list: $listed"
(cd "$demo" && "$SKY_BUILD/skyutil" plan export --gpx DAL-WIL.FPN -o route.gpx) || sky_fail "export failed"
# An airport by its ident, its name in the description.
grep -q "<name>KDAL</name>" "$demo/route.gpx" || sky_fail "GPX: $(cat "$demo/route.gpx")"
grep -q "<desc>DALLAS LOVE FIELD</desc>" "$demo/route.gpx" || sky_fail "GPX: $(cat "$demo/route.gpx")"
sky_pass "plan list and plan export see the saved plan"
