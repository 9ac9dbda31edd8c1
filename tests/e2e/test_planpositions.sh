#!/usr/bin/env bash
# A bent route imported with skyutil keeps its shape through the planner:
# Load Old Plan, the stored log of Checkpoints and Save leave each
# checkpoint where the route has it, and the plan exports as it came.
source "$(dirname "$0")/lib.sh"

work=$SKY_TMP/work
sky_init "$work"
SKY_WORK=$work
# Hawthorne to San Luis Obispo by a fix, three VORs and a point of our own.
cat >"$work/bent.fms" <<'ROUTE'
I
1100 Version
CYCLE 2301
ADEP KHHR
ADES KSBP
NUMENR 7
1 KHHR ADEP 63.000000 33.922798 -118.335197
11 SPACX DRCT 3000.000000 33.761000 -118.472000
3 LAX DRCT 4500.000000 33.933130 -118.432000
3 VTU DRCT 6500.000000 34.115000 -119.050000
3 RZS DRCT 6500.000000 34.509500 -119.771000
28 +35.000_-120.300 DRCT 6500.000000 35.000000 -120.300000
1 KSBP ADES 212.000000 35.236999 -120.642000
ROUTE
out=$(cd "$work" && "$SKY_BUILD/skyutil" plan import bent.fms --speed 120 --burn 9 --tas 125 --depart 14:30 2>&1) ||
    sky_fail "import failed: $out"
[ "$out" = "PLANS/JAC-SAN.FPN" ] || sky_fail "import said: $out"
(cd "$work" && "$SKY_BUILD/skyutil" plan export --fms JAC-SAN.FPN --altitude 6500 -o before.fms) || sky_fail "export failed"
grep -q "^28 VTU DRCT 6500.000000 34.115000 -119.050000$" "$work/before.fms" ||
    sky_fail "VTU is not where the route has it: $(cat "$work/before.fms")"
sky_pass "the bent route imported and exported with its positions"

sky_start_faked "'$SKY_BUILD/skypln'"
sky_wait "Jane's Flight Planner Series 9.3"
sky_type "l"
sky_wait "Flight Plan Library"
sky_keys Enter
sky_wait " Checkpoints "
sky_expect_row 5 "Departure Airport... JACK NORTHROP FIELD"
sky_pass "Load Old Plan opens the imported plan"

sky_type "c"
sky_wait "Press Any Key"
sky_screen | grep -qF "       SPACX              145        0: 6          _____           0.9" ||
    sky_fail "no SPACX row in the log: $(sky_screen)"
sky_keys Space
sky_wait "Re-enter checkpoints from scratch? Y/N"
sky_type "n"
sky_wait " Checkpoints "
sky_type "s"
sky_wait " Update Current File? Y-N "
cp "$work/PLANS/JAC-SAN.FPN" "$SKY_TMP/imported.FPN"
sky_type "y"
sky_wait_gone " Update Current File? Y-N "
sky_pass "Checkpoints shows the stored log and Save writes the plan"

grep -q '^"POSITIONS",1,33.761,-118.472,2,33.93313,-118.432,3,34.115,-119.05,' "$work/PLANS/JAC-SAN.FPN" ||
    sky_fail "the saved plan lost its positions: $(cat "$work/PLANS/JAC-SAN.FPN")"
cmp -s "$SKY_TMP/imported.FPN" "$work/PLANS/JAC-SAN.FPN" ||
    sky_fail "the save changed the plan: $(diff <(cat -v "$SKY_TMP/imported.FPN") <(cat -v "$work/PLANS/JAC-SAN.FPN"))"
(cd "$work" && "$SKY_BUILD/skyutil" plan export --fms JAC-SAN.FPN --altitude 6500 -o after.fms) || sky_fail "export failed"
cmp -s "$work/before.fms" "$work/after.fms" ||
    sky_fail "the export changed: $(diff "$work/before.fms" "$work/after.fms")"
sky_pass "after the planner's save the positions survive and the export is the same"
