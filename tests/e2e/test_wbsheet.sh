#!/usr/bin/env bash
# The loading sheet in a real terminal: aircraft 1 of the demo data with its
# weights and moments, the chain calculator and the wind window from the
# sheet's menu and back to the sheet as it was, then the aircraft data base
# stand-in started in the calculator's place, which starts it again.
source "$(dirname "$0")/lib.sh"

probe=$SKY_BUILD/tests/keyprobe
[ -x "$probe" ] || sky_fail "no $probe"

SKY_WORK=$SKY_TMP/work
sky_init "$SKY_WORK"
sky_start "'$SKY_BUILD/skycal'"
sky_wait "Jane's Flight Calculator"

sky_type n
sky_wait "WEIGHTS (lbs)"
sky_expect_at 20 6 " Select Aircraft "
sky_type s
sky_wait "Please enter the aircraft record number"
sky_type 1
sky_keys Enter
sky_wait "CESSNA 172 SKYHAWK"
sky_expect_at 3 21 "N738X"
sky_expect_at 5 55 " 1500 "
sky_expect_at 5 68 " 60 "
sky_expect_at 6 55 " 240 "
sky_expect_at 8 55 " 2080 "
sky_expect_at 9 68 " .2 "
sky_expect_at 12 55 " 2075 "
sky_expect_at 12 68 " 83.8"
[ "$(sky_attr_at 12 57)" = 0F ] || sky_fail "values are not white on black: $(sky_attr_at 12 57)"
[ "$(sky_attr_at 12 40)" = 0E ] || sky_fail "labels are not yellow on black: $(sky_attr_at 12 40)"
sheet=$(sky_screen)
sky_pass "aircraft 1: take-off weight 2075, moment 83.8, values white on black, labels yellow on black"

sky_type c
sky_wait "<C>hain Calculator    <W>ind Calculator    <M>enu"
sky_type c
sky_wait "WIND TRIANGLE CALCULATIONS"
sky_expect_at 12 34 "MAGNETIC HEADING ± VARIATION = True Heading"
# The keypad, which sends its application sequences: Num Lock is on here.
sky_keys KP7 KP/ KP2
sky_until "the entry 2 did not show" _sky_has "              2 ║"
[ "$(sky_attr_at 2 28)" = 0F ] || sky_fail "the entry is not white on black: $(sky_attr_at 2 28)"
sky_keys KPEnter
sky_wait "           3.5 ║"
sky_keys Escape
sky_wait "WEIGHTS (lbs)"
[ "$(sky_screen)" = "$sheet" ] || sky_fail "the sheet did not come back as it was"
sky_pass "7 / 2 = on the keypad shows 3.5; Escape gives the sheet back"

sky_type c
sky_wait "<W>ind Calculator"
sky_type w
sky_wait "Enter airplane TAS please?"
sky_type 120; sky_keys Enter
sky_wait "Enter TRUE course in degree (0-360)?"
sky_type 400; sky_keys Enter
# The message shows while the tone sounds; the new pass blanks row 24 and
# asks the TAS again.
sky_wait_gone "(0-360)? 400"
row_blank() { [ -z "$(sky_row "$1" | tr -d ' ')" ]; }
sky_until "row 24 was not blanked" row_blank 24
sky_expect_at 7 15 "Enter airplane TAS please? "
sky_type 120; sky_keys Enter
sky_type 90; sky_keys Enter
sky_wait "Enter wind speed please?"
sky_type 20; sky_keys Enter
sky_wait "Enter wind FROM bearing in degree (0-360)?"
sky_type 0; sky_keys Enter
sky_wait "Press any Key"
sky_expect_at 12 10 "The resultant ground speed is 118 and, to maintain a"
sky_expect_at 13 10 "TRUE course, the required heading is 80 degrees."
sky_keys Space
sky_wait "WEIGHTS (lbs)"
[ "$(sky_screen)" = "$sheet" ] || sky_fail "the sheet did not come back after the wind window"
sky_pass "a course of 400 is refused and the TAS asked again; TAS 120, course 90, wind 20 from 0: 118 knots, heading 80"

sky_type a
sky_wait "Press Enter to return to the calculator"
sky_wait "CESSNA 172 SKYHAWK"
sky_keys Enter
sky_wait "Jane's Flight Calculator"
sky_type q
status=$(sky_wait_exit)
[ "$status" = 0 ] || sky_fail "exit status $status"
sky_pass "Aircraft Module starts the data base stand-in, which hands back to the calculator"
