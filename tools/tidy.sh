#!/usr/bin/env bash
# clang-tidy (checks in .clang-tidy) over the C++ sources changed since a base commit ($1, default
# the commit before HEAD), with the Release build's compile commands. A whole-tree run costs several
# CPU-minutes, so CI checks what a change touches: `bash tools/tidy.sh <base>` checks more.
set -uo pipefail
cd "$(dirname "$0")/.."
base=${1:-HEAD~1}
git rev-parse -q --verify "$base" >/dev/null || base=$(git rev-list --max-parents=0 HEAD | tail -n 1)
# (Test sources are left out, and so are sources that include their moc output: it exists only in a
# built tree.)
mapfile -t files < <(git diff --name-only --diff-filter=d "$base" -- '*.cpp' | grep -v '^cmake/' | grep -vE '(^|/)(tests|plant_tests)/' \
  | while read -r f; do grep -qE '^#include ".*\.moc"' "$f" || echo "$f"; done)
[ ${#files[@]} -gt 0 ] || exit 0
# The compile commands of a configuration without unity builds (the unity build's commands name
# the joined sources, not the files); configuring alone is cheap, nothing is built there.
cmake -S . -B build/tidy-config -G Ninja -DCMAKE_BUILD_TYPE=Release -DDCS_UNITY=OFF >/dev/null || exit 1
# The test sources use GCC's precompiled header, which clang cannot read: drop it from the commands.
mkdir -p build/tidy
python3 - <<'PY'
import json
cmds = json.load(open("build/tidy-config/compile_commands.json"))
for c in cmds:
    args = c["command"].split()
    out, skip = [], False
    for a in args:
        if skip:
            skip = False
            continue
        if a == "-include" :
            skip = True
            continue
        if a.startswith("-Winvalid-pch"):
            continue
        out.append(a)
    c["command"] = " ".join(out)
json.dump(cmds, open("build/tidy/compile_commands.json", "w"))
PY
printf '%s\n' "${files[@]}" | xargs -P "$(nproc)" -n 1 clang-tidy -p build/tidy --quiet >build/tidy/tidy.log 2>&1
status=$?
grep -E '(error|warning):' build/tidy/tidy.log | sort -u
[ $status -eq 0 ] || echo "clang-tidy found faults in the changed files (see above)"
exit $(( status != 0 ))
