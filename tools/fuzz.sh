#!/usr/bin/env bash
# Fuzzes every parser of outside bytes of a fuzz build ($1, build-asan by default) from its seed
# corpus for a share of a fixed budget: DCS_FUZZ_BUDGET CPU-seconds in all (default 120), at least
# 5 seconds a target, as many at once as there are cores. New inputs go to a scratch folder, never
# into the repository. A crash, a leak or a time-out fails the run and shows the target's output.
#   bash tools/fuzz.sh [build folder]
set -uo pipefail
cd "$(dirname "$0")/.."
dir=$(realpath "${1:-build-asan}")
budget=${DCS_FUZZ_BUDGET:-120}
status=0
mapfile -t lines < "$dir/fuzz_targets.txt"
[ ${#lines[@]} -gt 0 ] || { echo "no fuzz targets in $dir"; exit 1; }
seconds=$(( budget / ${#lines[@]} ))
[ "$seconds" -ge 5 ] || seconds=5
jobs=$(nproc)
scratch=$(mktemp -d)
pids=()
for l in "${lines[@]}"; do
  name=${l%% *}
  corpus=${l#* }
  mkdir -p "$scratch/$name"
  ( cd "$scratch/$name" && "$dir/fuzz/$name" -max_total_time="$seconds" -rss_limit_mb=2048 \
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
