#!/usr/bin/env bash
# Runs ctest in a build folder ($1, further arguments go to ctest) with every core, showing the
# output of failed tests and the summary only. Tests give back what they make: the run has a
# runtime folder of its own ($XDG_RUNTIME_DIR: lock files, window sockets), so that what other
# programs of the host make in the shell's runtime folder meanwhile is not taken for the tests',
# and a file or folder the tests leave there is named and fails the run.
set -uo pipefail
dir=$1
shift
runtime=$(mktemp -d "${TMPDIR:-/tmp}/rXXXXXX") || exit 1
trap 'rm -rf "$runtime"' EXIT
trap 'exit 130' INT TERM HUP
XDG_RUNTIME_DIR=$runtime ctest --test-dir "$dir" -j "$(nproc)" --output-on-failure --timeout 300 "$@" \
  >"$dir/ctest.log" 2>&1
status=$?
grep -vE '^ *(Start +[0-9]+:|[0-9]+/[0-9]+ Test +#[0-9]+:.* Passed|Test project|$)' "$dir/ctest.log"
left=$(ls -A "$runtime" | LC_ALL=C sort)
if [ -n "$left" ]; then
  echo "the tests left $(printf '%s\n' "$left" | wc -l) file(s) in the runtime folder:"
  printf '%s\n' "$left" | head -40 | sed 's/^/  /'
  [ "$status" -ne 0 ] || status=1
fi
exit $status
