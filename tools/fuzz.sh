#!/usr/bin/env bash
# Builds the fuzz targets with clang (ASan + UBSan + libFuzzer) and fuzzes each for N seconds,
# starting from its seed corpus. New inputs go to a scratch folder, never into the repository.
set -uo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-20}
jobs=$(nproc)

CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -gline-tables-only" -DCMAKE_C_FLAGS_RELWITHDEBINFO="-O1 -gline-tables-only" \
  -DDCS_FUZZ=ON -DDCS_TESTS=OFF >/dev/null || exit 1
mapfile -t lines < build-fuzz/fuzz_targets.txt
[ ${#lines[@]} -gt 0 ] || exit 0
targets=()
for l in "${lines[@]}"; do targets+=("${l%% *}"); done
if ! cmake --build build-fuzz -j "$jobs" --target "${targets[@]}" >build-fuzz/build.log 2>&1; then
  grep -vE '^\[[0-9]+/[0-9]+\] (Building|Linking)' build-fuzz/build.log | tail -n 60
  echo "fuzz build failed"
  exit 1
fi

scratch=$(mktemp -d)
status=0
pids=()
for l in "${lines[@]}"; do
  name=${l%% *}
  corpus=${l#* }
  mkdir -p "$scratch/$name"
  ( cd "$scratch/$name" && "$OLDPWD/build-fuzz/fuzz/$name" -max_total_time="$seconds" -rss_limit_mb=2048 \
      -print_final_stats=0 "$scratch/$name" "$corpus" >"$scratch/$name.log" 2>&1 ) &
  pids+=("$!:$name")
  # keep at most $jobs fuzzers running
  while [ "$(jobs -rp | wc -l)" -ge "$jobs" ]; do sleep 1; done
done
for p in "${pids[@]}"; do
  pid=${p%%:*}; name=${p#*:}
  if wait "$pid"; then
    echo "fuzz $name: ok ($(grep -c '' "$scratch/$name.log") log lines)"
  else
    echo "fuzz $name: FAILED"; tail -n 40 "$scratch/$name.log"; status=1
    ls "$scratch/$name"/crash-* "$scratch/$name"/leak-* "$scratch/$name"/timeout-* 2>/dev/null
  fi
done
rm -rf "$scratch"
exit $status
