#!/usr/bin/env bash
# The test command's one build: the whole tree with clang under AddressSanitizer and UndefinedBehavior-
# Sanitizer, warnings as errors, in the folder $1 (build-asan by default): programs, process tests,
# unit tests and fuzz targets (no benchmarks, no window renderer). Only the fuzz targets and what
# they link are optimised and carry libFuzzer's coverage instrumentation (cmake/dcs.cmake,
# dcs_instrument_fuzzed_code). A one-shot build, it compiles fewer, larger unity batches than a
# build one works in: 32 test files a batch, each library four times the batch it names.
#   bash tools/sanitized_build.sh [build folder]
set -uo pipefail
cd "$(dirname "$0")/.."
dir=${1:-build-asan}
CC=clang CXX=clang++ cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -gline-tables-only" -DCMAKE_C_FLAGS_RELWITHDEBINFO="-O1 -gline-tables-only" \
  -DDCS_UNITY_TEST_BATCH=32 -DDCS_UNITY_LIBRARY_SCALE=4 \
  -DDCS_FUZZ=ON -DDCS_TESTS=ON -DDCS_UNIT_TESTS=ON -DDCS_WERROR=ON -DDCS_RENDER_WINDOWS=OFF >/dev/null || exit 1
bash tools/quiet_build.sh "$dir"
