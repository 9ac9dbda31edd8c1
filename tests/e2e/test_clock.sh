#!/usr/bin/env bash
# The wall clock with its weekday, the tick clock and sleeping; under
# faketime as the screen tests run them.
source "$(dirname "$0")/lib.sh"

probe=$SKY_BUILD/tests/keyprobe
[ -x "$probe" ] || sky_fail "no $probe"

today=$(date +%Y-%m-%d)
out=$("$probe" clock)
[[ "$out" == "NOW $today $(date +%w) "* ]] || [[ "$out" == "NOW $(date +%Y-%m-%d) $(date +%w) "* ]] \
    || sky_fail "clock: $out (today is $today)"
[[ "$out" == *"SLEPT OK"* ]] || sky_fail "sleep: $out"
sky_pass "date, weekday, ticks and sleep"

sky_need faketime
sky_clear_faketime_leftovers
out=$(faketime -f "$SKY_FAKETIME" "$probe" clock)
[[ "$out" == "NOW 1993-06-21 1 14:05:"* ]] || sky_fail "faked clock: $out"
[[ "$out" == *"SLEPT OK"* ]] || sky_fail "faked sleep: $out"
sky_pass "faked: Monday 21 June 1993, 14:05, the clock runs"

# The helper for screen tests starts programs the same way.
sky_start_faked "'$probe' clock"
sky_wait "SLEPT OK"
sky_expect_row 1 "NOW 1993-06-21 1 14:05:"
sky_pass "sky_start_faked"
