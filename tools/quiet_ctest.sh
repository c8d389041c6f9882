#!/usr/bin/env bash
# Runs ctest in a build folder ($1, further arguments go to ctest) with every core, showing the
# output of failed tests and the summary only.
set -uo pipefail
dir=$1
shift
ctest --test-dir "$dir" -j "$(nproc)" --output-on-failure --timeout 300 "$@" >"$dir/ctest.log" 2>&1
status=$?
grep -vE '^ *(Start +[0-9]+:|[0-9]+/[0-9]+ Test +#[0-9]+:.* Passed|Test project|$)' "$dir/ctest.log"
exit $status
