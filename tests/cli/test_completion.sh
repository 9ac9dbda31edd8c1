#!/usr/bin/env bash
# The bash completion of skyutil, skypln, skycal and skyfly, driven as bash drives
# it: COMP_WORDS and COMP_CWORD set, the completion function called,
# COMPREPLY read. Commands, subcommands and options against --help; plan
# files from the plan directory of ./PARM.OVL; directories for init.
set -u
SKY_SOURCE=${SKY_SOURCE:-$(cd "$(dirname "$0")/../.." && pwd)}
SKY_BUILD=${SKY_BUILD:?the build directory}
tmp=$(mktemp -d "${TMPDIR:-/tmp}/sky-completion.XXXXXX")
trap 'rm -rf "$tmp"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

# shellcheck source=/dev/null
source "$SKY_SOURCE/packaging/skyutil.bash" || fail "the completion script does not load"
for program in skyutil skypln skycal skyfly; do
    complete -p "$program" >/dev/null 2>&1 || fail "no completion for $program"
done
PATH=$SKY_BUILD:$PATH

# complete WORDS...: COMPREPLY for the command line whose last word is the
# one being completed, sorted, one a line, in $got.
complete_line() {
    COMP_WORDS=("$@")
    COMP_CWORD=$(($# - 1))
    COMP_LINE="$*"
    COMP_POINT=${#COMP_LINE}
    COMPREPLY=()
    local spec function
    spec=$(complete -p "$1")
    function=${spec#*-F }
    function=${function%% *}
    "$function" "$1" "${COMP_WORDS[COMP_CWORD]}" "${COMP_WORDS[COMP_CWORD - 1]}" 2>/dev/null
    got=$(printf '%s\n' "${COMPREPLY[@]}" | sort)
}
# expect LINE WANTED: the words of WANTED (blank-separated), sorted, are
# exactly what LINE completes to ("" for an empty last word).
expect() {
    local line=$1 wanted
    wanted=$(printf '%s\n' $2 | sed '/^$/d' | sort)
    eval "complete_line $line"
    [ "$got" = "$wanted" ] || fail "\"$line\" completes to [$(echo $got)], expected [$(echo $wanted)]"
}

# A working directory with plans, and a plan file and a CSV beside PARM.OVL.
cd "$tmp" || exit 1
skyutil init --quiet fly >/dev/null || fail "skyutil init"
cd fly || exit 1
rm -f PLANS/*
printf 'x\n' >PLANS/DAL-WIL.FPN
printf 'x\n' >PLANS/sea-pdx.fpn
printf 'x\n' >PLANS/notes.txt
printf 'x\n' >HERE.FPN
mkdir SUBDIR
printf 'x\n' >airports.csv

while IFS='|' read -r line wanted; do
    expect "$line" "$wanted"
done <<'CASES'
skyutil pl|plan
skyutil a|airports aircraft
skyutil nav|navdata navaids
skyutil navaids ""|find near
skyutil navaids near --|--within --json
skyutil navdata import S|SUBDIR
skyutil navdata import nav.dat S|SUBDIR
skyutil --|--help --version
skyutil airports ""|import list show find
skyutil plan ""|list show export navlog import
skyutil settings ""|show set
skyutil plan export -|--gpx --fms --pln --altitude -o
skyutil plan export --f|--fms
skyutil plan navlog --|--wind --tas --date --json
skyutil init --|--force --quiet --strict --csv --airports --sim --pilot
skyutil init S|SUBDIR
skyutil init --csv S|SUBDIR
skyutil init --csv a|airports.csv
skyutil init --pilot ""|
skyutil plan show ""|DAL-WIL.FPN sea-pdx.fpn
skyutil plan show D|DAL-WIL.FPN
skyutil plan export --gpx ""|DAL-WIL.FPN sea-pdx.fpn
skyutil plan export --gpx DAL-WIL.FPN -o S|SKYACF.EXE SUBDIR
skyutil plan export --gpx DAL-WIL.FPN -o a|airports.csv
skyutil plan show DAL-WIL.FPN ""|
skyutil plan show ./S|./SUBDIR
skyutil plan show ./H|./HERE.FPN
skyutil plan navlog --wind 270@20 ""|DAL-WIL.FPN sea-pdx.fpn
skyutil settings set p|planPath pilotName
skyutil settings set planPath PLANS/ a|airports.csv
skyutil airports import S|SUBDIR
skyutil airports import a|airports.csv
skyutil airports import airports.csv S|SUBDIR
skyutil airports import airports.csv a|
skyutil airports find KPDX S|SUBDIR
skyutil airports find ""|
skyutil wind 90 100 270 20 -|--json
skypln -|--help --version
skycal --v|--version
skycal --help ""|
skyfly --re|--replay
skyfly --replay a|airports.csv
skyfly --l|--listen --log
CASES
echo "ok: commands, subcommands, options, plan files and directories complete"

# Outside a working directory, plan files are those of the current one.
cd "$tmp" || exit 1
mkdir other && cd other && printf 'x\n' >A.FPN && printf 'x\n' >b.txt && mkdir d
expect 'skyutil plan show ""' "A.FPN d"
# A plan directory named with a backslash, as old files have it.
cd "$tmp/fly" || exit 1
skyutil settings set planPath 'PLANS\' >/dev/null || fail "settings set planPath"
expect 'skyutil plan show ""' "DAL-WIL.FPN sea-pdx.fpn"
echo "ok: plan files follow the plan directory of ./PARM.OVL"

# Every command and subcommand skyutil --help lists completes, and every
# option it names is offered for some command; the same for the programs.
commands=$(skyutil --help | sed -n 's/^  \([a-z][a-z]*\( [a-z][a-z-]*\)\{0,1\}\) .*/\1/p' | sort -u)
[ -n "$commands" ] || fail "no commands read from skyutil --help"
expect_word() {  # WORD LINE: the last completion offered WORD
    grep -qxF -- "$1" <<<"$got" || fail "\"$2\" does not offer $1"
}
offered=""
while read -r command sub; do
    complete_line skyutil "$command"
    expect_word "$command" "skyutil ${command:0:1}"
    if [ -n "$sub" ]; then
        complete_line skyutil "$command" ""
        expect_word "$sub" "skyutil $command"
    fi
    complete_line skyutil $command $sub -
    offered+=" $got"
done <<<"$commands"
for option in $(skyutil --help | grep -o -- ' --*[a-z][a-z-]*' | sort -u); do
    [[ $option == --help || $option == --version ]] && continue
    grep -qxF -- "$option" <<<"$(printf '%s\n' $offered)" || fail "skyutil --help names $option; no command offers it"
done
for program in skypln skycal; do
    for option in $("$SKY_BUILD/$program" --help | sed -n '1p' | grep -o -- '--[a-z][a-z-]*'); do
        complete_line "$program" -
        grep -qxF -- "$option" <<<"$got" || fail "$program --help names $option; it is not offered"
    done
done
for option in $("$SKY_BUILD/skyfly" --help | grep -o -- '--[a-z][a-z-]*' | sort -u); do
    complete_line skyfly -
    grep -qxF -- "$option" <<<"$got" || fail "skyfly --help names $option; it is not offered"
done
# A plan of the plan directory for the plan word.
expect 'skyfly --log ""' "DAL-WIL.FPN sea-pdx.fpn"

echo "ok: every command, subcommand and option of --help completes"
