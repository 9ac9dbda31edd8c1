#!/usr/bin/env bash
# The demo working directory as a user meets it: skyutil init as
# scripts/demo runs it, with the bundled airports, a name search with its match list, no match and a
# number without airport in the planner, then ZUMARA to the stand-in suite
# menu, which starts the calculator.
source "$(dirname "$0")/lib.sh"

demo=$SKY_TMP/demo
"$SKY_BUILD/skyutil" init --quiet --pilot "Demo Pilot" "$demo" >/dev/null || sky_fail "skyutil init failed"
SKY_WORK=$demo

# Until row 25 holds the prompt: keys typed during a search would pause it.
_prompt_on_25() { [[ "$(sky_row 25)" == *"press [RET] ►"* ]]; }
wait_prompt_25() { sky_until "no prompt on row 25" _prompt_on_25; }

sky_start "'$SKY_BUILD/skypln'"
sky_wait "Demo's Flight Planner Series 9.3"
sky_keys Enter
sky_wait "Demo, please select your DEPARTURE AIRPORT"
sky_type "chi"
sky_keys Enter
wait_prompt_25
sky_expect_at 17 1 "RECORD # AIRPORT               ALTITUDE              PHONE─"
sky_expect_at 17 79 "┘"
sky_expect_at 18 1 "  142  CHICAGO EXECUTIVE AI IL                      KPWK Chicago/Prospect Height"
sky_expect_at 19 1 "  143  CHICAGO MIDWAY INTER IL                      KMDW Chicago"
sky_expect_at 24 1 "  148  CHIPPEWA COUNTY INTE MI"
sky_expect_at 25 12 "Enter AIRPORT NAME or NUMBER and/or press [RET] ►"
sky_pass "eight matches: heading, list lines, the eighth lost with row 25, prompt on row 25"

sky_type "zz"
sky_keys Enter
sky_wait "NO MATCHES"
sky_expect_at 25 34 " NO MATCHES"
sky_screen_colours | sed -n 25p | grep -qF $'\e[5m NO MATCHES ' || sky_fail "\" NO MATCHES \" does not blink"
sky_expect_at 18 1 "  142  CHICAGO EXECUTIVE AI"
wait_prompt_25
sky_pass "no match: blinking \" NO MATCHES \" on row 25, the list stays"

sky_type "12345"
sky_keys Enter
sky_wait "No such AIRPORT number"
sky_expect_at 24 29 "No such AIRPORT number"
sky_wait_gone "No such AIRPORT number"
sky_expect_at 24 29 "══════════════════════  "
wait_prompt_25
sky_pass "a number without airport: the message, then the double line"

sky_keys Enter
sky_wait "Demo's Flight Planner Series 9.3"
sky_type "z"
sky_wait "suite main menu"
sky_type "2"
sky_keys Enter
sky_wait "Demo's Flight Calculator"
sky_type "q"
status=$(sky_wait_exit)
[ "$status" = 0 ] || sky_fail "the calculator ended with status $status"
sky_pass "ZUMARA leads to the stand-in suite menu, which starts the calculator"
