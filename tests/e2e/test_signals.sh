#!/usr/bin/env bash
# Every way out gives the terminal back and leaves the last screen: the
# catchable signals and fatal ones, and exit() without finish().
source "$(dirname "$0")/lib.sh"

probe=$SKY_BUILD/tests/keyprobe
[ -x "$probe" ] || sky_fail "no $probe"

check_sane() {
    local stty=$1 what=$2
    for mode in icanon echo isig icrnl; do
        grep -qw -- "-$mode" "$stty" && sky_fail "$what: terminal left with -$mode"
    done
    grep -qw icanon "$stty" || sky_fail "$what: no stty output"
    [ "$(sky_format '#{alternate_on}')" = 0 ] || sky_fail "$what: still on the alternate screen"
    [ "$(sky_format '#{cursor_flag}')" = 1 ] || sky_fail "$what: cursor left hidden"
    [ "$(sky_format '#{keypad_cursor_flag}')" = 0 ] || sky_fail "$what: keypad left in application mode"
}

run_probe() {
    sky_start "exec 2>/dev/null; ulimit -c 0; '$probe' $1; rc=\$?; stty -a >'$SKY_TMP/stty'; exit \$rc"
}

for sig in TERM HUP QUIT INT SEGV ABRT; do
    run_probe keys
    sky_wait "KEYPROBE keys PID"
    pid=$(sky_row 1 | sed 's/.*PID //')
    sky_keys -l a
    sky_wait "COUNT 1"
    kill -s "$sig" "$pid"
    rc=$(sky_wait_exit)
    [ "$rc" = $((128 + $(kill -l "$sig"))) ] || sky_fail "SIG$sig: exit status $rc"
    sky_expect_row 1 "KEYPROBE keys PID $pid"
    sky_expect_row 4 "LAST 97 0"
    check_sane "$SKY_TMP/stty" "SIG$sig"
    sky_pass "SIG$sig: terminal restored, last screen kept"
done

run_probe leave
sky_wait "LEFT WITHOUT FINISH"
sky_keys Enter
rc=$(sky_wait_exit)
[ "$rc" = 4 ] || sky_fail "exit: status $rc"
sky_expect_row 1 "LEFT WITHOUT FINISH"
check_sane "$SKY_TMP/stty" "exit"
sky_pass "exit() without finish: terminal restored, last screen kept"

# A stop and a continue (Ctrl-Z and fg in a shell): the terminal is the
# shell's while stopped, the screen comes back, and a key typed right after
# fg is read.
sky_start "exec bash --norc --noprofile -i"
sky_wait "bash"
sky_type "'$probe' keys 2>/dev/null"
sky_keys Enter
sky_wait "KEYPROBE keys PID"
pid=$(sky_row 1 | sed 's/.*PID //')
sky_keys -l a
sky_wait "COUNT 1"
kill -s TSTP "$pid"
sky_wait "Stopped"
sky_keys -l "fg"
sky_keys Enter b
sky_wait "COUNT 2"
sky_expect_row 4 "LAST 98 0"
sky_keys -l c
sky_wait "COUNT 3"
sky_pass "stopped and continued: the screen back, the key typed right after fg read"
kill -s TERM "$pid"
