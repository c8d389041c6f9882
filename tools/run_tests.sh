#!/usr/bin/env bash
# The test command: sets up and builds the programs (warnings are errors) and runs the process
# tests against them, then builds the unit tests and fuzz targets under AddressSanitizer and
# UndefinedBehaviorSanitizer and runs them (tests and fuzz corpora), fuzzes every parser of outside
# bytes briefly, and checks the changed files with clang-tidy. Each stage prints its cost.
# `.ci/run` calls exactly this.
set -uo pipefail
cd "$(dirname "$0")/.."
export DCS_WERROR=1
# Window tests run offscreen; Qt wants a private runtime folder, which a root shell has not.
if [ -z "${XDG_RUNTIME_DIR:-}" ]; then
  XDG_RUNTIME_DIR=$(mktemp -d)
  export XDG_RUNTIME_DIR
  trap 'rm -rf "$XDG_RUNTIME_DIR"' EXIT
fi
TIMEFORMAT='  (%R s wall, %U s user + %S s system CPU)'
echo "== set-up and Release build"
time DCS_UNIT_TESTS=0 bash tools/setup.sh || exit 1

status=0
echo "== process tests of the Release build"
time bash tools/quiet_ctest.sh build || { echo "tests of the Release build failed"; status=1; }
echo "== unit tests, fuzz corpora and fuzzing under the sanitizers"
time bash tools/sanitized_tests.sh || status=1
echo "== clang-tidy on the changed sources"
time bash tools/tidy.sh || status=1
exit $status
