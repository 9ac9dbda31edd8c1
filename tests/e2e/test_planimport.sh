#!/usr/bin/env bash
# A plan made in the planner, exported as a GPX route and imported again
# with skyutil: Load Old Plan shows the imported plan's form, once its
# ground speed and fuel burn (which a route does not carry) are typed in,
# as it showed the planner's own, and the log has the same checkpoints
# (the last, at the destination, is the destination and comes back named
# by its airport).
source "$(dirname "$0")/lib.sh"

demo=$SKY_TMP/demo
sky_init "$demo"
SKY_WORK=$demo
plan=$demo/PLANS/DAL-WIL.FPN

# Leaves the plan menu for the main menu, not saving.
to_main_menu() {
    sky_type "q"
    sky_until "no main menu after Quit" _sky_has_menu_or_question
    if sky_screen | grep -q "save this file before EXIT"; then sky_type "n"; fi
    sky_wait "Jane's Flight Planner Series 9.3"
}
_sky_has_menu_or_question() { sky_screen | grep -qE "Planner Series 9.3|save this file before EXIT"; }

# The library's first plan loaded: the form (rows 1-23) and the log.
load_and_capture() {
    sky_type "l"
    sky_wait "Flight Plan Library"
    sky_keys Enter
    sky_wait " Checkpoints "
}

sky_start_faked "'$SKY_BUILD/skypln'"
sky_plan_with_checkpoints
sky_type "s"
sky_wait_file "$plan"
to_main_menu

load_and_capture
sky_screen | sed -n 1,23p >"$SKY_TMP/form.own"
sky_type "c"
sky_wait "Press Any Key"
sky_screen >"$SKY_TMP/log.own"
sky_keys Space
sky_wait "Re-enter checkpoints from scratch? Y/N"
sky_type "n"
sky_wait " Checkpoints "
to_main_menu
sky_pass "the planner's own plan, loaded"

(cd "$demo" && "$SKY_BUILD/skyutil" plan export --gpx DAL-WIL.FPN -o route.gpx) || sky_fail "export failed"
mv "$plan" "$SKY_TMP/own.FPN"
out=$(cd "$demo" && "$SKY_BUILD/skyutil" plan import route.gpx 2>&1) || sky_fail "import failed: $out"
[ "$(head -1 <<<"$out")" = "PLANS/DAL-WIL.FPN" ] || sky_fail "import said: $out"
grep -q "^no ground speed yet: the planner asks for it" <<<"$out" || sky_fail "import said: $out"
sky_pass "the plan exported as GPX and imported again"

load_and_capture
sky_expect_row 5 "Departure Airport... DALLAS LOVE FIELD"
sky_expect_row 6 "Destination Airport. WILLIAM P HOBBY AIRP"
sky_expect_row 7 "Nautical Miles...... 208"
sky_fill_speed_and_burn
sky_screen | sed -n 1,23p >"$SKY_TMP/form.imported"
diff "$SKY_TMP/form.own" "$SKY_TMP/form.imported" >"$SKY_TMP/diff" ||
    sky_fail "the imported plan's form differs: $(cat "$SKY_TMP/diff")"
sky_pass "Load Old Plan shows the imported plan's form as the planner's own"

sky_type "c"
sky_wait "Press Any Key"
sky_screen >"$SKY_TMP/log.imported"
# The same rows; the legs, placed on the geodesic and measured again, within a mile.
names() { sed -n '6p;9p' "$1" | cut -c1-19; }
diff <(names "$SKY_TMP/log.own") <(names "$SKY_TMP/log.imported") >"$SKY_TMP/diff" ||
    sky_fail "the imported log differs: $(cat "$SKY_TMP/diff")"
sky_expect_row 9 "       WACO"
sky_expect_row 12 "       WILLIAM P H"
for row in 8 11; do
    own=$(sed -n "${row}p" "$SKY_TMP/log.own" | awk '{print $1}')
    got=$(sky_row "$row" | awk '{print $1}')
    [ $((own - got)) -le 1 ] && [ $((got - own)) -le 1 ] || sky_fail "leg of row $row: $got, the planner's $own"
done
sky_pass "the imported plan's log has the planner's checkpoints"
