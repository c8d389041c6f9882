#!/usr/bin/env bash
# The test command: installs what it needs, configures the tree once with the tests off (the
# programs alone must configure), then builds the whole tree once, with clang under
# AddressSanitizer and UndefinedBehaviorSanitizer, the fuzz targets and what they link also with
# libFuzzer's coverage instrumentation, warnings as errors (build-asan/): programs, process tests,
# unit tests and fuzz targets. It runs every test of that build (the process tests, the main job's
# headless path among them, the unit tests and the fuzz corpora) in a private network namespace
# where one can be had (tools/isolated.sh), fuzzes every parser of outside bytes within a fixed
# budget (tools/fuzz.sh) and checks the sources changed since the landed commit with clang-tidy.
# Each stage prints its cost. `.ci/run` calls exactly this.
set -uo pipefail
cd "$(dirname "$0")/.."
# Window tests run offscreen; Qt wants a private runtime folder, which a root shell has not.
if [ -z "${XDG_RUNTIME_DIR:-}" ]; then
  XDG_RUNTIME_DIR=$(mktemp -d "${TMPDIR:-/tmp}/rXXXXXX")
  export XDG_RUNTIME_DIR
  trap 'rm -rf "$XDG_RUNTIME_DIR"' EXIT
fi
TIMEFORMAT='  (%R s wall, %U s user + %S s system CPU)'
echo "== set-up"
time bash tools/install_packages.sh || exit 1

status=0
echo "== configure with the tests off"
# The programs alone must configure too; configure only, into a scratch folder (seconds).
time bash tools/configure_without_tests.sh || { echo "configure with the tests off failed"; status=1; }

echo "== sanitizer build of everything"
time bash tools/sanitized_build.sh build-asan || { echo "sanitizer build failed"; exit 1; }

# Every program of the build, the ones the process tests start among them, runs under the
# sanitizers; fontconfig's own leaks are not reported (cmake/qt_lsan.supp).
# The runtime's own guess at the bounds of a thread's dynamically loaded TLS block (Qt's print
# plugin pulls in libraries with such blocks) reads a made-up header in front of the block, and a
# block that starts 16 bytes past a page start makes the leak check at exit crash ("Tracer caught
# signal 11") depending on the heap's layout alone; without the guess the blocks are still found
# through the C library's own table of them.
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=0:intercept_tls_get_addr=0
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export LSAN_OPTIONS=suppressions=$PWD/cmake/qt_lsan.supp
echo "== tests: process tests, unit tests and fuzz corpora"
# In a private network namespace where the system allows one: the tests bind the system's fixed
# ports, which a plant running on this host (the main job) uses too.
time bash tools/isolated.sh bash tools/quiet_ctest.sh build-asan || { echo "tests under the sanitizers failed"; status=1; }
echo "== fuzzing"
time bash tools/fuzz.sh build-asan || status=1
echo "== clang-tidy on the sources changed since the landed commit"
# A clone keeps no mark of the last landing, and a landing brings commits and merges, not one
# merge: each landing names the commit it starts from in tools/landed_commit, and every source
# changed since then is checked (DCS_TIDY_BASE gives another base).
time bash tools/tidy.sh ${DCS_TIDY_BASE:+"$DCS_TIDY_BASE"} || status=1
exit $status
