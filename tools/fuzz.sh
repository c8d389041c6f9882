#!/usr/bin/env bash
# Fuzzes every parser of outside bytes of a fuzz build ($1, build-asan by default) from its seed
# corpus for a share of a fixed budget: DCS_FUZZ_BUDGET CPU-seconds in all (default 120), at least
# 5 seconds a target, as many at once as there are cores; one input may take at most 20 seconds.
# New inputs go to a scratch folder, never into the repository. A crash, a leak, a time-out or too
# much memory fails the run and shows the target's report (a sanitizer's or libFuzzer's, from its
# error line through its stacks and summary, without the shadow-byte map behind them; the last 40
# lines of a log without one) and the input that did it (base64); the scratch folder is then kept,
# and its place said, so that the input can be replayed.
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

# What a failed target's log ($1) says went wrong: the report from its first error line through
# its summary, then libFuzzer's lines about the input it wrote.
show_report() {
  if grep -qE 'ERROR: |runtime error:' "$1"; then
    awk '
      !start && /ERROR: |runtime error:/ { start = 1 }
      start && !done { print; if (/^SUMMARY: /) done = 1; next }
      done && (/^(MS: |artifact_prefix=|Base64: )/ || /Test unit written to/) { print }
    ' "$1" | head -n 400
  else
    tail -n 40 "$1"
  fi
}

pids=()
for l in "${lines[@]}"; do
  name=${l%% *}
  corpus=${l#* }
  mkdir -p "$scratch/$name"
  ( cd "$scratch/$name" && "$dir/fuzz/$name" -max_total_time="$seconds" -timeout=20 -rss_limit_mb=2048 \
      -print_final_stats=0 "$scratch/$name" "$corpus" >"$scratch/$name.log" 2>&1 ) &
  pids+=("$!:$name")
  while [ "$(jobs -rp | wc -l)" -ge "$jobs" ]; do sleep 1; done
done
for p in "${pids[@]}"; do
  pid=${p%%:*}; name=${p#*:}
  if ! wait "$pid"; then
    echo "fuzz $name: FAILED"; show_report "$scratch/$name.log"; status=1
    for input in "$scratch/$name"/crash-* "$scratch/$name"/leak-* "$scratch/$name"/timeout-* "$scratch/$name"/oom-*; do
      [ -f "$input" ] || continue
      size=$(stat -c %s "$input")
      echo "input $input ($size bytes), base64 (its first 4096 bytes):"
      head -c 4096 "$input" | base64
      echo "replay: $dir/fuzz/$name $input"
    done
  fi
done
echo "fuzzed ${#lines[@]} targets for ${seconds} s each"
if [ $status -eq 0 ]; then
  rm -rf "$scratch"
else
  echo "the fuzz inputs and logs are kept in $scratch"
fi
exit $status
