#!/usr/bin/env bash
# clang-tidy (checks in .clang-tidy) with the Release configuration's compile commands over the C++
# sources changed since a base commit: every source that a commit after the base changed (from the
# base's merge base with HEAD on, so a branch's starting point serves), and every source changed or
# added in the working tree; a changed header is checked through its own source, else through a
# source that includes it. The base is $1, else the landed commit that tools/landed_commit names
# (the commit the work of this landing starts from: all its commits and merges are checked). With
# --all, the whole tree: about 1,200 sources at some 8 CPU-seconds each, well over an hour on 2
# cores. Test sources are left out, and so are sources that include their moc output (it exists
# only in a built tree). In a shallow clone the history back to the base is fetched first.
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
  if ! git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    echo "clang-tidy: no git history here (an archive?): the sources changed since $base$since were NOT checked"
    exit 0
  fi
  # A shallow clone (git clone --depth 1, as CI services often check out) ends before the base:
  # fetch the history back to it, deeper each time, so that the same sources are checked as in a
  # full clone. Where none can be had (no remote, no network), say what was not checked.
  if ! git cat-file -e "$base^{commit}" 2>/dev/null && [ "$(git rev-parse --is-shallow-repository)" = true ]; then
    remote=$(git remote | grep -m 1 -x origin || git remote | head -n 1)
    for depth in 100 1000 10000 unshallow; do
      [ -n "$remote" ] && [ "$(git rev-parse --is-shallow-repository)" = true ] \
        && ! git cat-file -e "$base^{commit}" 2>/dev/null || break
      if [ $depth = unshallow ]; then deepen=--unshallow; else deepen=--deepen=$depth; fi
      GIT_TERMINAL_PROMPT=0 timeout 300 git fetch -q "$deepen" "$remote" >/dev/null 2>&1 || break
    done
    if ! git cat-file -e "$base^{commit}" 2>/dev/null; then
      echo "clang-tidy: this shallow clone does not reach back to $base$since and its history could not be" \
        "fetched (${remote:-no remote}): the sources changed since then were NOT checked"
      exit 0
    fi
  fi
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
