#!/usr/bin/env bash
# The planner on a damaged airport database: a letter index whose count
# runs past its file, a number whose record lies beyond AIRPORT.DAT, a pipe
# in a letter index's place, a missing airport directory; and keys that
# are no PC key at the prompt. The lookups go on or end in the error trap,
# and the terminal is sane after every end.
source "$(dirname "$0")/lib.sh"

base=$SKY_TMP/base
"$SKY_BUILD/skyutil" init --quiet --pilot "Jane Q Pilot" "$base" >/dev/null 2>&1 || sky_fail "skyutil init failed"

# A 16-bit little-endian value into record N of FILE.
put_word() { printf "$(printf '\\%03o\\%03o' $(($3 & 255)) $((($3 >> 8) & 255)))" |
    dd of="$1" bs=2 seek=$(($2 - 1)) conv=notrunc status=none; }

# A fresh copy of the working directory, changed by a shell snippet.
work_with() {
    SKY_WORK=$(mktemp -d "$SKY_TMP/work.XXXXXX")
    cp -r "$base/." "$SKY_WORK"
    (cd "$SKY_WORK" && eval "$1")
}

start_planner() {
    sky_start "'$SKY_BUILD/skypln'; rc=\$?; stty -a >'$SKY_TMP/stty'; exit \$rc"
    sky_wait "Jane's Flight Planner Series 9.3"
    sky_keys Enter
    sky_wait "Jane, please select your DEPARTURE AIRPORT"
}

check_sane() {
    for mode in icanon echo isig icrnl; do
        grep -qw -- "-$mode" "$SKY_TMP/stty" && sky_fail "$1: terminal left with -$mode"
    done
    [ "$(sky_format '#{cursor_flag}')" = 1 ] || sky_fail "$1: cursor left hidden"
}

# Leave from the departure prompt: empty entry, then DOS.
leave_planner() {
    sky_keys Enter
    sky_wait "Jane's Flight Planner Series 9.3"
    sky_type d
    [ "$(sky_wait_exit)" = 0 ] || sky_fail "$1: exit status"
    check_sane "$1"
}

# D.IDX claims 32767 entries; airport 181's record lies past AIRPORT.DAT.
work_with "put_word AIRPORTS/D.IDX 1 32767; put_word AIRPORTS/RECORD.IDX 181 30000"
start_planner
sky_keys M-x F11 C-F1  # no PC key of the prompt: ignored, the entry goes on
sky_type "dal"
sky_keys Enter
sky_wait "RECORD # AIRPORT"
sky_expect_row 18 " 179  DALHART MUNICIPAL AI TX"
sky_expect_row 19 " 180  DALLAS FORT WORTH IN TX"
[ -z "$(sky_row 20 | tr -d ' ')" ] || sky_fail "row 20 is \"$(sky_row 20)\", expected no third match"
sky_pass "a letter index count past its file lists what the file holds"
sky_type "181"
sky_keys Enter
sky_wait "DEPARTURE point Y-N-E"
sky_expect_row 5 "Airport :                              State :"
sky_type y
sky_wait "Your Airport File has no FS MAP coordinates."
sky_wait "Jane's Flight Planner Series 9.3"
sky_pass "a record past AIRPORT.DAT reads empty and has no map coordinates"
sky_keys Enter
sky_wait "please select your DEPARTURE AIRPORT"
leave_planner "damaged indexes"

# A pipe in a letter index's place, a missing airport directory: the trap.
for case in "rm AIRPORTS/D.IDX; mkfifo AIRPORTS/D.IDX|75" "rm -r AIRPORTS|76"; do
    work_with "${case%|*}"
    start_planner
    sky_type "dallas"
    sky_keys Enter
    sky_wait "Undetected Error =  ${case#*|}"
    [ "$(sky_wait_exit)" = 2 ] || sky_fail "${case%|*}: exit status"
    check_sane "${case%|*}"
    sky_pass "${case%|*}: error ${case#*|} on the error-trap screen"
done
