#!/usr/bin/env bash
# The printer is the default CUPS queue: ready when it exists, is enabled and
# accepts jobs; a page goes to `lp -o raw` as CR LF lines, the last one a form feed.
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
down)
    echo "lpstat: Unable to connect to server" >&2
    exit 1 ;;
esac
EOF
cat >"$bin/lp" <<EOF
#!/bin/sh
echo "\$*" >'$SKY_TMP/lp-args'
cat >'$SKY_TMP/job'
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
got=$(PATH="$bin:$PATH" "$probe" printer feed)
[ "$got" = "READY 1
FED 1" ] || sky_fail "page: $got"
[ "$(cat "$SKY_TMP/lp-args")" = "-s -o raw" ] || sky_fail "lp arguments: $(cat "$SKY_TMP/lp-args")"
printf 'LINE ONE\r\n\311\315\273\r\n\r\n\f\r\n' >"$SKY_TMP/page"
cmp -s "$SKY_TMP/page" "$SKY_TMP/job" || sky_fail "page bytes: $(od -c "$SKY_TMP/job" | head -3)"
sky_pass "page sent raw: code page 437 lines, CR LF, form feed"

echo 1 >"$SKY_TMP/lp-status"
got=$(PATH="$bin:$PATH" "$probe" printer feed)
[ "$got" = "READY 1
FED 0" ] || sky_fail "lp failing: $got"
sky_pass "a failing lp is reported"
