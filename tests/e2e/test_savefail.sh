#!/usr/bin/env bash
# Saves and prints the machine refuses keep the plan: a plan directory that
# is a file, that is missing or that is full, and a print queue that
# refuses the page, each told under the plan menu and followed by a good
# Save or Print once the cause is gone. Quit after a refused save asks
# again. Start-up clears what killed saves left; a replaced plan loses its
# set-user-ID bit; the TAS of the wind window is on the printed page.
source "$(dirname "$0")/lib.sh"

demo=$SKY_TMP/demo
sky_init "$demo"
SKY_WORK=$demo
plans=$demo/PLANS
plan=$plans/DAL-WIL.FPN
mnt=""
trap '[ -n "$mnt" ] && umount "$mnt" 2>/dev/null; sky_cleanup' EXIT

# Print stand-ins: a ready queue, and an lp whose exit status is in a file.
bin=$SKY_TMP/bin
mkdir -p "$bin"
cat >"$bin/lpstat" <<'EOF'
#!/bin/sh
echo "system default destination: office"
echo "printer office is idle.  enabled since Mon 21 Jun 1993 02:05:09 PM UTC"
echo "office accepting requests since Mon 21 Jun 1993 02:05:09 PM UTC"
EOF
cat >"$bin/lp" <<EOF
#!/bin/sh
cat >'$SKY_TMP/job'
exit \$(cat '$SKY_TMP/lp-status')
EOF
chmod +x "$bin/lpstat" "$bin/lp"
echo 1 >"$SKY_TMP/lp-status"

# Left behind by saves of a run that was killed: an old one, a young one
# (a save may still be running) and an old one that is not a plan's.
mkdir -p "$plans"
touch -d '2 minutes ago' "$plans/DAL-WIL.FPN.tmp3288b6" "$plans/NOTES.TXT.tmp123456"
touch "$plans/DAL-HOU.FPN.tmp1a2b3c"

# The real clock: the files' ages are measured against it.
sky_start "env PATH='$bin':\$PATH '$SKY_BUILD/skypln'"
sky_wait "Jane's Flight Planner Series 9.3"
[ -e "$plans/DAL-WIL.FPN.tmp3288b6" ] && sky_fail "the old temporary file is still there"
[ -e "$plans/DAL-HOU.FPN.tmp1a2b3c" ] || sky_fail "the young temporary file was removed"
[ -e "$plans/NOTES.TXT.tmp123456" ] || sky_fail "a file that is not a save's was removed"
rm -f "$plans"/*.tmp*
sky_pass "start-up removes only the old temporary file of a save"

sky_open_plan "dallas love" 843
menu_row=$(sky_row 22)

# $1: the notice on row 25 (between a blank on each side); the plan menu
# is back over it.
expect_notice() {
    local full=" $1 "
    sky_wait "$1"
    sky_expect_at 25 $(((80 - ${#full}) / 2 + 1)) "$1"
    [ "$(sky_row 22)" = "$menu_row" ] || sky_fail "the plan menu is not back: $(sky_row 22)"
    sky_expect_row 5 "Departure Airport... DALLAS LOVE FIELD"
    sky_ended && sky_fail "the planner ended"
}
# A Save that writes the plan (answering Y when it asks).
expect_save() {
    rm -f "$SKY_TMP/before"
    [ -e "$plan" ] && cp -p "$plan" "$SKY_TMP/before"
    sky_type "s"
    if [ -e "$SKY_TMP/before" ]; then
        sky_wait "Update Current File? Y-N"
        sky_type "y"
        sky_wait_gone "Update Current File"
        sky_until "the plan was not written again" [ "$plan" -nt "$SKY_TMP/before" ]
    fi
    sky_wait_file "$plan"
    sky_wait_gone "Plan not saved"
    grep -q '"DALLAS LOVE FIELD"' "$plan" || sky_fail "the plan file: $(cat -A "$plan")"
    ls "$plans" | grep -q tmp && sky_fail "a temporary file is left: $(ls "$plans")"
    true
}

mv "$plans" "$plans.real"
echo "not a directory" >"$plans"
sky_type "s"
expect_notice "Plan not saved - Error 76: path not found"
rm "$plans"
mv "$plans.real" "$plans"
expect_save
sky_pass "a plan directory that is a file: told, the plan kept, then saved"

mv "$plans" "$plans.real"
sky_type "s"
expect_notice "Plan not saved - Error 76: path not found"
mv "$plans.real" "$plans"
sleep 1.1  # a new save shows in the file's time
expect_save
sky_pass "a missing plan directory: told, then saved"

# Quit after a refused save asks again rather than leaving.
sky_type "e"
sky_wait "prior line"
sky_keys Escape
sky_wait_gone "prior line"
mv "$plans" "$plans.real"
sky_type "q"
sky_wait "Do you want to save this file before EXIT ? Y-N"
sky_type "y"
expect_notice "Plan not saved - Error 76: path not found"
mv "$plans.real" "$plans"
sky_type "q"
sky_wait "Do you want to save this file before EXIT ? Y-N"
sky_type "y"
sky_wait "Update Current File? Y-N"
sky_type "y"
sky_wait "Jane's Flight Planner Series 9.3"
sky_pass "Quit after a refused save asks again, then saves and leaves"

sky_open_plan "dallas love" 843
menu_row=$(sky_row 22)

# A full disk: a small tmpfs over the plan directory.
if [ "$(id -u)" = 0 ] && mount -t tmpfs -o size=16k tmpfs "$plans" 2>/dev/null; then
    mnt=$plans
    dd if=/dev/zero of="$plans/filler" bs=4k 2>/dev/null
    sky_type "s"
    expect_notice "Plan not saved - Error 61: disk full"
    [ "$(ls "$plans")" = filler ] || sky_fail "files left on the full disk: $(ls "$plans")"
    rm "$plans/filler"
    expect_save
    umount "$plans" && mnt=""
    sky_pass "a full disk: told, nothing left on it, then saved"
else
    echo "skip: full tmpfs (needs root and a tmpfs mount)"
fi

# A print the queue refuses, then one it takes, with the wind window's TAS.
sky_type "p"
expect_notice "Plan not printed - Error 25: device fault"
sky_pass "a page the queue refuses: told, the plan menu back"

sky_type "w"
sky_wait "Enter airplane TAS please"
sky_type "120"
sky_keys Enter
sky_type "90"
sky_keys Enter
sky_type "20"
sky_keys Enter
sky_type "0"
sky_keys Enter
sky_wait "Press any Key"
sky_type " "
sky_wait "Update Current File? Y-N"
sky_type "y"
sky_wait_gone "Update Current File"
sky_wait "Course Correction:"
echo 0 >"$SKY_TMP/lp-status"
rm -f "$SKY_TMP/job"
sky_type "p"
sky_wait_file "$SKY_TMP/job"
sky_wait_gone "Printing Flight Plan"
grep -q "True Air Speed : 120    Est Groundspeed : 118" "$SKY_TMP/job" ||
    sky_fail "the printed page: $(grep 'True Air' "$SKY_TMP/job")"
grep -q '"118","120",' "$plan" || sky_fail "the saved plan lacks the TAS: $(cat -A "$plan")"
sky_pass "the page then printed carries the wind window's TAS"

# A set-user-ID plan is replaced by one without the bit.
chmod 4755 "$plan"
sky_type "s"
sky_wait "Update Current File? Y-N"
sky_type "y"
sky_wait_gone "Update Current File"
sky_until "the mode stayed $(stat -c %a "$plan")" [ "$(stat -c %a "$plan")" = 755 ]
sky_pass "a replaced set-user-ID plan keeps only its rwx bits"
