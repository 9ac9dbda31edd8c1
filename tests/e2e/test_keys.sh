#!/usr/bin/env bash
# Every key the programs use reaches them as the PC's (ascii, scan) pair;
# keys without a PC meaning are dropped.
source "$(dirname "$0")/lib.sh"

probe=$SKY_BUILD/tests/keyprobe
[ -x "$probe" ] || sky_fail "no $probe"

sky_start "exec '$probe' keys"
sky_wait "KEYPROBE keys"

count=0
# Send one key (tmux name, or -l TEXT for literal text) and check the pair.
check() {
    local expect=$1
    shift
    sky_keys "$@"
    count=$((count + 1))
    sky_wait "COUNT $count"
    sky_expect_row 4 "LAST $expect"
}

# tmux key name   ascii scan
while read -r name expect; do
    check "$expect" "$name"
done <<'EOF'
Up       0 72
Down     0 80
Left     0 75
Right    0 77
Home     0 71
End      0 79
PPage    0 73
NPage    0 81
IC       0 82
DC       0 83
C-Left   0 115
C-Right  0 116
C-End    0 117
C-NPage  0 118
C-PPage  0 132
C-Home   0 119
F1       0 59
F2       0 60
F3       0 61
F4       0 62
F5       0 63
F6       0 64
F7       0 65
F8       0 66
F9       0 67
F10      0 68
Enter    13 0
Tab      9 0
BSpace   8 0
C-h      8 0
Escape   27 0
C-c      3 0
C-e      5 0
C-r      18 0
C-z      26 0
C-s      19 0
C-q      17 0
C-\      28 0
Space    32 0
BTab     0 15
F11      0 133
F12      0 134
C-Up     0 141
C-Down   0 145
M-a      0 30
M-x      0 45
M-Z      0 44
M-1      0 120
M-0      0 129
M-O      0 24
KPEnter  13 0
KP*      42 0
KP7      0 71
KP.      0 83
M-Escape 27 0
EOF
sky_pass "named keys"

# Sequences without a PC key are dropped whole, not typed as Esc and text.
for name in M-F1 C-F1 S-Up M-Up C-M-a M-Enter M-- KP5; do
    sky_keys "$name"
    check "120 0" -l x
done
# Mouse reports of a terminal left in mouse mode (X10 and SGR forms).
for report in $'\e[M !!' $'\e[<0;10;5M' $'\e[<0;10;5m'; do
    sky_type "$report"
    check "120 0" -l x
done
sky_expect_row 6 "120 0"
sky_expect_row 7 "120 0"
sky_pass "unnamed keys and mouse reports dropped"

# Literal characters: ASCII as it is, others to code page 437.
while read -r text expect; do
    check "$expect" -l "$text"
done <<'EOF'
a  97 0
Z  90 0
?  63 0
é  130 0
°  248 0
ñ  164 0
EOF
sky_pass "characters"

# A character code page 437 lacks is refused with the bell and dropped: the
# next key is the next seen. So is one it holds only as the picture of a
# control code (a smiley is 1, Ctrl-A).
sky_watch_bell
sky_type "€"
check "120 0" -l x
sky_expect_row 6 "120 0"
sky_expect_row 7 "164 0"
sky_bell_rung || sky_fail "no bell for the refused character"
sky_type "☺"
check "120 0" -l x
sky_expect_row 7 "120 0"
sky_pass "unmapped character refused"

# Escape alone arrives at once, not merged with a key typed after it.
sky_keys Escape
sleep 0.1
sky_keys -l q
count=$((count + 2))
sky_wait "COUNT $count"
sky_expect_row 6 "113 0"
sky_expect_row 7 "27 0"
sky_pass "Escape then a letter"

sky_keys C-x
status=$(sky_wait_exit)
[ "$status" = 0 ] || sky_fail "exit status $status"
sky_pass "Ctrl-X ends the probe"

# A wait with a time-out ends without a key; keyWaiting() sees a key that
# has a PC meaning and leaves it to be read, and ignores one that has none.
sky_start "exec '$probe' waiting"
sky_wait "TIMED OUT"
sky_type "€"
sleep 0.2
sky_screen | grep -q WAITING && sky_fail "a dropped key counted as waiting"
sky_keys F5
sky_wait "WAITING"
sky_wait "NO MORE"
sky_expect_row 4 "LAST 0 63"
sky_keys C-x
status=$(sky_wait_exit)
[ "$status" = 0 ] || sky_fail "exit status $status"
sky_pass "time-out and keyWaiting()"

# The keypad in application mode: with the program's Num Lock on its digit
# keys and point type their characters, with it off they are the PC's
# cursor keys; the same whichever keypad keys the terminal's description
# names (ka1, kc1... name different keys in different descriptions).
for term in "" xterm-256color putty-256color; do
    if [ -n "$term" ]; then
        infocmp "$term" >/dev/null 2>&1 || continue
        env="TERM=$term "
    else
        env=""
    fi
    for lock in num off; do
        sky_start "${env}exec '$probe' keys $lock"
        sky_wait "KEYPROBE keys"
        count=0
        while read -r name num off; do
            if [ "$lock" = num ]; then
                check "${num/_/ }" "$name"
            else
                check "${off/_/ }" "$name"
            fi
        done <<'KEYS'
KP0      48_0  0_82
KP1      49_0  0_79
KP2      50_0  0_80
KP3      51_0  0_81
KP4      52_0  0_75
KP6      54_0  0_77
KP7      55_0  0_71
KP8      56_0  0_72
KP9      57_0  0_73
KP.      46_0  0_83
KPEnter  13_0  13_0
KP/      47_0  47_0
KP*      42_0  42_0
KP-      45_0  45_0
KP+      43_0  43_0
KEYS
        # Keypad 5 is a digit, or no PC key at all.
        if [ "$lock" = num ]; then
            check "53 0" KP5
        else
            sky_keys KP5
            check "120 0" -l x
        fi
        sky_keys C-x
        sky_wait_exit >/dev/null
    done
    sky_pass "keypad with Num Lock on and off (${term:-default terminal})"
done
