#!/usr/bin/env bash
# --help and --version of the three programs: text on standard output,
# nothing on standard error, status 0, and the terminal left alone (no
# escape or control bytes, whatever TERM says); one version for all three.
set -u
SKY_BUILD=${SKY_BUILD:?the build directory}
out=$(mktemp -d "${TMPDIR:-/tmp}/sky-options.XXXXXX")
trap 'rm -rf "$out"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

for program in skypln skycal skyutil skyfly; do
    for option in --help --version; do
        (cd "$out" && TERM=xterm-256color "$SKY_BUILD/$program" "$option" </dev/null >"$out/stdout" 2>"$out/stderr")
        status=$?
        [ "$status" = 0 ] || fail "$program $option: status $status"
        [ -s "$out/stdout" ] || fail "$program $option: nothing on standard output"
        [ ! -s "$out/stderr" ] || fail "$program $option: wrote to standard error: $(cat "$out/stderr")"
        LC_ALL=C grep -q '[^[:print:]]' <(tr -d '\n' <"$out/stdout") \
            && fail "$program $option: control bytes on standard output: $(od -c "$out/stdout" | head -3)"
        [ -z "$(ls "$out" | grep -v '^std')" ] || fail "$program $option: left files behind"
    done
    version=$("$SKY_BUILD/$program" --version)
    [ "$version" = "$program ${SKY_VERSION:-$version}" ] || fail "$program --version gave \"$version\""
    [[ "$version" =~ ^$program\ [0-9]+\.[0-9]+\.[0-9]+$ ]] || fail "$program --version gave \"$version\""
    "$SKY_BUILD/$program" --help | grep -q "^usage: $program" || fail "$program --help has no usage line"
done
echo "ok: --help and --version: text on standard output only, status 0, one version"

"$SKY_BUILD/skyutil" --help | grep -q "init \[--force\]" || fail "skyutil --help lost its commands"
"$SKY_BUILD/skypln" --help >/dev/full 2>/dev/null && fail "--help into a full disk reported success"
echo "ok: skyutil --help keeps its commands; a failed write is a failure"
