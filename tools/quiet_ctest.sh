#!/usr/bin/env bash
# Runs ctest in a build folder ($1, further arguments go to ctest) with every core, showing the
# output of failed tests and the summary only. Tests give back what they make: a file that the run
# leaves in the runtime folder ($XDG_RUNTIME_DIR: lock files, window sockets) is named and fails
# the run.
set -uo pipefail
dir=$1
shift
runtime=${XDG_RUNTIME_DIR:-}
list_runtime() { [ -n "$runtime" ] && [ -d "$runtime" ] && ls -A "$runtime" | LC_ALL=C sort; }
before=$(list_runtime)
ctest --test-dir "$dir" -j "$(nproc)" --output-on-failure --timeout 300 "$@" >"$dir/ctest.log" 2>&1
status=$?
grep -vE '^ *(Start +[0-9]+:|[0-9]+/[0-9]+ Test +#[0-9]+:.* Passed|Test project|$)' "$dir/ctest.log"
left=$(LC_ALL=C comm -13 <(printf '%s\n' "$before") <(list_runtime) | grep -v '^$')
if [ -n "$left" ]; then
  echo "the tests left $(printf '%s\n' "$left" | wc -l) file(s) in the runtime folder $runtime:"
  printf '%s\n' "$left" | head -40 | sed 's/^/  /'
  status=1
fi
exit $status
