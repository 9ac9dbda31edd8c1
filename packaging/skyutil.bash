# bash completion for skyutil, skypln, skycal and skyfly

# _skyplan_offer WORDS...: those of WORDS that begin with the current word.
_skyplan_offer() {
    local word
    for word; do
        [[ $word == "$cur"* ]] && COMPREPLY+=("$word")
    done
}

# _skyplan_files [EXTENSION...]: directories, and the files that end in
# one of the extensions (any case; every file when none is given).
_skyplan_files() {
    local path ext
    compopt -o filenames 2>/dev/null
    while IFS= read -r path; do
        if [[ -d $path || $# == 0 ]]; then
            COMPREPLY+=("$path")
            continue
        fi
        for ext; do
            [[ ${path,,} == *."$ext" ]] && { COMPREPLY+=("$path"); break; }
        done
    done < <(compgen -f -- "$cur")
}

_skyplan_dirs() {
    compopt -o filenames 2>/dev/null
    local path
    while IFS= read -r path; do COMPREPLY+=("$path"); done < <(compgen -d -- "$cur")
}

# _skyplan_plans SKYUTIL: plan files. A bare name in a working directory is
# one of the plan directory of ./PARM.OVL (its planPath, a prefix of the
# file name); a path is completed as a path.
_skyplan_plans() {
    local prefix="" name value path found=""
    if [[ $cur != */* && -f PARM.OVL ]]; then
        while read -r name value; do
            [[ $name == planPath ]] && { prefix=${value//\\//}; found=1; }
        done < <("$1" settings show PARM.OVL 2>/dev/null)
    fi
    if [[ -z $found ]]; then
        _skyplan_files fpn
        return
    fi
    compopt -o filenames 2>/dev/null
    while IFS= read -r path; do
        [[ -f $path && ${path,,} == *.fpn ]] && COMPREPLY+=("${path#"$prefix"}")
    done < <(compgen -f -- "$prefix$cur")
}

_skyutil() {
    local cur=${COMP_WORDS[COMP_CWORD]} prev=${COMP_WORDS[COMP_CWORD - 1]}
    local program=${COMP_WORDS[0]/#\~/$HOME}
    COMPREPLY=()
    if ((COMP_CWORD == 1)); then
        _skyplan_offer init menu airports aircraft settings locate course wind sun magvar plan navdata navaids \
            --help --version
        return
    fi

    local command=${COMP_WORDS[1]} sub="" first=2
    case $command in
        airports | aircraft | settings | plan | navdata | navaids)
            if ((COMP_CWORD == 2)); then
                case $command in
                    airports) _skyplan_offer import list show find ;;
                    aircraft) _skyplan_offer list add ;;
                    settings) _skyplan_offer show set ;;
                    plan) _skyplan_offer list show export navlog import ;;
                    navdata) _skyplan_offer import ;;
                    navaids) _skyplan_offer find near ;;
                esac
                return
            fi
            sub=${COMP_WORDS[2]}
            first=3
            ;;
    esac

    # The options of each command, and those that take a value.
    local options="" valued="--csv --pilot --name --id --fuel --arm --payload --empty --smoh --date --altitude --wind --tas -o"
    valued+=" --airports --sim --near --within --max-points --speed --burn --depart"
    case "$command $sub" in
        "init ") options="--force --quiet --strict --csv --airports --sim --pilot" ;;
        "airports import") options="--strict --quiet" ;;
        "navdata import") options="--strict" ;;
        "navaids find") options="--near --json" ;;
        "navaids near") options="--within --json" ;;
        "airports list" | "aircraft list" | "settings show" | "plan list") options="--json" ;;
        "airports show" | "airports find") options="--json" ;;
        "aircraft add") options="--name --id --fuel --arm --payload --empty --smoh" ;;
        "locate ") options="--map --json" ;;
        "course ") options="--airports --date --json" ;;
        "wind ") options="--json" ;;
        "sun ") options="--date --json" ;;
        "magvar ") options="--date --altitude --json" ;;
        "plan show") options="--json" ;;
        "plan export") options="--gpx --fms --pln --altitude -o" ;;
        "plan navlog") options="--wind --tas --date --json" ;;
        "plan import") options="--name --force --max-points --speed --burn --tas --depart --json" ;;
    esac

    # The value of an option.
    if [[ " $valued " == *" $prev "* && " $options " == *" $prev "* ]]; then
        case $prev in
            --csv) _skyplan_files csv ;;
            --airports) _skyplan_files csv dat gz ;;
            --sim) _skyplan_dirs ;;
            -o) _skyplan_files ;;
        esac
        return
    fi
    if [[ $cur == -* ]]; then
        # shellcheck disable=SC2086
        _skyplan_offer $options
        return
    fi

    # The words before this one that are not options or their values.
    local i place=0
    for ((i = first; i < COMP_CWORD; i++)); do
        if [[ ${COMP_WORDS[i]} == -* ]]; then
            [[ " $valued " == *" ${COMP_WORDS[i]} "* ]] && ((i++))
        else
            place=$((place + 1))
        fi
    done

    case "$command $sub" in
        "init ") _skyplan_dirs ;;
        "airports import") if ((place == 0)); then _skyplan_files csv dat gz; else _skyplan_dirs; fi ;;
        "navdata import") if ((place == 0)); then _skyplan_files dat gz; else _skyplan_dirs; fi ;;
        "navaids find") ((place >= 1)) && _skyplan_dirs ;;
        "navaids near") ((place >= 2)) && _skyplan_dirs ;;
        "airports list" | "aircraft list" | "aircraft add" | "plan list") _skyplan_dirs ;;
        "airports show" | "airports find" | "sun ") ((place >= 1)) && _skyplan_dirs ;;
        "course ") [[ " ${COMP_WORDS[*]} " == *" --airports "* ]] && ((place >= 2)) && _skyplan_dirs ;;
        "settings show") _skyplan_files ;;
        "settings set")
            if ((place == 0)); then
                _skyplan_offer suitePath planPath airportPath aircraftPath pilotName textColour backColour \
                    spare3 spare9 spare10 spare11 spare12
            elif ((place == 2)); then
                _skyplan_files
            fi
            ;;
        "plan show" | "plan export" | "plan navlog") ((place == 0)) && _skyplan_plans "$program" ;;
        "plan import") if ((place == 0)); then _skyplan_files gpx fms pln; else _skyplan_dirs; fi ;;
    esac
    return 0
}

# skypln and skycal take only --help and --version.
_skyplan_program() {
    local cur=${COMP_WORDS[COMP_CWORD]}
    COMPREPLY=()
    ((COMP_CWORD == 1)) && _skyplan_offer --help --version
    return 0
}

# skyfly: its options, files for --replay and --track, a plan file.
_skyfly() {
    local cur=${COMP_WORDS[COMP_CWORD]} prev=${COMP_WORDS[COMP_CWORD - 1]}
    local skyutil
    skyutil=$(dirname "${COMP_WORDS[0]/#\~/$HOME}")/skyutil
    [[ -x $skyutil ]] || skyutil=skyutil
    COMPREPLY=()
    case $prev in
        --replay | --track) _skyplan_files; return 0 ;;
        --listen | --from | --rate) return 0 ;;
    esac
    if [[ $cur == -* ]]; then
        _skyplan_offer --listen --from --gpsd --replay --rate --track --log --json --help --version
        return 0
    fi
    _skyplan_plans "$skyutil"
    return 0
}

complete -F _skyutil skyutil
complete -F _skyplan_program skypln skycal
complete -F _skyfly skyfly
