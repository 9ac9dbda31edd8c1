#!/usr/bin/env bash
# The calendar and sunrise in a real terminal: the month grid with its
# blinking day, paging and picking 21 December, the menu given back as it
# was, sunrise and sunset for Philadelphia on that day, and today's date
# again once the menu has been drawn anew.
source "$(dirname "$0")/lib.sh"

probe=$SKY_BUILD/tests/keyprobe
[ -x "$probe" ] || sky_fail "no $probe"

repeat_key() { local n=$1 key=$2 i; for ((i = 0; i < n; i++)); do sky_keys "$key"; done; }

SKY_WORK=$SKY_TMP/work
sky_init "$SKY_WORK"
sky_start_faked "'$SKY_BUILD/skycal'"
sky_wait "Jane's Flight Calculator"
menu=$(sky_screen)

sky_type c
sky_wait "JUNE - 1993"
sky_expect_at 2 35 "JUNE - 1993"
sky_expect_at 4 25 "║SUN│MON│TUE│WED│THU│FRI│SAT║"
sky_expect_at 6 25 "║   │   │  1│  2│  3│  4│  5║"
sky_expect_at 17 25 "╚═══╧═══╧═══╧═══╧═══╧═══╧═══╝"
sky_expect_at 21 28 "PGUP/PGDN Scrolls Month"
[ "$(sky_attr_at 6 36)" = 9F ] || sky_fail "the 1st does not blink: $(sky_attr_at 6 36)"
[ "$(sky_attr_at 20 28)" = 30 ] || sky_fail "the help box is not black on cyan: $(sky_attr_at 20 28)"
sky_pass "the calendar opens on June 1993 with the 1st blinking"

repeat_key 6 PPage
sky_wait "DECEMBER - 1993"
repeat_key 20 Right
_on_21st() { [ "$(sky_attr_at 12 35)" = 9F ]; }
sky_until "the 21st does not blink" _on_21st
[ "$(sky_attr_at 6 40)" = 1F ] || sky_fail "the 1st still blinks: $(sky_attr_at 6 40)"
sky_keys Space
sky_wait_gone "DECEMBER - 1993"
[ "$(sky_screen)" = "$menu" ] || sky_fail "the menu screen was not restored after the calendar"
sky_pass "paged to December, moved to the 21st and picked it; the menu is back as it was"

sky_type s
sky_wait "The Sunrise/Sunset will be calculated for..."
sky_expect_centred 9 " TUESDAY , DECEMBER 21  1993"
sky_expect_centred 11 "To change this date use <C>alendar"
sky_expect_at 17 4 "╔[ Sun Azmuth ]═"
sky_type philadelphia
sky_keys Enter
sky_wait "TIME OF SUNRISE"
sky_expect_centred 7 "PHILADELPHIA INTERNA, PA"
sky_expect_centred 10 "LATITUDE: 39.87      LONGITUDE: 75.24"
sky_expect_centred 18 " TUESDAY , DECEMBER 21  1993"
sky_expect_at 20 21 "TIME OF SUNRISE: 07:19 LST     12:19 GMT"
sky_expect_at 21 21 "TIME OF SUNSET : 04:40 LST     21:40 GMT"
sky_expect_at 24 35 " Any Key"
[ "$(sky_attr_at 20 21)" = 6F ] || sky_fail "the times are not white on brown: $(sky_attr_at 20 21)"
[ "$(sky_attr_at 7 30)" = 0E ] || sky_fail "the airport box is not yellow on black: $(sky_attr_at 7 30)"
sky_pass "Philadelphia on 21 December 1993: sunrise 07:19 LST 12:19 GMT, sunset 04:40 LST 21:40 GMT"

sky_keys Space
sky_wait "Jane's Flight Calculator"
[ "$(sky_screen)" = "$menu" ] || sky_fail "the menu screen was not drawn anew"
sky_type s
sky_wait "The Sunrise/Sunset will be calculated for..."
sky_expect_centred 9 " MONDAY , JUNE 21  1993"
sky_keys Enter
sky_wait "Jane's Flight Calculator"
sky_type q
status=$(sky_wait_exit)
[ "$status" = 0 ] || sky_fail "exit status $status"
sky_pass "back at the menu the date is today again; an empty entry returns; Q quits"
