# Helpers for the end-to-end tests: the real binaries in tmux, 80x25, UTF-8,
# on a private tmux server that is killed when the script ends.
#
#   source "$(dirname "$0")/lib.sh"
#   sky_start "$SKY_BUILD/skypln"          # a shell command line; runs in $SKY_WORK
#   sky_start_faked "$SKY_BUILD/skycal"    # the same under faketime (clock at
#                                          # $SKY_FAKETIME, default @1993-06-21 14:05:09)
#   sky_wait "Flight Planner"              # until the text is on the screen (else fail)
#   sky_keys Down Down Enter               # tmux key names: Up C-Left F1 BSpace Escape ...
#   sky_type "KLAX"                        # literal text
#   sky_expect_row 3 "text"                # row 3 (1-based) contains the text
#   sky_row 3                              # print row 3
#   sky_screen / sky_screen_colours        # the screen, plain / with SGR (capture -e)
#   sky_watch_bell / sky_bell_rung         # the bell rang since sky_watch_bell
#   sky_wait_exit                          # until the program ended; prints its exit status
#   sky_ended                              # true once it has ended
#   sky_pass "what was shown" / sky_fail "what went wrong"
#   sky_skip "why"                         # the test cannot run here (exit 77)
#
# Environment: SKY_BUILD (build directory), SKY_SOURCE (source tree), both set
# by ctest; SKY_TMP is a fresh temporary directory, SKY_WORK the working
# directory of started programs (default SKY_TMP). Timeouts in seconds:
# SKY_TIMEOUT (default 30). SKY_TZ is the started programs' time zone
# (default UTC). sky_wait_file FILE waits for a file to appear.
# Each script runs one program at a time; sky_start
# again replaces it.

set -u

SKY_SOURCE=${SKY_SOURCE:-$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)}
SKY_BUILD=${SKY_BUILD:-$SKY_SOURCE/build}
SKY_TIMEOUT=${SKY_TIMEOUT:-30}
SKY_FAKETIME=${SKY_FAKETIME:-@1993-06-21 14:05:09}
SKY_TMP=$(mktemp -d "${TMPDIR:-/tmp}/sky-e2e.XXXXXX")
SKY_WORK=${SKY_WORK:-$SKY_TMP}
SKY_SOCKET_BASE="sky-$$-$RANDOM"
SKY_STARTS=0
SKY_SOCKET="$SKY_SOCKET_BASE-0"
SKY_SESSION=t
SKY_STATUS_FILE="$SKY_TMP/status.0"

export LANG=C.UTF-8 LC_ALL=C.UTF-8 TZ=UTC
# A sanitizer build (SKY_BUILD pointing at it): faketime is preloaded ahead
# of the ASan runtime, and the fatal signals stay with the programs' own
# handlers, which restore the terminal. Reports still end the program.
export ASAN_OPTIONS=${ASAN_OPTIONS:-verify_asan_link_order=0:handle_segv=0:handle_sigbus=0:handle_sigfpe=0:handle_abort=0}
# tmux's client wants some TERM even when it never draws.
export TERM=${TERM:-xterm-256color}
[ "$TERM" = dumb ] && export TERM=xterm-256color

# A test may leave details for the failure report in $SKY_TMP/hint.
sky_fail() {
    echo "FAIL: $*" >&2
    [ -s "$SKY_TMP/hint" ] && cat "$SKY_TMP/hint" >&2
    if sky_tmux has-session -t "$SKY_SESSION" 2>/dev/null; then
        echo "--- screen ---" >&2
        sky_screen >&2
        echo "--------------" >&2
    fi
    exit 1
}

sky_pass() { echo "ok: $*"; }
sky_skip() {
    echo "SKIP: $*"
    exit 77
}

sky_need() {
    local tool
    for tool in "$@"; do
        command -v "$tool" >/dev/null 2>&1 || { echo "FAIL: $tool is not installed" >&2; exit 1; }
    done
}

sky_tmux() { tmux -L "$SKY_SOCKET" "$@"; }

sky_cleanup() {
    local n
    for ((n = 0; n <= SKY_STARTS; n++)); do
        tmux -L "$SKY_SOCKET_BASE-$n" kill-server >/dev/null 2>&1
    done
    rm -rf "$SKY_TMP"
}
trap sky_cleanup EXIT

sky_need tmux

if infocmp tmux-256color >/dev/null 2>&1; then
    SKY_TERM=tmux-256color
else
    SKY_TERM=screen-256color
fi

cat >"$SKY_TMP/tmux.conf" <<EOF
set -g default-terminal "$SKY_TERM"
set -g status off
set -g escape-time 10
set -g history-limit 100
EOF

# Start a shell command line in a fresh 80x25 pane (SKY_COLS x SKY_ROWS).
# A wrapper shell runs it, writes its exit status to a file and keeps the
# pane open, so the screen stays as the program left it. (tmux 3.3 now and
# then misses a pane's exit, and writes "Pane is dead" into a dead pane.)
sky_start() {
    # Each start has a server of its own: a server that is still shutting
    # down cannot take the new session with it.
    sky_tmux kill-server >/dev/null 2>&1
    SKY_STARTS=$((SKY_STARTS + 1))
    SKY_SOCKET="$SKY_SOCKET_BASE-$SKY_STARTS"
    SKY_STATUS_FILE="$SKY_TMP/status.$SKY_STARTS"
    local wrapper="exec 3>&2 2>/dev/null; sh -c \"\$SKY_COMMAND\" 2>&3; echo \$? >'$SKY_STATUS_FILE'; exec sleep 1000000"
    (cd "$SKY_WORK" && tmux -L "$SKY_SOCKET" -f "$SKY_TMP/tmux.conf" new-session -d \
        -s "$SKY_SESSION" -x "${SKY_COLS:-80}" -y "${SKY_ROWS:-25}" -e LANG=C.UTF-8 -e LC_ALL=C.UTF-8 \
        -e "TZ=${SKY_TZ:-UTC}" -e "SKY_COMMAND=$*" "$wrapper") \
        || sky_fail "tmux could not start: $*"
}

# The same under faketime: the clock starts at $SKY_FAKETIME and runs on.
# faketime names its semaphore and shared memory by its process id and
# leaves them behind when it is killed; a later faketime given the same id
# then fails ("sem_open: File exists"). Those of ended processes go first.
sky_clear_faketime_leftovers() {
    local f pid
    for f in /dev/shm/sem.faketime_sem_* /dev/shm/faketime_shm_*; do
        [ -e "$f" ] || continue
        pid=${f##*_}
        [ -d "/proc/$pid" ] || rm -f "$f" 2>/dev/null || true
    done
}
sky_start_faked() {
    sky_need faketime
    sky_clear_faketime_leftovers
    sky_start "faketime -f '$SKY_FAKETIME' $*"
}

# The program's pane, by session and window: a bare "t" is first taken as
# the start of a window name, and a window being created is named "tmux"
# for a moment.
SKY_PANE="=$SKY_SESSION:0.0"
_sky_capture() { sky_tmux capture-pane -p "$@" -t "$SKY_PANE"; }
sky_screen() { _sky_capture; }
sky_screen_colours() { _sky_capture -e -N; }
sky_row() { sky_screen | sed -n "${1}p"; }
sky_format() { sky_tmux display -p -t "$SKY_PANE" "$1"; }

sky_keys() { sky_tmux send-keys -t "$SKY_PANE" "$@"; }
sky_type() { sky_tmux send-keys -t "$SKY_PANE" -l -- "$1"; }

# The terminal bell of the program's window, seen from sky_watch_bell on:
# tmux keeps the window's bell flag until the window is selected. A second,
# named window stands by, so that the program's window is not the only one
# (the flag is not kept for the window a client looks at).
sky_watch_bell() {
    sky_tmux set -g monitor-bell on >/dev/null
    sky_tmux new-window -d -n standby -t "=$SKY_SESSION:1" "exec sleep 1000000" \
        || sky_fail "tmux could not open the standby window"
}
sky_bell_rung() { [ "$(sky_tmux display -p -t "$SKY_PANE" '#{window_bell_flag}')" = 1 ]; }

# Poll until a command succeeds, or fail with a message after SKY_TIMEOUT.
sky_until() {
    local message=$1
    shift
    local deadline=$((SECONDS + SKY_TIMEOUT))
    while ! "$@"; do
        [ "$SECONDS" -ge "$deadline" ] && sky_fail "$message"
        sleep 0.02
    done
}

_sky_has() { sky_screen | grep -qF -- "$1"; }
_sky_lacks() { ! _sky_has "$1"; }

sky_wait() { sky_until "\"$1\" did not appear" _sky_has "$1"; }
sky_wait_gone() { sky_until "\"$1\" did not go away" _sky_lacks "$1"; }

sky_expect_row() {
    local row
    row=$(sky_row "$1")
    [[ "$row" == *"$2"* ]] || sky_fail "row $1 is \"$row\", expected \"$2\" in it"
}

_sky_file() { [ -s "$1" ]; }
# A working directory DIR made by skyutil init for the pilot Jane Q Pilot,
# with an empty plan directory (init's sample plan removed).
sky_init() {
    "$SKY_BUILD/skyutil" init --pilot "Jane Q Pilot" "$1" >/dev/null 2>&1 || sky_fail "skyutil init failed"
    rm -f "$1/PLANS/DAL-WIL.FPN"
}

# From the planner's main menu, open a plan from DEPARTURE to DESTINATION
# (typed entries), answering Y to every question, up to the plan menu.
sky_open_plan() {
    sky_wait "Jane's Flight Planner Series 9.3"
    sky_keys Enter
    sky_wait "select your DEPARTURE AIRPORT"
    sky_type "$1"
    sky_keys Enter
    sky_wait "DEPARTURE point Y-N-E"
    sky_type "y"
    sky_wait "where are you going?"
    sky_type "$2"
    sky_keys Enter
    sky_wait "DESTINATION Y-N-E"
    sky_type "y"
    sky_wait "do you want to file this FLIGHT PLAN (Y-N)"
    sky_type "y"
    sky_wait " Checkpoints "
}

# A stand-in print system in DIR (put it first on PATH): a ready default
# queue, and an lp that keeps the job in FILE.
sky_print_queue() {
    mkdir -p "$1"
    cat >"$1/lpstat" <<'EOF'
#!/bin/sh
echo "system default destination: office"
echo "printer office is idle.  enabled since Mon 21 Jun 1993 02:05:09 PM UTC"
echo "office accepting requests since Mon 21 Jun 1993 02:05:09 PM UTC"
EOF
    cat >"$1/lp" <<EOF
#!/bin/sh
cat >'$2'
EOF
    chmod +x "$1/lpstat" "$1/lp"
}

# From the plan menu: the form's ground speed (field 15) and fuel burn
# (field 12) typed in, and the form left. The fields are counted from the
# first, so that a field added after them moves neither.
sky_form_speed_burn() {
    sky_type "e"
    sky_wait "prior line."
    sky_keys Down Down Down Down Down Down Down Down Down Down Down
    sky_type "$2"
    sky_keys Down Down Down
    sky_type "$1"
    sky_keys PgDn Enter
}

# On the plan menu, ground speed 120 (field 15) and fuel burn 10 (field 12)
# on the form, back on the plan menu.
sky_fill_speed_and_burn() {
    sky_form_speed_burn 120 10
    sky_wait "FUEL WARNING"  # no flight time or fuel on board yet
    sky_wait_gone "FUEL WARNING"
}

# At the checkpoint name prompt, checkpoints NAME DISTANCE ..., up to the log.
sky_add_checkpoints() {
    while [ $# -ge 2 ]; do
        sky_wait "Enter NAME of airport or VOR checkpoint  ?"
        sky_type "$1"
        sky_keys Enter
        sky_wait "What is the distance to this checkpoint? ?"
        sky_type "$2"
        sky_keys Enter
        sky_wait "ADD another checkpoint Y/N"
        shift 2
        if [ $# -ge 2 ]; then sky_type "y"; else sky_type "n"; fi
    done
    sky_wait "Press Any Key"
}

# From the main menu: Dallas Love to Hobby, ground speed 120, fuel burn 10,
# checkpoints waco 90 and hobby 118, back on the plan menu.
sky_plan_with_checkpoints() {
    sky_open_plan "181" 843
    sky_fill_speed_and_burn
    sky_type "c"
    sky_wait "<C>heckpoints   <W>ind Corrections    <Q>uit"
    sky_type "c"
    sky_add_checkpoints waco 90 hobby 118
    sky_keys Space
    sky_wait "Re-enter checkpoints from scratch? Y/N"
    sky_type "n"
    sky_wait " Checkpoints "
}

# ROW holds TEXT from column COL (trailing blanks of a row are not seen).
sky_expect_at() {
    local row
    row=$(sky_row "$1")
    [ "${row:$2-1:${#3}}" = "$3" ] || sky_fail "row $1 is \"$row\", expected \"$3\" from column $2"
}
# ROW holds TEXT centred as the programs centre it.
sky_expect_centred() { sky_expect_at "$1" $(((80 - ${#2}) / 2)) "$2"; }
# The attribute (two hex digits) shown at ROW COL, decoded by the key probe.
sky_attr_at() {
    sky_screen_colours | "$SKY_BUILD/tests/keyprobe" decode | sed -n "$((25 + $1))p" |
        cut -c$((2 * $2 - 1))-$((2 * $2))
}

sky_wait_file() { sky_until "$1 did not appear" _sky_file "$1"; }

# Wait until the program has ended; print its exit status (128+n for signal n).
sky_ended() { [ -s "$SKY_STATUS_FILE" ]; }
sky_wait_exit() {
    sky_until "the program did not end" sky_ended
    cat "$SKY_STATUS_FILE"
}
