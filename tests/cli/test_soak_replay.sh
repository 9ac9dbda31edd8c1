#!/usr/bin/env bash
# A failing soak replays from the command it prints: --strict makes the
# calculator's by-design overflow (error 6) a finding; the printed replay
# keeps --strict and stops at the same key with the same last keys.
set -u
SKY_BUILD=${SKY_BUILD:?the build directory}
soak=$SKY_BUILD/tests/soak
out=$(mktemp -d "${TMPDIR:-/tmp}/sky-replay.XXXXXX")
kept=()
trap 'rm -rf "$out" "${kept[@]}"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
[ -x "$soak" ] || fail "no $soak"

# run NAME ARGS...: the soak's report in $out/NAME; its status in $status.
run() {
    local name=$1
    shift
    "$soak" "$@" >/dev/null 2>"$out/$name"
    status=$?
    local dir
    dir=$(sed -n 's/^working directory kept: //p' "$out/$name")
    [ -n "$dir" ] && kept+=("$(dirname "$dir")")
}

run first --program skycal --seed 20 --keys 20000 --strict
if [ "$status" = 0 ]; then
    echo "seed 20 no longer ends the calculator through an overflow within 20,000 keys; choose another seed" >&2
    exit 77
fi
grep -q "the program ended through the error trap" "$out/first" || fail "not the overflow: $(head -3 "$out/first")"
replay=$(sed -n 's/^replay: soak //p' "$out/first")
[[ "$replay" == *" --strict" ]] || fail "the replay command drops --strict: $replay"
# shellcheck disable=SC2086  # the printed arguments, word by word
run again $replay
[ "$status" != 0 ] || fail "the replay ($replay) did not fail"
diff <(grep -v '^working directory kept' "$out/first") <(grep -v '^working directory kept' "$out/again") >"$out/diff" ||
    fail "the replay differs: $(head -20 "$out/diff")"
echo "ok: the printed replay ($replay) stops at the same key with the same keys and screen"
