#!/usr/bin/env bash
# The printer is the default CUPS queue: ready when it exists, is enabled and
# accepts jobs. A page goes to lp as UTF-8 text with LF line ends and the form
# feed last; with SKY_PRINT_RAW=1 as code page 437 bytes (`-o raw`), CR LF
# lines, the last one a form feed. An lp that never returns is ended.
# Stand-ins for lpstat and lp play the print system.
source "$(dirname "$0")/lib.sh"

probe=$SKY_BUILD/tests/keyprobe
[ -x "$probe" ] || sky_fail "no $probe"
bin=$SKY_TMP/bin
mkdir -p "$bin"

# lpstat -d -p -a as CUPS prints them in the C locale; $SKY_TMP/state picks
# the case.
cat >"$bin/lpstat" <<EOF
#!/bin/sh
[ "\$LC_ALL" = C ] || { echo "lpstat not run in the C locale" >&2; exit 3; }
[ "\$*" = "-d -p -a" ] || exit 4
[ -f '$SKY_TMP/lpstat-sleep' ] && sleep "\$(cat '$SKY_TMP/lpstat-sleep')"
case "\$(cat '$SKY_TMP/state')" in
ready)
    echo "system default destination: office"
    echo "printer draft is idle.  enabled since Mon 21 Jun 1993 02:05:09 PM UTC"
    echo "printer office is idle.  enabled since Mon 21 Jun 1993 02:05:09 PM UTC"
    echo "draft accepting requests since Mon 21 Jun 1993 02:05:09 PM UTC"
    echo "office accepting requests since Mon 21 Jun 1993 02:05:09 PM UTC" ;;
instance)
    echo "system default destination: office/wide"
    echo "printer office now printing office-12.  enabled since Mon 21 Jun 1993 02:05:09 PM UTC"
    echo "office accepting requests since Mon 21 Jun 1993 02:05:09 PM UTC" ;;
disabled)
    echo "system default destination: office"
    echo "printer office disabled since Mon 21 Jun 1993 02:05:09 PM UTC -"
    echo "	Paused"
    echo "office accepting requests since Mon 21 Jun 1993 02:05:09 PM UTC" ;;
rejecting)
    echo "system default destination: office"
    echo "printer office is idle.  enabled since Mon 21 Jun 1993 02:05:09 PM UTC"
    echo "office not accepting requests since Mon 21 Jun 1993 02:05:09 PM UTC -"
    echo "	Rejecting Jobs" ;;
other-enabled)
    echo "system default destination: office"
    echo "printer office2 is idle.  enabled since Mon 21 Jun 1993 02:05:09 PM UTC"
    echo "printer office disabled since Mon 21 Jun 1993 02:05:09 PM UTC -"
    echo "office2 accepting requests since Mon 21 Jun 1993 02:05:09 PM UTC"
    echo "office accepting requests since Mon 21 Jun 1993 02:05:09 PM UTC" ;;
none)
    echo "no system default destination" ;;
flood)
    echo "system default destination: office"
    exec yes "printer office is idle.  enabled since Mon 21 Jun 1993 02:05:09 PM UTC" ;;
down)
    echo "lpstat: Unable to connect to server" >&2
    exit 1 ;;
background)
    echo "system default destination: office"
    echo "printer office is idle.  enabled since Mon 21 Jun 1993 02:05:09 PM UTC"
    echo "office accepting requests since Mon 21 Jun 1993 02:05:09 PM UTC"
    sleep 1000 &
    echo \$! >'$SKY_TMP/lpstat-child' ;;
chatty)
    echo "system default destination: office"
    echo "printer office is idle.  enabled since Mon 21 Jun 1993 02:05:09 PM UTC"
    echo "office accepting requests since Mon 21 Jun 1993 02:05:09 PM UTC"
    ( while :; do echo "still here"; sleep 0.01; done ) &
    echo \$! >'$SKY_TMP/lpstat-child' ;;
esac
EOF
# Each argument on a line of its own; "hang" in lp-status never returns.
cat >"$bin/lp" <<EOF
#!/bin/sh
printf '%s\\n' "\$@" >'$SKY_TMP/lp-args'
cat >'$SKY_TMP/job'
[ "\$(cat '$SKY_TMP/lp-status')" = hang ] && { echo \$\$ >'$SKY_TMP/lp-pid'; exec sleep 1000; }
[ "\$(cat '$SKY_TMP/lp-status')" = background ] && { sleep 1000 & echo \$! >'$SKY_TMP/lp-child'; exit 0; }
exit \$(cat '$SKY_TMP/lp-status')
EOF
chmod +x "$bin/lpstat" "$bin/lp"

status_of() {
    echo "$1" >"$SKY_TMP/state"
    PATH="$bin:$PATH" "$probe" printer
}

while read -r state expect; do
    got=$(status_of "$state")
    [ "$got" = "READY $expect" ] || sky_fail "$state: $got, expected READY $expect"
done <<'EOF'
ready          1
instance       1
disabled       0
rejecting      0
other-enabled  0
none           0
down           0
EOF
sky_pass "ready only with an enabled default queue that accepts jobs"

# Without the print system's commands the printer is not ready.
mkdir -p "$SKY_TMP/empty"
got=$(PATH="$SKY_TMP/empty" "$probe" printer feed)
[ "$got" = "READY 0
FED 0" ] || sky_fail "without lpstat and lp: $got"
sky_pass "no print system: not ready, the page fails"

echo ready >"$SKY_TMP/state"
echo 0 >"$SKY_TMP/lp-status"

# A page as keyprobe prints it (LINE ONE, a box top, an empty line), lp's
# arguments one a line.
feed() {
    rm -f "$SKY_TMP/job" "$SKY_TMP/lp-args"
    got=$(env PATH="$bin:$PATH" "$@" "$probe" printer feed)
    [ "$got" = "READY 1
FED 1" ] || sky_fail "page ($*): $got"
}
expect_args() {
    [ "$(cat "$SKY_TMP/lp-args")" = "$(printf '%s\n' "$@")" ] ||
        sky_fail "lp arguments: $(tr '\n' ' ' <"$SKY_TMP/lp-args"), expected $*"
}
expect_job() {
    printf "$1" >"$SKY_TMP/page"
    cmp -s "$SKY_TMP/page" "$SKY_TMP/job" || sky_fail "page bytes: $(od -c "$SKY_TMP/job" | head -4)"
}

feed
expect_args -s -o document-format=text/plain
expect_job 'LINE ONE\n\342\225\224\342\225\220\342\225\227\n\n\f'
sky_pass "page sent as text: UTF-8 lines, LF, the form feed last"

for raw in 0 yes ""; do
    feed SKY_PRINT_RAW="$raw"
    expect_args -s -o document-format=text/plain
done
feed SKY_PRINT_RAW=1
expect_args -s -o raw
expect_job 'LINE ONE\r\n\311\315\273\r\n\r\n\f\r\n'
sky_pass "SKY_PRINT_RAW=1: page sent raw, code page 437 lines, CR LF, form feed"

# Extra options: each blank-separated word one -o option, no shell between.
feed SKY_LP_OPTIONS=" media=A4	cpi=12 -d;touch\$HOME/x "
expect_args -s -o document-format=text/plain -o media=A4 -o cpi=12 -o '-d;touch$HOME/x'
feed SKY_PRINT_RAW=1 SKY_LP_OPTIONS="job-sheets=none"
expect_args -s -o raw -o job-sheets=none
sky_pass "SKY_LP_OPTIONS: one -o option a word"

echo 1 >"$SKY_TMP/lp-status"
got=$(PATH="$bin:$PATH" "$probe" printer feed)
[ "$got" = "READY 1
FED 0" ] || sky_fail "lp failing: $got"
sky_pass "a failing lp is reported"

# Helpers that end and leave a child running in the background (lpstat's
# holding its output open): the print goes on at once, and the children
# are ended with their helper.
echo background >"$SKY_TMP/state"
echo background >"$SKY_TMP/lp-status"
rm -f "$SKY_TMP/lp-child" "$SKY_TMP/lpstat-child"
start=$SECONDS
got=$(SKY_PRINT_TIMEOUT=10 PATH="$bin:$PATH" "$probe" printer feed)
took=$((SECONDS - start))
[ "$got" = "READY 1
FED 1" ] || sky_fail "helpers with background children: $got"
[ "$took" -le 3 ] || sky_fail "helpers with background children: the print took $took s"
# Running: there, and not a zombie waiting for the system to reap it.
running() {
    local state
    state=$(ps -o stat= -p "$1" 2>/dev/null) && [ "${state#Z}" = "$state" ]
}
for child in lp-child lpstat-child; do
    [ -s "$SKY_TMP/$child" ] || sky_fail "no $child started"
    running "$(cat "$SKY_TMP/$child")" && sky_fail "the $child was left running"
done
echo ready >"$SKY_TMP/state"
sky_pass "a helper's background children end with it"

# A child left behind that keeps writing to the helper's output: it ends
# when the helper does, and the print does not wait for the bound.
echo chatty >"$SKY_TMP/state"
echo 0 >"$SKY_TMP/lp-status"
rm -f "$SKY_TMP/lpstat-child"
start=$SECONDS
got=$(SKY_PRINT_TIMEOUT=10 PATH="$bin:$PATH" "$probe" printer feed)
took=$((SECONDS - start))
[ "$got" = "READY 1
FED 1" ] || sky_fail "lpstat with a child that keeps writing: $got"
[ "$took" -le 3 ] || sky_fail "lpstat with a child that keeps writing: the print took $took s"
running "$(cat "$SKY_TMP/lpstat-child")" && sky_fail "lpstat's writing child was left running"
echo ready >"$SKY_TMP/state"
sky_pass "a child that keeps writing ends with its helper"

# An lp that never returns is ended (killed and reaped) at the bound.
echo hang >"$SKY_TMP/lp-status"
start=$SECONDS
got=$(SKY_PRINT_TIMEOUT=2 PATH="$bin:$PATH" "$probe" printer feed)
took=$((SECONDS - start))
[ "$got" = "READY 1
FED 0" ] || sky_fail "lp hanging: $got"
[ "$took" -ge 1 ] && [ "$took" -le 5 ] || sky_fail "lp hanging: the page took $took s with a bound of 2 s"
kill -0 "$(cat "$SKY_TMP/lp-pid")" 2>/dev/null && sky_fail "the hanging lp was left running"
sky_pass "a hanging lp is ended at the bound and the page fails"

# The same in the planner: the message shows while lp hangs, and within the
# bound the planner has the screen and its keys again.
demo=$SKY_TMP/demo
sky_init "$demo"
SKY_WORK=$demo
rm -f "$SKY_TMP/lp-pid"
sky_start "env PATH='$bin:$PATH' SKY_PRINT_TIMEOUT=3 '$SKY_BUILD/skypln'"
sky_open_plan "181" 843
sky_type "p"
sky_wait "Printing Flight Plan...."
sky_wait_file "$SKY_TMP/lp-pid"
start=$SECONDS
sky_wait_gone "Printing Flight Plan...."
took=$((SECONDS - start))
[ "$took" -le 6 ] || sky_fail "the planner came back after $took s with a bound of 3 s"
kill -0 "$(cat "$SKY_TMP/lp-pid")" 2>/dev/null && sky_fail "the planner left the hanging lp running"
sky_pass "a hanging lp in the planner: ended at the bound, the screen back"

# What lpstat prints is read up to a bound: one printing without end
# leaves the program small, and is ended at the time bound.
echo flood >"$SKY_TMP/state"
SKY_PRINT_TIMEOUT=3 PATH="$bin:$PATH" "$probe" printer >"$SKY_TMP/flood-out" &
flooded=$!
sleep 2
peak=$(awk '/^VmHWM/ {print $2}' "/proc/$flooded/status")
wait "$flooded"
[ "$(cat "$SKY_TMP/flood-out")" = "READY 0" ] || sky_fail "endless lpstat: $(cat "$SKY_TMP/flood-out")"
[ "${peak:-0}" -lt 204800 ] || sky_fail "endless lpstat: the program grew to $peak kB"
sky_pass "an endless lpstat: read up to a bound ($peak kB at its peak), ended at the time bound"

# One print, the readiness check and lp together, takes at most the bound.
echo ready >"$SKY_TMP/state"
echo hang >"$SKY_TMP/lp-status"
echo 2 >"$SKY_TMP/lpstat-sleep"
start=$(date +%s%N)
got=$(SKY_PRINT_TIMEOUT=3 PATH="$bin:$PATH" "$probe" printer feed)
took=$((($(date +%s%N) - start) / 1000000))
rm -f "$SKY_TMP/lpstat-sleep"
[ "$got" = "READY 1
FED 0" ] || sky_fail "slow lpstat, hanging lp: $got"
[ "$took" -lt 4500 ] || sky_fail "a slow lpstat and a hanging lp took $took ms with a bound of 3 s"
sky_pass "a slow lpstat and a hanging lp: one bound for both ($took ms of 3 s)"

# A planner ended by SIGHUP while lp runs ends lp with it.
rm -f "$SKY_TMP/lp-pid"
sky_start "env PATH='$bin:$PATH' '$SKY_BUILD/skypln'"
sky_open_plan "181" 843
sky_type "p"
sky_wait "Printing Flight Plan...."
sky_wait_file "$SKY_TMP/lp-pid"
planner=$(pgrep -x skypln -s "$(sky_format "#{pane_pid}")")
[ -n "$planner" ] || sky_fail "no planner process"
kill -HUP "$planner"
rc=$(sky_wait_exit)
[ "$rc" = 129 ] || sky_fail "SIGHUP: exit status $rc"
for _ in 1 2 3 4 5 6 7 8 9 10; do
    kill -0 "$(cat "$SKY_TMP/lp-pid")" 2>/dev/null || break
    sleep 0.2
done
kill -0 "$(cat "$SKY_TMP/lp-pid")" 2>/dev/null && sky_fail "lp lived on after the planner's SIGHUP"
sky_pass "SIGHUP during a print: lp ended with the planner"
