#!/usr/bin/env bash
# scripts/soak: bad arguments are refused with status 2 before anything
# runs; a short pass over both programs in a given build passes.
set -u
SKY_SOURCE=${SKY_SOURCE:-$(cd "$(dirname "$0")/../.." && pwd)}
SKY_BUILD=${SKY_BUILD:?the build directory}
out=$(mktemp -d "${TMPDIR:-/tmp}/sky-soakscript.XXXXXX")
trap 'rm -rf "$out"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

while IFS='|' read -r args message; do
    # shellcheck disable=SC2086  # the arguments, word by word
    "$SKY_SOURCE/scripts/soak" $args >"$out/stdout" 2>"$out/stderr"
    status=$?
    [ "$status" = 2 ] || fail "scripts/soak $args: status $status, expected 2"
    grep -qF -- "$message" "$out/stderr" || fail "scripts/soak $args: \"$(cat "$out/stderr")\", expected \"$message\""
done <<EOT
--keys|--keys needs a value
--build $SKY_BUILD --keys 1e6|take whole numbers, not "1e6"
--build $SKY_BUILD --seed -1|take whole numbers, not "-1"
--build $out/nowhere|no configured build in $out/nowhere
--fast|unknown argument: --fast
EOT
echo "ok: bad arguments: status 2 and the reason"

"$SKY_SOURCE/scripts/soak" --build "$SKY_BUILD" --keys 300 --seed 9 >"$out/stdout" 2>"$out/stderr" ||
    fail "a short pass failed: $(cat "$out/stderr")"
for program in skypln skycal; do
    grep -q "^soak $program seed 9: 300 keys" "$out/stdout" || fail "no summary for $program: $(cat "$out/stdout")"
done
echo "ok: a short pass of both programs"
