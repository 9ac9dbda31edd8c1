#!/usr/bin/env bash
# A whole plan on the demo data: a new plan edited on the form, corrected
# for wind (which saves it), saved on Quit, loaded from the plan library
# with its values, and deleted.
source "$(dirname "$0")/lib.sh"

demo=$SKY_TMP/demo
sky_init "$demo"
SKY_WORK=$demo
plan=$demo/PLANS/DAL-WIL.FPN

sky_start_faked "'$SKY_BUILD/skypln'"
sky_open_plan "181" 843
sky_expect_at 22 10 " Edit   Save   Print   Checkpoints   Delete   Wind   Quit"
sky_pass "the plan menu under the form"

# Edit: purpose, TAS, departure time, fuel on board, fuel burn, route,
# aircraft and ground speed; the heading field ends the walk.
sky_type "e"
sky_wait "PgUp-first line."
sky_keys Down Down Down
sky_type "business"; sky_keys Enter
sky_type "125"; sky_keys Enter
sky_type "0930"         # two-character fields move on by themselves
sky_keys Enter Enter    # estimated time left empty
sky_type "0500"
sky_type "9"; sky_keys Enter
sky_type "direct"; sky_keys Enter
sky_type "c172"; sky_keys Enter
sky_type "120"; sky_keys Enter
sky_keys PgDn Enter  # the heading left, and any field after it
sky_wait "Use TAB Key or SPACE Bar to Select"
sky_expect_at 8 27 "business"   # the screen shows what was typed
sky_expect_at 5 67 "120"
sky_pass "the form is edited"

# Wind: the result, then the form brought up to date; the plan is saved.
sky_type "w"
sky_wait "Enter airplane TAS please ?"
sky_expect_at 18 25 "Initial True Course: SSE 157°"
sky_expect_at 19 20 "Groundspeed:  120    True Airspeed: 125"
sky_type "130"; sky_keys Enter
sky_wait "Enter TRUE course in degree (0-360)?"
sky_type "400"; sky_keys Enter
sky_wait "Bearing is larger than 360 degree. Re-enter please!"
sky_type "157"; sky_keys Enter
sky_wait "Enter wind speed please?"
sky_type "20"; sky_keys Enter
sky_wait "Enter wind FROM bearing in degree (0-360)?"
sky_type "270"; sky_keys Enter
sky_wait "Press any Key"
sky_expect_at 12 15 "The resultant ground speed is  137 "
sky_expect_at 13 15 "The required airplane heading is  164  degrees"
sky_keys Space
sky_wait "Course Correction:  164° "
sky_wait_file "$plan"
sky_expect_at 5 67 "137   "
sky_expect_at 8 50 "Wind FROM 270 @ 20 "
sky_expect_at 9 27 "130 "
sky_expect_at 11 27 "Hour:01   Min:31"  # 208 / 137 h
# The save holds the new ground speed text (a reload takes the ground speed
# from it) and the TAS the form now shows.
grep -q '"01","31",.*"137","130"' "$plan" || sky_fail "the wind save lacks the correction: $(cat "$plan")"
sky_pass "the wind correction updates the form and saves the plan"

# Quit asks; the file exists, so saving asks again.
sky_type "q"
sky_wait "Do you want to save this file before EXIT ? Y-N"
sky_type "y"
sky_wait " Update Current File? Y-N "
sky_type "y"
sky_wait "Jane's Flight Planner Series 9.3"
grep -q '"BUSINESS"' "$plan" || sky_fail "the plan file lacks the purpose: $(cat "$plan")"
# The TAS shown after the wind window is in the plan.
grep -q '"137","130"' "$plan" || sky_fail "the plan file lacks the new ground speed: $(cat "$plan")"
sky_pass "Quit saves the plan after both questions"

# Load it again: the library lists it, the form shows what was saved.
sky_type "l"
sky_wait "DAL-WIL .FPN"  # the pick list shows names in 8.3 columns
sky_keys Enter
sky_wait " Checkpoints "
sky_expect_at 8 27 "BUSINESS"
sky_expect_at 9 27 "130"
sky_expect_at 10 27 "Hour:09   Min:30"
sky_expect_at 11 27 "Hour:01   Min:31"
sky_expect_at 13 27 "9"
sky_expect_at 14 27 "DIRECT"
sky_expect_at 15 27 "C172"
sky_expect_at 5 67 "137"
sky_pass "the plan library loads the saved plan"

# Delete removes the file and returns without a question.
sky_type "d"
sky_wait "Jane's Flight Planner Series 9.3"
[ -e "$plan" ] && sky_fail "Delete left $plan"
sky_pass "Delete removes the plan file"

sky_type "d"
status=$(sky_wait_exit)
[ "$status" = 0 ] || sky_fail "exit status $status"
sky_pass "the planner ends"
