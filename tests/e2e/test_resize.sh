#!/usr/bin/env bash
# A terminal smaller than 80x25 gets a plain message until it is resized;
# a larger one has the grid at its top left.
source "$(dirname "$0")/lib.sh"

probe=$SKY_BUILD/tests/keyprobe
[ -x "$probe" ] || sky_fail "no $probe"
message="80 columns by 25 rows."

resize() { sky_tmux resize-window -t "$SKY_SESSION" -x "$1" -y "$2"; }

grid_shown() {
    sky_expect_row 1 "SIZE TEST"
    [[ "$(sky_row 1)" == *"RIGHT EDGE" ]] || sky_fail "row 1 does not end at column 80"
    sky_expect_row 25 "BOTTOM ROW"
    [[ "$(sky_row 25)" == *"LAST CORNR" ]] || sky_fail "row 25 does not end at column 80"
}

SKY_COLS=70 SKY_ROWS=20 sky_start "exec '$probe' size"
sky_wait "$message"
sky_pass "small at start: message"
resize 80 25
sky_wait "SIZE TEST"
grid_shown
sky_pass "resized to 80x25: grid"

sky_keys -l a  # keys still arrive; the probe ignores them
resize 79 25
sky_wait "$message"
resize 80 24
sky_wait "$message"
sky_pass "one column or row short: message"
resize 100 30
sky_wait "SIZE TEST"
grid_shown
[ -z "$(sky_screen | sed -n '26,30p' | tr -d ' \n')" ] || sky_fail "rows below the grid not blank"
[ "$(sky_row 1 | cut -c81- | tr -d ' ')" = "" ] || sky_fail "columns right of the grid not blank"
sky_pass "larger: grid at the top left"

resize 80 25
sky_keys C-x
status=$(sky_wait_exit)
[ "$status" = 0 ] || sky_fail "exit status $status"
grid_shown
sky_pass "ends normally after resizes"

# Started at 80x24 in tmux, which refuses the window-size request: the
# message, worded to fit, each line centred, the sizes on lines of their own.
SKY_COLS=80 SKY_ROWS=24 sky_start "exec '$probe' size"
sky_wait "80 columns by 24 rows:"
sky_expect_row 10 "                   This program needs a terminal of at least"
sky_expect_row 11 "                             80 columns by 25 rows."
sky_expect_row 12 "                                  This one has"
sky_expect_row 13 "                             80 columns by 24 rows:"
sky_expect_row 14 "                             please make it larger."
resize 80 25
sky_wait "SIZE TEST"
sky_pass "80x24 in tmux: the request refused, the message fits; the grid once resized"

# A terminal that honours it (a stand-in on a pseudo-terminal): asked for
# 80x25 at the start, the grid is shown at once; asked back to 80x24 when
# the program ends.
resizer=$SKY_BUILD/tests/resizer
[ -x "$resizer" ] || sky_fail "no $resizer"
SKY_COLS=80 SKY_ROWS=24 sky_start "RESIZER_LOG='$SKY_TMP/requests' exec '$resizer' '$probe' size"
sky_wait "SIZE TEST"
[ "$(cat "$SKY_TMP/requests")" = "25 80" ] || sky_fail "requests at the start: $(cat "$SKY_TMP/requests")"
sky_screen | grep -q "please make it larger" && sky_fail "the message was shown in a terminal that resized"
sky_keys C-x
status=$(sky_wait_exit)
[ "$status" = 0 ] || sky_fail "exit status $status"
[ "$(cat "$SKY_TMP/requests")" = "25 80
24 80" ] || sky_fail "requests: $(tr '\n' ' ' <"$SKY_TMP/requests")"
sky_pass "a terminal that honours the request: resized to 80x25, the grid, back to 80x24 at the end"
