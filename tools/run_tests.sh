#!/usr/bin/env bash
# Sets up, builds, fuzzes every parser of outside bytes briefly, then runs all tests.
set -uo pipefail
cd "$(dirname "$0")/.."
bash tools/setup.sh || exit 1
jobs=$(nproc)

fuzz_status=0
if command -v clang++ >/dev/null; then
  bash tools/fuzz.sh "${FUZZ_SECONDS:-20}" || fuzz_status=1
fi

ctest --test-dir build -j "$jobs" --output-on-failure --timeout 300
test_status=$?
[ $fuzz_status -eq 0 ] || echo "fuzzing found a failure (see above)"
exit $(( test_status != 0 || fuzz_status != 0 ))
