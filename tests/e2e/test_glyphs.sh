#!/usr/bin/env bash
# Code page 437 glyphs and the 16 colours on 8 backgrounds, with blink, as
# tmux shows them, on terminals with 16 and with 8 colours; the last screen
# stays after the program ends and the terminal is given back sane.
source "$(dirname "$0")/lib.sh"

probe=$SKY_BUILD/tests/keyprobe
[ -x "$probe" ] || sky_fail "no $probe"
"$probe" glyphs --dump >"$SKY_TMP/expected" || sky_fail "no expected grid"

# The grid tmux shows, in the probe's dump format.
shown() { sky_screen_colours | "$probe" decode; }

same_grid() {
    shown >"$SKY_TMP/shown"
    cmp -s "$SKY_TMP/expected" "$SKY_TMP/shown" && return 0
    diff "$SKY_TMP/expected" "$SKY_TMP/shown" | head -6 >"$SKY_TMP/hint"
    return 1
}


check_sane() {
    local stty=$1
    for mode in icanon echo isig icrnl opost; do
        grep -qw -- "-$mode" "$stty" && sky_fail "terminal left with -$mode"
        grep -qw -- "$mode" "$stty" || sky_fail "terminal left without $mode"
    done
    [ "$(sky_format '#{alternate_on}')" = 0 ] || sky_fail "still on the alternate screen"
    [ "$(sky_format '#{cursor_flag}')" = 1 ] || sky_fail "cursor left hidden"
    [ "$(sky_format '#{keypad_cursor_flag}')" = 0 ] || sky_fail "cursor keys left in application mode"
}

# tmux's capture leaves out cells erased to the line's end, so the terminals
# here are ones without back-colour erase, where every cell is sent.
for term in "$SKY_TERM" screen; do
    infocmp "$term" >/dev/null 2>&1 || continue
    sky_start "TERM=$term '$probe' glyphs; rc=\$?; stty -a >'$SKY_TMP/stty'; exit \$rc"
    sky_wait "KEYPROBE GLYPHS"
    sky_until "$term: the grid on the screen differs" same_grid
    [ "$(sky_format '#{cursor_flag} #{cursor_y} #{cursor_x}')" = "1 22 9" ] \
        || sky_fail "$term: cursor should be visible at row 23, column 10"
    # A few glyphs by name, so that a wrong table cannot pass unnoticed.
    sky_expect_row 3 "☺ ☻ ♥ ♦ ♣ ♠ • ◘ ○ ◙ ♂ ♀ ♪ ♫ ☼ ► ◄ ↕ ‼ ¶ § ▬ ↨ ↑ ↓ → ← ∟ ↔ ▲ ▼"
    sky_expect_row 21 "╔═══╗ ┌─┐ ░▒▓█ °■►◄↑↓→←⌂"
    sky_expect_row 25 "■"
    sky_screen_colours | head -1 | grep -qF $'\e[97m\e[44m KEYPROBE GLYPHS' \
        || [ "$term" != "$SKY_TERM" ] || sky_fail "$term: title not bright white on blue"
    sky_pass "$term: glyphs and colours"

    sky_keys x
    status=$(sky_wait_exit)
    [ "$status" = 7 ] || sky_fail "$term: exit status $status"
    same_grid || sky_fail "$term: the last screen did not stay"
    [ "$(sky_format '#{cursor_y} #{cursor_x}')" = "23 0" ] || sky_fail "$term: prompt not on the row below the cursor"
    check_sane "$SKY_TMP/stty"
    sky_pass "$term: last screen stays, terminal sane"
done
