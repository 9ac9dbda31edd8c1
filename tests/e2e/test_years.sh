#!/usr/bin/env bash
# The calculator's calendar and sunrise after 1999 in a real terminal, each
# under its own faked clock: Christmas 2026 in the grid and on the sunrise
# date line, January 2000 opening, paging from 1999 into 2000, the end of
# the calendar at December 2099, and a system date in 2100 refused.
source "$(dirname "$0")/lib.sh"

SKY_WORK=$SKY_TMP/work
sky_init "$SKY_WORK"

repeat_key() { local n=$1 key=$2 i; for ((i = 0; i < n; i++)); do sky_keys "$key"; done; }
blinks() { [ "$(sky_attr_at "$1" "$2")" = 9F ]; }

# The calculator with its clock at the given time, on its main menu.
start_on() {
    SKY_FAKETIME="@$1" sky_start_faked "'$SKY_BUILD/skycal'"
    sky_wait "Jane's Flight Calculator"
}
quit() {
    sky_type q
    local status
    status=$(sky_wait_exit)
    [ "$status" = 0 ] || sky_fail "exit status $status"
}

start_on "2026-12-25 10:00:00"
menu=$(sky_screen)
sky_type c
sky_wait "DECEMBER - 2026"
sky_expect_at 2 25 "║       DECEMBER - 2026     ║"
sky_expect_at 6 25 "║   │   │  1│  2│  3│  4│  5║"
sky_expect_at 12 25 "║ 20│ 21│ 22│ 23│ 24│ 25│ 26║"
sky_expect_at 14 25 "║ 27│ 28│ 29│ 30│ 31│   │   ║"
blinks 6 36 || sky_fail "the 1st does not blink: $(sky_attr_at 6 36)"
sky_pass "25 December 2026: the calendar opens on DECEMBER - 2026, the 1st a Tuesday"

repeat_key 24 Right
sky_until "the 25th does not blink" blinks 12 48
sky_keys Space
sky_wait_gone "DECEMBER - 2026"
[ "$(sky_screen)" = "$menu" ] || sky_fail "the menu screen was not restored after the calendar"
sky_type s
sky_wait "The Sunrise/Sunset will be calculated for..."
sky_expect_centred 9 " FRIDAY , DECEMBER 25  2026"
sky_type philadelphia
sky_keys Enter
sky_wait "TIME OF SUNRISE"
sky_expect_centred 18 " FRIDAY , DECEMBER 25  2026"
sky_expect_at 20 21 "TIME OF SUNRISE: 07:19 LST     12:19 GMT"
sky_expect_at 21 21 "TIME OF SUNSET : 04:40 LST     21:40 GMT"
sky_keys Space
sky_wait "Jane's Flight Calculator"
quit
sky_pass "the 25th picked: sunrise for FRIDAY , DECEMBER 25  2026"

start_on "2000-01-10 10:00:00"
sky_type c
sky_wait "JANUARY - 2000"
sky_expect_at 2 33 "JANUARY - 2000"
sky_expect_at 6 25 "║   │   │   │   │   │   │  1║"
blinks 6 52 || sky_fail "the 1st does not blink: $(sky_attr_at 6 52)"
sky_keys Escape
sky_wait_gone "JANUARY - 2000"
quit
sky_pass "10 January 2000: the calendar opens on JANUARY - 2000, the 1st a Saturday"

start_on "1999-12-15 10:00:00"
sky_type c
sky_wait "DECEMBER - 1999"
sky_keys PPage
sky_wait "JANUARY - 2000"
sky_expect_at 2 33 "JANUARY - 2000"
sky_expect_at 6 25 "║   │   │   │   │   │   │  1║"
sky_keys Escape
sky_wait_gone "JANUARY - 2000"
quit
sky_pass "PgUp from DECEMBER - 1999 shows JANUARY - 2000"

start_on "2099-12-10 10:00:00"
sky_type c
sky_wait "DECEMBER - 2099"
sky_watch_bell
sky_bell_rung && sky_fail "bell flag set before PgUp"
sky_keys PPage
sky_until "PgUp at December 2099 rang no bell" sky_bell_rung
sky_expect_at 2 33 "DECEMBER - 2099"
sky_keys NPage
sky_wait "NOVEMBER - 2099"
sky_keys Escape
sky_wait_gone "NOVEMBER - 2099"
quit
sky_pass "PgUp at DECEMBER - 2099 beeps and stays; PgDn goes on to NOVEMBER - 2099"

start_on "2100-01-01 10:00:00"
menu=$(sky_screen)
sky_watch_bell
sky_bell_rung && sky_fail "bell flag set before the calendar was asked for"
sky_type c
sky_until "the calendar in 2100 rang no bell" sky_bell_rung
[ "$(sky_screen)" = "$menu" ] || sky_fail "something opened for a system date in 2100"
sky_type s
sky_wait "The Sunrise/Sunset will be calculated for..."
sky_expect_centred 9 " ERROR , JANUARY 1  2100"
sky_keys Enter
sky_wait "Jane's Flight Calculator"
quit
sky_pass "a system date in 2100: the calendar beeps and does not open; the sunrise date reads ERROR"
