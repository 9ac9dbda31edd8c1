#!/usr/bin/env bash
# The pure halves (each layer's core/) and skyutil (tools/) include nothing
# of the platform and no screen header, not even through another header:
# what they share with the platform (key codes, the date and time) is in
# common/.
set -u
SKY_SOURCE=${SKY_SOURCE:-$(cd "$(dirname "$0")/../.." && pwd)}
cd "$SKY_SOURCE" || exit 1
status=0
for source in */core/*.cpp tools/*.cpp; do
    if ! deps=$(${CXX:-c++} -std=c++20 -I. -MM "$source" 2>&1); then
        echo "FAIL: the includes of $source cannot be read: $deps" >&2
        status=1
        continue
    fi
    for dep in $deps; do
        case $dep in
            platform/* | toolkit/screen.h | toolkit/services.h)
                echo "FAIL: $source includes $dep" >&2
                status=1
                ;;
        esac
    done
done
exit $status
