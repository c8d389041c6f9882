#!/usr/bin/env bash
# The second half of the test command: one clang build with AddressSanitizer, UndefinedBehavior-
# Sanitizer and libFuzzer's coverage instrumentation (build-asan/) of the unit tests and fuzz targets
# only (target unit_checks). It runs the unit tests and the
# fuzz corpora under the sanitizers, then fuzzes every parser of outside bytes from its seed corpus
# for a share of a fixed budget: DCS_FUZZ_BUDGET CPU-seconds in all (default 120), at least
# 5 seconds a target. New inputs go to a scratch folder, never into the repository.
set -uo pipefail
cd "$(dirname "$0")/.."
budget=${DCS_FUZZ_BUDGET:-120}
werror=OFF
[ "${DCS_WERROR:-0}" = 1 ] && werror=ON

CC=clang CXX=clang++ cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -gline-tables-only" -DCMAKE_C_FLAGS_RELWITHDEBINFO="-O1 -gline-tables-only" \
  -DDCS_FUZZ=ON -DDCS_TESTS=ON -DDCS_WERROR=$werror >/dev/null || exit 1
bash tools/quiet_build.sh build-asan unit_checks || { echo "sanitizer build failed"; exit 1; }

export ASAN_OPTIONS=detect_leaks=1:abort_on_error=0
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
status=0
bash tools/quiet_ctest.sh build-asan -L 'unit|fuzz-replay' || { echo "tests under the sanitizers failed"; status=1; }

mapfile -t lines < build-asan/fuzz_targets.txt
[ ${#lines[@]} -gt 0 ] || exit $status
seconds=$(( budget / ${#lines[@]} ))
[ "$seconds" -ge 5 ] || seconds=5
jobs=$(nproc)
scratch=$(mktemp -d)
pids=()
for l in "${lines[@]}"; do
  name=${l%% *}
  corpus=${l#* }
  mkdir -p "$scratch/$name"
  ( cd "$scratch/$name" && "$OLDPWD/build-asan/fuzz/$name" -max_total_time="$seconds" -rss_limit_mb=2048 \
      -print_final_stats=0 "$scratch/$name" "$corpus" >"$scratch/$name.log" 2>&1 ) &
  pids+=("$!:$name")
  while [ "$(jobs -rp | wc -l)" -ge "$jobs" ]; do sleep 1; done
done
for p in "${pids[@]}"; do
  pid=${p%%:*}; name=${p#*:}
  if ! wait "$pid"; then
    echo "fuzz $name: FAILED"; tail -n 40 "$scratch/$name.log"; status=1
    ls "$scratch/$name"/crash-* "$scratch/$name"/leak-* "$scratch/$name"/timeout-* 2>/dev/null
  fi
done
echo "fuzzed ${#lines[@]} targets for ${seconds} s each"
rm -rf "$scratch"
exit $status
