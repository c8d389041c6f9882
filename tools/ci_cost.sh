#!/usr/bin/env bash
# Measures what a clean CI run costs: clones the committed tree into a scratch folder, runs the
# test command there on N cores (default 2, through CPU affinity) without the compiler cache, and
# prints wall time, CPU time and CPU-minutes per 10,000 lines of C++. A failed run also prints the
# stages that failed and the run's output (failing tests included); the exit status is the run's.
#   [DCS_CI_COST_FIRST_CPU=k] bash tools/ci_cost.sh [cores] [revision]
set -uo pipefail
cd "$(dirname "$0")/.."
cores=${1:-2}
revision=${2:-HEAD}
scratch=$(mktemp -d)
git clone -q . "$scratch/tree"
git -C "$scratch/tree" checkout -q "$revision" || exit 1
loc=$(git -C "$scratch/tree" ls-files '*.cpp' '*.h' | (cd "$scratch/tree" && xargs cat) | wc -l)
# The cores used: the first N, or DCS_CI_COST_FIRST_CPU onwards (two runs side by side).
first=${DCS_CI_COST_FIRST_CPU:-0}
cpus=$(seq -s, "$first" $((first + cores - 1)))
start=$(date +%s.%N)
# `time -f` reports the CPU time of the command and all its children.
CCACHE_DISABLE=1 /usr/bin/time -f '%U %S' -o "$scratch/times" taskset -c "$cpus" \
  bash "$scratch/tree/tools/run_tests.sh" >"$scratch/run.log" 2>&1
status=$?
end=$(date +%s.%N)
read -r user sys < <(tail -n 1 "$scratch/times")
python3 - "$start" "$end" "$user" "$sys" "$loc" "$cores" "$status" <<'PY'
import sys
start, end, user, sys_, loc, cores, status = map(float, sys.argv[1:])
wall = (end - start) / 60
cpu = (user + sys_) / 60
print(f"clean CI run on {int(cores)} cores: wall {wall:.1f} min, CPU {cpu:.1f} min, "
      f"{int(loc)} lines of C++, {cpu / (loc / 10000):.2f} CPU-min per 10k lines, exit status {int(status)}")
PY
# The cost of each stage, then the end of the run.
grep -E '^==|s wall,' "$scratch/run.log"
tail -n 5 "$scratch/run.log"
if [ "$status" -ne 0 ]; then
  # Before the scratch folder goes: the stages that failed, then everything the run printed (the
  # test command prints only messages, failures and the output of failed tests).
  awk '/^== / { stage = substr($0, 4); next }
       /[Ff]ailed|FAILED/ && stage != "" && !(stage in seen) { seen[stage] = 1; print "failed stage: " stage }' \
    "$scratch/run.log"
  echo "---- the run's output ----"
  cat "$scratch/run.log"
  echo "---- end of the run's output ----"
fi
rm -rf "$scratch"
exit "$status"
