#!/usr/bin/env bash
# scripts/setup's decision, on a PATH of stand-ins: dpkg-query reports the
# packages named in $SKY_T/missing as not installed, id gives $SKY_UID,
# apt-get records what it was asked and "installs" (unless told to fail).
set -u
SKY_SOURCE=${SKY_SOURCE:-$(cd "$(dirname "$0")/../.." && pwd)}
SKY_T=$(mktemp -d "${TMPDIR:-/tmp}/sky-setup.XXXXXX")
trap 'rm -rf "$SKY_T"' EXIT
export SKY_T
bash=$(command -v bash)

fail() { echo "FAIL: $*" >&2; echo "--- stdout ---" >&2; cat "$SKY_T/out" >&2; echo "--- stderr ---" >&2; cat "$SKY_T/err" >&2; exit 1; }

mkdir "$SKY_T/bin" "$SKY_T/nosudo" "$SKY_T/noapt"
cat >"$SKY_T/bin/dpkg-query" <<'STUB'
#!/bin/sh
for pkg; do :; done
while read -r gone; do [ "$gone" = "$pkg" ] && exit 1; done <"$SKY_T/missing"
printf installed
STUB
cat >"$SKY_T/bin/id" <<'STUB'
#!/bin/sh
echo "${SKY_UID:-0}"
STUB
cat >"$SKY_T/bin/apt-get" <<'STUB'
#!/bin/sh
echo "apt-get $*" >>"$SKY_T/apt.log"
[ "${SKY_APT_FAILS:-0}" = 1 ] && exit 0
[ "$1" = install ] && : >"$SKY_T/missing"
exit 0
STUB
printf '#!/bin/sh\necho "sudo $*" >>"$SKY_T/apt.log"\nexec "$@"\n' >"$SKY_T/bin/sudo"
chmod +x "$SKY_T"/bin/*
cp "$SKY_T/bin/dpkg-query" "$SKY_T/bin/id" "$SKY_T/bin/apt-get" "$SKY_T/nosudo/"
cp "$SKY_T/bin/dpkg-query" "$SKY_T/bin/id" "$SKY_T/noapt/"

# setup PATH MISSING ARGS...: run scripts/setup; status in $status.
setup() {
    local path=$1
    printf '%s\n' $2 >"$SKY_T/missing"
    rm -f "$SKY_T/apt.log"
    shift 2
    PATH=$path "$bash" "$SKY_SOURCE/scripts/setup" "$@" >"$SKY_T/out" 2>"$SKY_T/err"
    status=$?
}
expect() {  # FILE TEXT: the file holds the text
    grep -qF -- "$2" "$SKY_T/$1" || fail "no \"$2\" in $1"
}

setup "$SKY_T/bin" "" --dry-run test
[ "$status" = 0 ] || fail "nothing missing: status $status"
expect out "missing: none"
[ ! -e "$SKY_T/apt.log" ] || fail "nothing missing, yet apt-get ran"
echo "ok: nothing missing, nothing to run"

setup "$SKY_T/bin" "faketime cups-client" --dry-run test
[ "$status" = 0 ] || fail "dry run: status $status"
expect out "missing: faketime cups-client"
expect out "would run: apt-get update && apt-get install -y --no-install-recommends faketime cups-client"
[ ! -e "$SKY_T/apt.log" ] || fail "a dry run ran apt-get"
echo "ok: a dry run names what is missing and the command it would run"

setup "$SKY_T/bin" "faketime cups-client" --dry-run build
[ "$status" = 0 ] || fail "build profile: status $status"
expect out "missing: none"
setup "$SKY_T/bin" "g++ tmux" -n ci
expect out "missing: g++ tmux"
setup "$SKY_T/bin" "g++ tmux lintian dpkg-dev" -n package
expect out "missing: g++ dpkg-dev lintian"
setup "$SKY_T/bin" "lintian dpkg-dev" -n ci
expect out "missing: dpkg-dev lintian"
echo "ok: each profile takes its own packages and those above it"

SKY_UID=1000 setup "$SKY_T/bin" "faketime" --dry-run test
expect out "would run: sudo apt-get update && sudo apt-get install -y --no-install-recommends faketime"
echo "ok: not root: through sudo"


for dry in --dry-run ""; do
    SKY_UID=1000 setup "$SKY_T/nosudo" "faketime groff-base" $dry test
    [ "$status" = 2 ] || fail "no sudo ($dry): status $status, expected 2"
    expect err "not root and no sudo"
    expect err "these packages are missing: faketime groff-base"
    expect err "install them with: sudo apt-get update && sudo apt-get install -y --no-install-recommends faketime groff-base"
    [ ! -e "$SKY_T/apt.log" ] || fail "no sudo, yet apt-get ran"
    setup "$SKY_T/noapt" "libgtest-dev" $dry test
    [ "$status" = 2 ] || fail "no apt-get ($dry): status $status, expected 2"
    expect err "no apt-get on this machine"
    expect err "these packages are missing: libgtest-dev"
done
echo "ok: without sudo or apt-get: the names and the command, status 2"

setup "$SKY_T/bin" "faketime cups-client" test
[ "$status" = 0 ] || fail "install: status $status"
expect apt.log "apt-get update -qq"
expect apt.log "apt-get install -y -qq --no-install-recommends faketime cups-client"
expect err "installing for 'test' what this machine lacks: faketime cups-client"
echo "ok: installs what is missing and says so"

SKY_APT_FAILS=1 setup "$SKY_T/bin" "tmux" test
[ "$status" = 2 ] || fail "an install that did not take: status $status, expected 2"
expect err "apt-get did not install them all"
expect err "these packages are missing: tmux"
echo "ok: an install that left a package out: status 2"

# Off Debian (no dpkg-query) a package counts as there when what it brings
# is: the printing test's scheduler, PDF printer and PDF tools too.
mkdir "$SKY_T/offdebian"
for tool in cupsd pdfinfo pdftoppm; do printf '#!/bin/sh\n' >"$SKY_T/offdebian/$tool"; done
chmod +x "$SKY_T"/offdebian/*
setup "$SKY_T/offdebian" "" --dry-run test
[ "$status" = 2 ] || fail "off Debian, no apt-get: status $status, expected 2"
missing=$(sed -n 's/.*these packages are missing: //p' "$SKY_T/err")
for pkg in cups poppler-utils; do
    [[ " $missing " == *" $pkg "* ]] && fail "off Debian, $pkg counted missing although its tools are there: $missing"
done
if [ -e /usr/lib/cups/backend/cups-pdf ] && [[ " $missing " == *" printer-driver-cups-pdf "* ]]; then
    fail "off Debian, printer-driver-cups-pdf counted missing although its backend is there: $missing"
fi
[[ " $missing " == *" tmux "* ]] || fail "off Debian, tmux (not on PATH) not counted missing: $missing"
echo "ok: off Debian: the printing test's packages found by what they bring"

setup "$SKY_T/bin" "" --bogus
[ "$status" = 2 ] || fail "unknown argument: status $status"
setup "$SKY_T/bin" ""
[ "$status" = 2 ] || fail "no profile: status $status"
echo "ok: bad arguments: status 2"
