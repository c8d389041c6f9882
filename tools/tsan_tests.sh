#!/usr/bin/env bash
# The controller's unit tests under ThreadSanitizer: one clang build with -DDCS_SANITIZE=thread
# (build-tsan/) of the test programs of the controller's libraries and the codecs they use, each
# program run once (not case by case through ctest: a sanitized process is slow to start); and
# Nexlo's tests against the sample plant's controller processes (its close while the exchange runs
# among them), which bind the system's fixed ports. Any report fails the run. DCS_WERROR=1 makes
# warnings errors, as in the test command.
#   bash tools/tsan_tests.sh
set -uo pipefail
cd "$(dirname "$0")/.."
werror=OFF
[ "${DCS_WERROR:-0}" = 1 ] && werror=ON
targets=(controller_tables_tests controller_load_tests controller_scan_tests controller_publish_tests
         controller_runtime_tests controller_state_tests controller_commands_tests protocol_tests
         platform_log_tests simulator_plant_tests)
# Programs the plant tests start.
programs=(controller_process pointdb_builder stationdb_builder)

CC=clang CXX=clang++ cmake -S . -B build-tsan -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -gline-tables-only" -DCMAKE_C_FLAGS_RELWITHDEBINFO="-O1 -gline-tables-only" \
  -DDCS_SANITIZE=thread -DDCS_TESTS=ON -DDCS_WERROR=$werror >/dev/null || exit 1
bash tools/quiet_build.sh build-tsan "${targets[@]}" "${programs[@]}" || { echo "thread sanitizer build failed"; exit 1; }

# A report ends the program with status 66 once its tests have run; the reports go to the log.
export TSAN_OPTIONS="halt_on_error=0 exitcode=66 second_deadlock_stack=1 log_path=build-tsan/tsan"
rm -f build-tsan/tsan.*
status=0
for t in "${targets[@]}"; do
  if ! DCS_BIN="$PWD/build-tsan/bin" DCS_TEST_DATA="$PWD/simulator/plant_tests" \
       build-tsan/tests/"$t" --gtest_brief=1 >"build-tsan/$t.log" 2>&1; then
    echo "$t: FAILED under ThreadSanitizer"
    tail -n 20 "build-tsan/$t.log"
    status=1
  fi
done
if compgen -G "build-tsan/tsan.*" >/dev/null; then
  echo "ThreadSanitizer reports:"
  cat build-tsan/tsan.*
  status=1
fi
[ $status -eq 0 ] && echo "${#targets[@]} test programs clean under ThreadSanitizer"
exit $status
