#!/usr/bin/env bash
# Handing over to another program: it starts on a sane terminal with our
# last screen still shown; when it cannot start, the screen comes back.
source "$(dirname "$0")/lib.sh"

probe=$SKY_BUILD/tests/keyprobe
[ -x "$probe" ] || sky_fail "no $probe"

cat >"$SKY_TMP/next.sh" <<EOF
#!/bin/sh
stty -a >'$SKY_TMP/stty'
exit 5
EOF
chmod +x "$SKY_TMP/next.sh"

sky_start "exec '$probe' exec '$SKY_TMP/next.sh'"
status=$(sky_wait_exit)
[ "$status" = 5 ] || sky_fail "the started program did not run (status $status)"
sky_expect_row 1 "HANDING OVER TO $SKY_TMP/next.sh"
for mode in icanon echo isig icrnl; do
    grep -qw -- "-$mode" "$SKY_TMP/stty" && sky_fail "started program got -$mode"
done
grep -qw icanon "$SKY_TMP/stty" || sky_fail "no stty output"
sky_pass "started program gets a sane terminal, our screen stays"

for target in "$SKY_TMP/missing" "$SKY_TMP"; do
    sky_start "exec '$probe' exec '$target'"
    sky_wait "EXEC FAILED"
    expect=2
    [ "$target" = "$SKY_TMP" ] && expect=13
    sky_expect_row 3 "EXEC FAILED errno=$expect"
    sky_expect_row 1 "HANDING OVER TO $target"
    [ "$(sky_format '#{alternate_on}')" = 1 ] || sky_fail "terminal not taken back"
    sky_keys -l x
    sky_keys C-x
    status=$(sky_wait_exit)
    [ "$status" = 0 ] || sky_fail "exit status $status after a failed hand-over"
    sky_pass "failed hand-over ($target): errno $expect, screen back"
done
