#!/usr/bin/env bash
# Start-up of both programs in a real terminal: the missing-settings
# messages, the error trap on a malformed or unreadable PARM.OVL, and the
# exit statuses.
source "$(dirname "$0")/lib.sh"

probe=$SKY_BUILD/tests/keyprobe
[ -x "$probe" ] || sky_fail "no $probe"

# Run PROGRAM in a fresh directory prepared by the rest of the arguments
# (a shell snippet run there), wait for its end, check the exit status.
run_in() {
    local program=$1 setup=$2 want=$3 status
    SKY_WORK=$(mktemp -d "$SKY_TMP/work.XXXXXX")
    (cd "$SKY_WORK" && eval "$setup")
    sky_start "'$SKY_BUILD/$program'"
    status=$(sky_wait_exit)
    [ "$status" = "$want" ] || sky_fail "$program ended with status $status, expected $want"
}

# Once the terminal is given back, one line on standard error says what to
# do; it follows the message, which stays as it was drawn.
hint="PARM.OVL is missing here; skyutil init DIR makes a working directory"
run_in skypln ":" 1
sky_expect_centred 12 "PARM.OVL File Missing. Run SKYUPD.EXE or SKYINS.EXE"
[ "$(sky_attr_at 12 14)" = 0F ] || sky_fail "planner message not bright white on black ($(sky_attr_at 12 14))"
[ "$(sky_row 13)" = "skypln: $hint" ] || sky_fail "row 13 is \"$(sky_row 13)\", expected the hint"
[ "$(sky_screen | grep -c '[^ ]')" = 2 ] || sky_fail "more than the message and the hint on the screen"
sky_pass "planner without PARM.OVL: its message stays on row 12, the hint below it, status 1"

run_in skycal ":" 1
sky_expect_centred 12 "PARM.OVL File Missing. Please run SKYINS.EXE"
[ "$(sky_attr_at 12 18)" = 0F ] || sky_fail "calculator message not bright white on black ($(sky_attr_at 12 18))"
[ "$(sky_row 13)" = "skycal: $hint" ] || sky_fail "row 13 is \"$(sky_row 13)\", expected the hint"
sky_pass "calculator without PARM.OVL: its message stays on row 12, the hint below it, status 1"

# Arguments other than --help and --version are ignored.
SKY_WORK=$(mktemp -d "$SKY_TMP/work.XXXXXX")
sky_start "'$SKY_BUILD/skypln' -x PARM.OVL"
[ "$(sky_wait_exit)" = 1 ] || sky_fail "skypln with arguments did not end as without them"
sky_expect_centred 12 "PARM.OVL File Missing. Run SKYUPD.EXE or SKYINS.EXE"
sky_pass "other arguments are ignored"

# A terminal that cannot draw the screen: an unknown TERM, TERM=dumb, and a
# description without cursor addressing all get the same message and
# status, before anything is drawn or read.
mkdir "$SKY_TMP/terminfo"
printf 'nocup|a terminal without cursor addressing,\n\tcols#80, lines#25, bel=^G, clear=\\E[H\\E[2J, cr=\\r,\n' \
    >"$SKY_TMP/nocup.src"
tic -o "$SKY_TMP/terminfo" "$SKY_TMP/nocup.src" || sky_fail "tic could not compile the test terminal"
for program in skypln skycal; do
    for term in no-such-terminal dumb nocup; do
        SKY_WORK=$(mktemp -d "$SKY_TMP/work.XXXXXX")
        sky_start "TERMINFO='$SKY_TMP/terminfo' TERM=$term '$SKY_BUILD/$program'"
        status=$(sky_wait_exit)
        [ "$status" = 1 ] || sky_fail "$program with TERM=$term ended with status $status, expected 1"
        [ "$(sky_screen | grep -v '^$')" = "Cannot use this terminal (TERM=$term)." ] \
            || sky_fail "$program with TERM=$term did not say it cannot use the terminal"
    done
done
sky_pass "an unknown TERM, TERM=dumb and a terminal without cursor addressing: the message, status 1"

short='printf "\"C:\\\\\",\"C:\\\\PLANS\\\\\",\"\"\r\n" >PARM.OVL'
run_in skypln "$short" 2
sky_expect_centred 12 "Undetected Error =  62"
[ "$(sky_attr_at 12 30)" = 07 ] || sky_fail "error screen not light grey on black"
sky_pass "planner with a short PARM.OVL: the error trap, status 2"

run_in skycal "$short" 2
sky_expect_centred 12 "Undetected Error  62"
sky_expect_centred 14 "Please notify Corvane and document what you were doing"
sky_expect_centred 20 "Thank you..."
sky_pass "calculator with a short PARM.OVL: the error trap, status 2"

run_in skycal "mkdir PARM.OVL" 2
sky_expect_centred 12 "Undetected Error  75"
sky_pass "a directory in place of PARM.OVL: the error trap"

run_in skypln "printf 'a,b,c,d,e,Jane,white,blue,x\ny,z,w\n' >PARM.OVL" 2
sky_expect_centred 12 "Undetected Error =  13"
sky_pass "colours that are not numbers: the error trap"

run_in skypln "head -c 4096 /dev/urandom | tr -d ',\n\r\032' >PARM.OVL" 2
row=$(sky_row 12)
[[ "$row" == *"Undetected Error =  "* ]] || sky_fail "binary PARM.OVL gave \"$row\""
sky_pass "binary garbage in PARM.OVL: the error trap"

# A lower-case name is found too; "d" leaves at once.
SKY_WORK=$(mktemp -d "$SKY_TMP/work.XXXXXX")
printf '"","","","","","Jane Q Pilot",15,1,""\r\n"","",""\r\n' >"$SKY_WORK/parm.ovl"
sky_start "'$SKY_BUILD/skypln'"
sky_wait "Jane's Flight Planner Series 9.3"
sky_type d
status=$(sky_wait_exit)
[ "$status" = 0 ] || sky_fail "DOS ended with status $status"
sky_pass "parm.ovl in lower case is read"
