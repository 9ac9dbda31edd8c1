#!/usr/bin/env bash
# Both main menus in a real terminal as a new user sees them: layout and
# colours, hot keys, Tab and Esc, leaving with " DOS " / " Quit ", and the
# hand-over to the suite's main-menu program (present, absent, not
# startable).
source "$(dirname "$0")/lib.sh"

probe=$SKY_BUILD/tests/keyprobe
[ -x "$probe" ] || sky_fail "no $probe"

attr_is() { [ "$(sky_attr_at "$1" "$2")" = "$3" ]; }

# Cleared to blanks on black (a blank shows only its background).
expect_blank_screen() {
    [ -z "$(sky_screen | tr -d ' \n')" ] || sky_fail "the screen is not cleared"
    sky_screen_colours | "$probe" decode | sed -n '26,50p' | grep -qv '^\(07\)*$' &&
        sky_fail "the cleared screen is not light grey on black"
}

settle() { sleep 0.3; }

# KEY ends the program with status 0 on a cleared screen.
expect_cleared_exit() {
    local status
    sky_type "$1"
    status=$(sky_wait_exit)
    [ "$status" = 0 ] || sky_fail "$1 ended the program with status $status"
    expect_blank_screen
}

# PROGRAM started, its menu (showing SHOWN) given KEY: the stub suite
# program runs in its place (status 7) below the leaving MESSAGE.
expect_handover() {
    local status
    sky_start "'$SKY_BUILD/$1'"
    sky_wait "$2"
    sky_type "$3"
    status=$(sky_wait_exit)
    [ "$status" = 7 ] || sky_fail "the suite program did not run in our place (status $status)"
    sky_wait "ZUMARA STUB RUNNING"
    sky_screen | grep -qF "$4" || sky_fail "no leaving message \"$4\""
}

# A working directory: PARM.OVL with the suite directory SUITE\ and a stub
# suite program that says it runs and ends with status 7.
SKY_WORK=$SKY_TMP/work
mkdir -p "$SKY_WORK/SUITE"
printf '"SUITE\\","PLANS\\","","","ACF\\","Jane Q Pilot",15,1,""\r\n"","",""\r\n' >"$SKY_WORK/PARM.OVL"
stub=$SKY_WORK/SUITE/ZUMARA.EXE
printf '#!/bin/sh\nprintf "ZUMARA STUB RUNNING"\nexit 7\n' >"$stub"
chmod +x "$stub"

# ------------------------------------------------------------ the planner
sky_start "'$SKY_BUILD/skypln'"
sky_wait "Jane's Flight Planner Series 9.3"
sky_expect_centred 12 "Jane's Flight Planner Series 9.3"
sky_expect_at 2 1 "╔═══"
sky_expect_at 16 79 "╝"
sky_expect_at 11 11 "    ╔═════"
sky_expect_at 17 4 "╔[ Menu ]═"
sky_expect_at 20 13 " Open Flight Plan "
sky_expect_at 20 32 " Load Old Plan "
sky_expect_at 20 48 " ZUMARA "
sky_expect_at 20 57 " DOS "
sky_expect_at 24 14 "Use TAB Key or SPACE Bar to Select - ENTER to Choose"
[ "$(sky_attr_at 12 24)" = 1F ] || sky_fail "greeting not white on blue ($(sky_attr_at 12 24))"
[ "$(sky_attr_at 20 14)" = 70 ] || sky_fail "item 1 not highlighted ($(sky_attr_at 20 14))"
[ "$(sky_attr_at 20 33)" = 1F ] || sky_fail "item 2 highlighted at start"
sky_pass "planner main menu: banner, greeting, bar and help line in place and colour"

sky_keys Tab
sky_until "Tab did not move the highlight" attr_is 20 33 70
[ "$(sky_attr_at 20 14)" = 1F ] || sky_fail "item 1 still highlighted after Tab"
# Outside the Linux console the Esc tone rings the terminal's bell.
sky_watch_bell
sky_bell_rung && sky_fail "bell flag set before Esc"
sky_keys Escape
sky_until "Esc did not bring the bar back at item 1" attr_is 20 14 70
[ "$(sky_attr_at 20 33)" = 1F ] || sky_fail "item 2 still highlighted after Esc"
sky_until "Esc on the bar rang no bell" sky_bell_rung
sky_pass "Tab moves the highlight, Esc offers the bar again at item 1 with the bell"

# Keys reach the program beside a window named like "tmux" (as a window
# being created is for a moment): a bare session name would pick it.
sky_tmux new-window -d -n tmux -t "=$SKY_SESSION:2" "exec sleep 1000000"
sky_keys Tab
sky_until "Tab went to the other window" attr_is 20 33 70
sky_keys Escape
sky_until "Esc went to the other window" attr_is 20 14 70
sky_tmux kill-window -t "=$SKY_SESSION:2"
sky_pass "keys and screens are the program's beside a window named tmux"

before=$(sky_screen)
sky_type x
sky_type q
settle
[ "$(sky_screen)" = "$before" ] || sky_fail "x or q changed the screen"
sky_pass "letters that are no item's key are ignored"

# The suite program not startable: a short notice, the menu goes on.
chmod -x "$stub"
sky_type z
sky_wait "ZUMARA.EXE cannot be started"
sky_expect_at 25 25 " ZUMARA.EXE cannot be started"
sky_expect_centred 12 "Jane's Flight Planner Series 9.3"
sky_expect_at 20 13 " Open Flight Plan "
sky_keys Escape
sky_wait_gone "ZUMARA.EXE cannot be started"
sky_pass "ZUMARA.EXE without a run bit: a notice on row 25, the menu goes on"

# Absent: nothing at all.
mv "$stub" "$stub.off"
before=$(sky_screen)
sky_type z
settle
[ "$(sky_screen)" = "$before" ] || sky_fail "z with ZUMARA.EXE absent changed the screen"
mv "$stub.off" "$stub"
chmod +x "$stub"
sky_pass "ZUMARA.EXE absent: the choice is ignored"

expect_cleared_exit D
sky_pass "D leaves with a cleared screen, status 0"

expect_handover skypln "Flight Planner Series 9.3" z "Returning to ZUMARA main menu Jane Q Pilot"
sky_pass "Z hands over to SUITE\\ZUMARA.EXE, the leaving message stays"

# --------------------------------------------------------- the calculator
sky_start "'$SKY_BUILD/skycal'"
sky_wait "Jane's Flight Calculator"
sky_expect_centred 12 "Jane's Flight Calculator"
sky_expect_at 2 5 "╔═══"
sky_expect_at 15 76 "╝"
sky_expect_at 17 4 "╔[ Menu ]═"
sky_expect_at 19 8 " Numbers   Sunrise   Calendar   Dew Point   Time   ZUMARA   Quit "
sky_expect_at 21 4 "╚═══"
sky_expect_at 24 13 "Use TAB Key or SPACE Bar to Select - ENTER to Execute"
[ "$(sky_attr_at 19 9)" = 70 ] || sky_fail "item 1 not highlighted ($(sky_attr_at 19 9))"
[ "$(sky_attr_at 19 19)" = 1F ] || sky_fail "item 2 highlighted at start"
sky_pass "calculator main menu: box, banner, greeting, bar and help line in place"

sky_keys Space Space
sky_until "Space did not move the highlight" attr_is 19 29 70
sky_keys BSpace
sky_until "Backspace did not move the highlight back" attr_is 19 19 70
sky_pass "Space and Backspace move the highlight"

mv "$stub" "$stub.off"
sky_type z
sky_until "the menu was not drawn anew" attr_is 19 9 70
sky_expect_centred 12 "Jane's Flight Calculator"
mv "$stub.off" "$stub"
sky_pass "ZUMARA.EXE absent: the menu is drawn anew"

expect_cleared_exit q
sky_pass "q leaves with a cleared screen, status 0"

expect_handover skycal "Flight Calculator" Z "OK Jane,  we're loading Main Menu"
sky_pass "Z hands over to ZUMARA.EXE, the leaving message stays"

# ------------------------------------------- a new user's directory
SKY_WORK=$SKY_TMP/newuser
sky_init "$SKY_WORK"
sky_start "'$SKY_BUILD/skypln'"
sky_wait "Jane's Flight Planner Series 9.3"
before=$(sky_screen)
sky_keys Tab
sky_type o
sky_wait "please select your DEPARTURE AIRPORT"
sky_keys Enter
sky_wait "Jane's Flight Planner Series 9.3"
sky_until "the bar did not start again at item 1" attr_is 20 14 70
[ "$(sky_screen)" = "$before" ] || sky_fail "the menu screen was not restored exactly"
sky_pass "a new user's planner: O opens the departure choice, an empty entry gives the menu back"
expect_cleared_exit d

sky_start "'$SKY_BUILD/skycal'"
sky_wait "Jane's Flight Calculator"
sky_expect_at 19 8 " Numbers "
expect_cleared_exit Q
sky_pass "a new user's calculator starts and quits"
