#!/usr/bin/env bash
# Plan files on the demo data: a new plan saved from the plan menu, the
# overwrite question on the second save, the plan library listing and
# loading it, and Delete removing the file.
source "$(dirname "$0")/lib.sh"

demo=$SKY_TMP/demo
sky_init "$demo"
SKY_WORK=$demo
plan=$demo/PLANS/DAL-WIL.FPN

sky_start_faked "'$SKY_BUILD/skypln'"
sky_open_plan "dallas love" 843

sky_type "s"
sky_wait_file "$plan"
# Items 8 and 9 of line 1: the position of the airport placed last, the
# destination.
expected=$(printf '%s\r\n' \
    '" 181","DALLAS LOVE FIELD","487  ","      ","","      ","      "," 95.27803"," 29.64565","TX"' \
    '" 843","WILLIAM P HOBBY AIRP","46   ","      ","","      ","      ","","","TX"' \
    '0,"208","","","","","","","","","","","","","SSE 157'$'\xF8''"' \
    '""' \
    '0')
[ "$(cat "$plan")" = "$expected" ] || sky_fail "the plan file: $(cat -A "$plan")"
sky_pass "Save writes DAL-WIL.FPN in the plan directory"

saved=$(cat "$plan")
sky_type "s"
sky_wait " Update Current File? Y-N "
sky_type "n"
sky_wait_gone "Update Current File"
[ "$(cat "$plan")" = "$saved" ] || sky_fail "N changed the file"
sky_pass "the second Save asks, and N keeps the file"

sky_type "q"
sky_wait "Jane's Flight Planner Series 9.3"
sky_type "l"
sky_wait "Jane Q Pilot's Flight Plan Library"
sky_expect_row 4 "║ DAL-WIL .FPN ║"
sky_expect_row 20 " ESCape to EXIT "
sky_pass "the library lists the plan"

sky_keys Escape
sky_wait_gone "Flight Plan Library"
sky_expect_row 12 "Jane's Flight Planner Series 9.3"
sky_type "l"
sky_wait "Flight Plan Library"
sky_keys Enter
sky_wait "FLIGHT PLAN for  Monday June  21, 1993"
sky_expect_row 5 "Departure Airport... DALLAS LOVE FIELD"
sky_expect_row 6 "Destination Airport. WILLIAM P HOBBY AIRP"
sky_expect_row 7 "Nautical Miles...... 208"
sky_pass "Enter loads the plan onto the form"

sky_wait " Delete "
sky_type "d"
sky_wait "Jane's Flight Planner Series 9.3"
[ -e "$plan" ] && sky_fail "Delete left the file"
ls "$demo/PLANS" | grep -q . && sky_fail "files left in PLANS: $(ls "$demo/PLANS")"
sky_pass "Delete removes the file and nothing else is left"

# A plan file with more than 30 checkpoints loads its first 30; one that
# ends inside its first five lines ends the planner through the error trap.
{
    printf '%s\r\n' '" 181","DALLAS LOVE FIELD","","","","","","","","TX"' \
        '" 843","WILLIAM P HOBBY AIRP","","","","","","","","TX"' \
        '0,"208","","","","","","","","9","","","120","",""' '"LOVE"' 35
    for i in $(seq 1 35); do printf '"P%d",%d\r\n' "$i" "$i"; done
} >"$demo/PLANS/BIG-ONE.FPN"
sky_type "l"
sky_wait "Flight Plan Library"
sky_expect_row 4 "║ BIG-ONE .FPN ║"
sky_keys Enter
sky_wait " Checkpoints "
sky_type "c"
sky_wait "Press Any Key"
sky_wait "P30 "
sky_keys Space
sky_wait "30 checkpoints entered for 465 statute miles"
sky_pass "a file of 35 checkpoints loads 30"
sky_type "n"
sky_wait " Checkpoints "
sky_type "q"
sky_wait "Jane's Flight Planner Series 9.3"

printf '"1","A"\r\n' >"$demo/PLANS/BIG-ONE.FPN"
sky_type "l"
sky_wait "Flight Plan Library"
sky_watch_bell
sky_keys Enter
sky_wait "Plan not loaded - Error 62: reading past the end of a file"
sky_expect_at 25 10 " Plan not loaded - Error 62: reading past the end of a file"
sky_expect_row 12 "Jane's Flight Planner Series 9.3"
sky_bell_rung || sky_fail "no tone for the plan not loaded"
[ "$(cat "$demo/PLANS/BIG-ONE.FPN")" = "$(printf '"1","A"\r')" ] || sky_fail "the damaged file was changed"
# A plan of two checkpoints cut at a line end after the first: not loaded,
# told on row 25 and by skyutil with its line, the file left as it was.
{
    printf '%s\r\n' '" 181","DALLAS LOVE FIELD","","","","","","","","TX"' \
        '" 843","WILLIAM P HOBBY AIRP","","","","","","","","TX"' \
        '0,"208","","","","","","","","9","","","120","",""' '"LOVE"' 2 '"WACO",90' '"HOBBY",118'
} | head -n 6 >"$demo/PLANS/BIG-ONE.FPN"
cut=$(cat "$demo/PLANS/BIG-ONE.FPN")
sky_type "l"
sky_wait "Flight Plan Library"
sky_keys Enter
sky_wait "Plan not loaded - Error 62: reading past the end of a file"
sky_expect_row 12 "Jane's Flight Planner Series 9.3"
err=$(cd "$demo" && "$SKY_BUILD/skyutil" plan show BIG-ONE.FPN 2>&1 >/dev/null) && sky_fail "skyutil showed the cut plan"
[ "$err" = "skyutil: PLANS/BIG-ONE.FPN: line 7: not a readable plan file (error 62 (reading past the end of a file))" ] ||
    sky_fail "skyutil said: $err"
[ "$(cat "$demo/PLANS/BIG-ONE.FPN")" = "$cut" ] || sky_fail "the cut file was changed"
sky_pass "a file cut at a line end: not loaded, skyutil names line 7, the file unchanged"

sky_type "d"
status=$(sky_wait_exit)
[ "$status" = 0 ] || sky_fail "the planner ended with status $status"
sky_pass "a file that ends in its first lines: not loaded, told on row 25, the main menu goes on"
