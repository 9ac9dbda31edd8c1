#!/usr/bin/env bash
# The manual pages render without a single warning, and each has the
# sections a user looks for.
set -u
SKY_SOURCE=${SKY_SOURCE:-$(cd "$(dirname "$0")/../.." && pwd)}
fail() { echo "FAIL: $*" >&2; exit 1; }
command -v groff >/dev/null || fail "groff is not installed (scripts/setup test)"

for page in skypln skycal skyutil skyfly; do
    file=$SKY_SOURCE/man/$page.1
    [ -f "$file" ] || fail "no $file"
    warnings=$(LC_ALL=C.UTF-8 groff -ww -man -z "$file" 2>&1; LC_ALL=C.UTF-8 groff -ww -man -Tutf8 -z "$file" 2>&1)
    [ -z "$warnings" ] || fail "$page.1: $warnings"
    text=$(LC_ALL=C.UTF-8 MANWIDTH=80 groff -man -Tutf8 -P-cbou "$file" 2>/dev/null)
    for section in NAME SYNOPSIS DESCRIPTION FILES "EXIT STATUS" "SEE ALSO"; do
        grep -q "^$section" <<<"$text" || fail "$page.1 has no $section section"
    done
done
text=$(LC_ALL=C.UTF-8 groff -man -Tutf8 -P-cbou "$SKY_SOURCE/man/skypln.1" 2>/dev/null)
for section in PRINTING ENVIRONMENT KEYS "THE WORKING DIRECTORY"; do
    grep -q "^$section" <<<"$text" || fail "skypln.1 has no $section section"
done
for word in LPDEST SKY_PRINT_RAW SKY_LP_OPTIONS document-format=text/plain textColour "skyutil init"; do
    grep -qF -- "$word" <<<"$text" || fail "skypln.1 does not mention $word"
done
text=$(LC_ALL=C.UTF-8 groff -man -Tutf8 -P-cbou "$SKY_SOURCE/man/skyfly.1" 2>/dev/null)
for section in KEYS "THE SCREEN" "SENDING TO SKYFLY" SECURITY; do
    grep -q "^$section" <<<"$text" || fail "skyfly.1 has no $section section"
done
echo "ok: skypln.1, skycal.1, skyutil.1 and skyfly.1 render without warnings"

# skyfly.1 names every option skyfly --help lists.
if [ -x "${SKY_BUILD:-}/skyfly" ]; then
    for option in $("$SKY_BUILD/skyfly" --help | grep -o -- '--[a-z][a-z-]*' | sort -u); do
        grep -qF -- "$option" <<<"$text" || fail "skyfly.1 does not describe $option"
    done
    echo "ok: skyfly.1 describes every option of skyfly --help"
fi

# skyutil.1 names every command skyutil --help lists, and --json.
if [ -x "${SKY_BUILD:-}/skyutil" ]; then
    text=$(LC_ALL=C.UTF-8 MANWIDTH=80 groff -man -Tutf8 -P-cbou "$SKY_SOURCE/man/skyutil.1" 2>/dev/null)
    commands=$("$SKY_BUILD/skyutil" --help | sed -n 's/^  \([a-z][a-z]*\( [a-z-][a-z-]*\)\{0,1\}\) .*/\1/p' | sort -u)
    [ -n "$commands" ] || fail "no commands read from skyutil --help"
    while read -r command; do
        # Adjusted lines may hold two blanks between words.
        tr -s ' ' <<<"$text" | grep -qE "^ +$command( |$)" || fail "skyutil.1 does not describe \"$command\""
    done <<<"$commands"
    grep -qF -- "--json" <<<"$text" || fail "skyutil.1 does not mention --json"
    echo "ok: skyutil.1 describes every command of skyutil --help"
fi
