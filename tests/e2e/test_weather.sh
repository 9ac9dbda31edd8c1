#!/usr/bin/env bash
# The calculator's weather values and running zone clock in a real
# terminal: the four entries and the result window, then the two questions
# and the clock ticking on under faketime, each time back to the menu.
source "$(dirname "$0")/lib.sh"

probe=$SKY_BUILD/tests/keyprobe
[ -x "$probe" ] || sky_fail "no $probe"

SKY_WORK=$SKY_TMP/work
sky_init "$SKY_WORK"
# The machine keeps Eastern standard time, the zone picked below.
SKY_TZ=EST5
sky_start_faked "'$SKY_BUILD/skycal'"
sky_wait "Jane's Flight Calculator"
menu=$(sky_screen)

sky_type d
sky_wait "Enter temperature in ° FAHRENHEIT"
sky_expect_at 7 9 "╔[ Temperature ]═"
sky_type "20"
sky_keys Enter
sky_wait "Enter wind SPEED in miles per hour"
sky_type "15"
sky_keys Enter
sky_wait "Enter the RELATIVE HUMIDITY"
sky_type "50"
sky_keys Enter
sky_wait "Defaults to 29.92 inches"
sky_type "29.92"
sky_keys Enter
sky_wait "Press any Key"
sky_expect_centred 8 "Current  20°F  -6.6°C   Velocity  15"
sky_expect_centred 9 "WIND CHILL Temperature = -4°F  -20.°C"
sky_expect_centred 10 "HUMIDITY INDEX Temperature =   17°F"
sky_expect_centred 11 "DEW POINT =  4°F"
sky_expect_centred 13 " Press any Key "
[ "$(sky_attr_at 8 22)" = 0E ] || sky_fail "results are not yellow on black: $(sky_attr_at 8 22)"
sky_pass "20 F, 15 mph, 50 %: wind chill -4, humidity index 17, dew point 4, in yellow on black"

sky_keys Space
sky_wait_gone "Press any Key"
[ "$(sky_screen)" = "$menu" ] || sky_fail "the menu screen was not restored"
sky_pass "a key gives the menu back as it was"

sky_type t
sky_wait "<S>tandard Time   <D>aylight Savings"
sky_expect_at 9 12 "Pacific        Mountain         Central         Eastern"
sky_type s
sky_wait "Enter YOUR zone area P-M-C-E"
sky_type e
sky_wait "ZULU  Greenwich Time 19:05:"
sky_expect_at 7 18 " ZULU  Greenwich Time 19:05:"
sky_expect_at 11 11 "11:05:"
sky_expect_at 11 28 "12:05:"
sky_expect_at 11 44 "01:05:"
sky_expect_at 11 60 "02:05:"
sky_expect_at 11 20 "AM"
sky_expect_at 11 69 "PM"
first=$(sky_row 7)
_clock_moved() { [ "$(sky_row 7)" != "$first" ]; }
sky_until "the clock did not move on" _clock_moved
sky_pass "14:05 Eastern standard time: Zulu 19:05, the four zones, the clock running"

sky_keys x
sky_wait_gone "ZULU"
[ "$(sky_screen)" = "$menu" ] || sky_fail "the menu screen was not restored after the clock"
sky_type q
status=$(sky_wait_exit)
[ "$status" = 0 ] || sky_fail "exit status $status"
sky_pass "a key leaves the clock for the menu; Q quits"

# On a machine kept on UTC, Pacific picked: Zulu is still the true UTC.
SKY_TZ=UTC
sky_start_faked "'$SKY_BUILD/skycal'"
sky_wait "Jane's Flight Calculator"
sky_type t
sky_wait "<S>tandard Time   <D>aylight Savings"
sky_type s
sky_wait "Enter YOUR zone area P-M-C-E"
sky_type p
sky_wait "ZULU  Greenwich Time 14:05:"
sky_expect_at 11 11 "06:05:"
sky_expect_at 11 60 "09:05:"
sky_pass "TZ=UTC at 14:05, Pacific standard picked: Zulu 14:05, Pacific 06:05 AM"
