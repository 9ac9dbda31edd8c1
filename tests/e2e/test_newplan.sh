#!/usr/bin/env bash
# A new flight plan on the demo data: departure by name, destination by
# number, the rose with its distance and heading, the plan form, and back
# to the main menu; then an opening given up with an empty entry.
source "$(dirname "$0")/lib.sh"

demo=$SKY_TMP/demo
sky_init "$demo"
SKY_WORK=$demo

sky_start_faked "'$SKY_BUILD/skypln'"
sky_wait "Jane's Flight Planner Series 9.3"

sky_keys Enter  # " Open Flight Plan " is highlighted
sky_wait "Jane, please select your DEPARTURE AIRPORT"
sky_type "dallas love"
sky_keys Enter
sky_wait "Do you want to select this as your DEPARTURE point Y-N-E"
sky_expect_row 1 "AIRPORT FILES  Monday June  21, 1993"
sky_expect_row 1 "RECORD #  181"
sky_expect_row 5 "Airport :DALLAS LOVE FIELD"
sky_expect_row 21 "Press E to return to Main Menu"
sky_pass "departure found by name"

sky_type "y"
sky_wait "Now, Jane where are you going?"
sky_expect_row 21 "Press E to return to Main Menu"
sky_type "843"
sky_keys Enter
sky_wait "Do you want to select this as your DESTINATION Y-N-E"
sky_expect_row 5 "Airport :WILLIAM P HOBBY AIRP"
sky_pass "destination found by number"

sky_type "Y"
sky_wait "Initial Heading and Great Circle Distance"
sky_expect_row 2 "DALLAS LOVE FIELD to WILLIAM P HOBBY AIRP"
sky_expect_row 4 "SSE 157°"
sky_expect_row 4 "208 NM"
sky_expect_row 23 "TX to TX"
sky_expect_row 23 "385 KM"
sky_expect_row 25 "Jane, do you want to file this FLIGHT PLAN (Y-N)"
sky_pass "the rose shows distance and heading"

sky_type "Y"
sky_wait "FLIGHT PLAN for  Monday June  21, 1993"
sky_expect_row 3 "PILOT: Jane Q Pilot"
sky_expect_row 5 "Departure Airport... DALLAS LOVE FIELD"
sky_expect_row 5 "Ground Speed.... "
sky_expect_row 6 "Destination Airport. WILLIAM P HOBBY AIRP"
sky_expect_row 6 "General Heading. SSE 157°"
sky_expect_row 7 "Nautical Miles...... 208"
sky_expect_row 10 "Departure Time...... Hour:     Min:"
sky_expect_row 16 "Latitude/Longitude.. Dept -"
sky_expect_row 16 "■  Dest -"
sky_expect_row 17 "╚═══"
# The labels red on light grey (SGR 31;47), the values in the text colours
# of the demo settings (15 on 1: SGR 97;44); the latitude/longitude line red
# on grey too.
red=$'\e[31m\e[47m'
text=$'\e[97m\e[44m'
row5=$(sky_screen_colours | sed -n 5p)
[[ "$row5" == *"${red} Departure Airport...${text} DALLAS LOVE FIELD"* ]] || sky_fail "row 5 colours: $row5"
[[ "$row5" == *"${red}Ground Speed....${text} "* ]] || sky_fail "row 5 colours: $row5"
row16=$(sky_screen_colours | sed -n 16p)
[[ "$row16" == *"${red} Latitude/Longitude.. Dept - 32.50 / 96:51  ■  Dest - 29.38 / 95:16 ${text}"* ]] ||
    sky_fail "row 16 colours: $row16"
sky_pass "the plan form is drawn"

sky_wait " Checkpoints "
sky_type "q"
sky_wait "Jane's Flight Planner Series 9.3"
sky_expect_row 20 "Open Flight Plan"
sky_pass "Quit on the plan menu of an unchanged plan returns to the main menu"

# An empty entry gives the opening up and brings the saved menu back.
before=$(sky_screen)
sky_type "o"
sky_wait "please select your DEPARTURE AIRPORT"
sky_keys Enter
sky_wait "Jane's Flight Planner Series 9.3"
sky_wait_gone "please select your DEPARTURE AIRPORT"
[ "$(sky_screen)" = "$before" ] || sky_fail "the menu screen was not restored"
sky_pass "an empty entry returns to the restored main menu"

# So does E at the departure question.
sky_type "o"
sky_wait "please select your DEPARTURE AIRPORT"
sky_type "181"
sky_keys Enter
sky_wait "DEPARTURE point Y-N-E"
sky_type "e"
sky_wait_gone "DEPARTURE point Y-N-E"
sky_wait "Jane's Flight Planner Series 9.3"
[ "$(sky_screen)" = "$before" ] || sky_fail "the menu screen was not restored after E"
sky_pass "E returns to the restored main menu"

sky_type "d"
status=$(sky_wait_exit)
# tmux 3.3a now and then reports no status at all for a pane that ended;
# only a status that is there and not 0 is a failure.
[ -z "$status" ] || [ "$status" = 0 ] || sky_fail "exit status $status"
[ -z "$(sky_screen | tr -d ' \n')" ] || sky_fail "the screen is not cleared"
sky_pass "d ends the planner on a cleared screen"
