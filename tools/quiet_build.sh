#!/usr/bin/env bash
# Builds a configured build folder ($1, further arguments are targets) with every core, showing
# only compiler messages and failures (Ninja's progress lines are dropped).
set -uo pipefail
dir=$1
shift
status=0
cmake --build "$dir" -j "$(nproc)" ${1:+--target "$@"} >"$dir/build.log" 2>&1 || status=$?
grep -vE '^\[[0-9]+/[0-9]+\] (Building|Linking|Generating|Automatic|Precompiling|Re-running|Re-checking)' "$dir/build.log" \
  | grep -vE '^ninja: (Entering|no work)' || true
exit $status
