#!/usr/bin/env bash
# The test command: sets up and builds (warnings are errors), runs every test of the Release
# build, then the unit tests and fuzz corpora under AddressSanitizer and UndefinedBehaviorSanitizer,
# fuzzes every parser of outside bytes briefly, and checks the changed files with clang-tidy.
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
bash tools/setup.sh || exit 1

status=0
bash tools/quiet_ctest.sh build || { echo "tests of the Release build failed"; status=1; }
bash tools/sanitized_tests.sh || status=1
bash tools/tidy.sh || status=1
exit $status
