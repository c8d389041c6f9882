#!/usr/bin/env bash
# clang-tidy (checks in .clang-tidy) with the Release configuration's compile commands over the C++
# sources changed since a base commit: every source that a commit after the base changed (from the
# base's merge base with HEAD on, so a branch's starting point serves), and every source changed or
# added in the working tree; a changed header is checked through its own source, else through a
# source that includes it. The base is $1, else the landed commit that tools/landed_commit names
# (the commit the work of this landing starts from: all its commits and merges are checked). With
# --all, the whole tree: about 1,200 sources at some 8 CPU-seconds each, well over an hour on 2
# cores. Test sources are left out, and so are sources that include their moc output (it exists
# only in a built tree).
#   bash tools/tidy.sh [base | --all]
set -uo pipefail
cd "$(dirname "$0")/.."
base=${1:-}
since=
if [ -z "$base" ]; then
  base=$(grep -v '^#' tools/landed_commit 2>/dev/null | grep -m 1 .) \
    || { echo "clang-tidy: tools/landed_commit names no commit: write there the commit this landing starts from"; exit 1; }
  since=" (the landed commit, tools/landed_commit)"
elif [ "$base" = --all ]; then
  base=
fi
checked() { # paths on standard input: the sources to check, once each
  grep -v '^cmake/' | grep -vE '(^|/)(tests|plant_tests)/' | sort -u \
    | while read -r f; do [ -f "$f" ] && ! grep -qE '^#include ".*\.moc"' "$f" && echo "$f"; done
}
if [ -z "$base" ]; then
  echo "clang-tidy: the whole tree"
  mapfile -t files < <(git ls-files '*.cpp' | checked)
else
  from=$(git merge-base "$base" HEAD) || { echo "clang-tidy: no commit $base in this history"; exit 1; }
  mapfile -t changed < <({ git diff --name-only --diff-filter=d "$from" -- '*.cpp' '*.h'
                           git ls-files --others --exclude-standard -- '*.cpp' '*.h'; } | sort -u)
  sources=()
  for f in "${changed[@]}"; do
    case $f in
      *.cpp) sources+=("$f") ;;
      *.h)
        if [ -f "${f%.h}.cpp" ]; then
          sources+=("${f%.h}.cpp")
        else
          user=$(git grep -l -F "#include \"$f\"" -- '*.cpp' | grep -vE '(^|/)(tests|plant_tests)/' | head -n 1)
          [ -n "$user" ] && sources+=("$user")
        fi ;;
    esac
  done
  mapfile -t files < <(printf '%s\n' "${sources[@]}" | grep . | checked)
  echo "clang-tidy: ${#files[@]} sources changed since $(git rev-parse --short "$from")$since"
fi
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
