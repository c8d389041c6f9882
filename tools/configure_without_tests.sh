#!/usr/bin/env bash
# Configures the tree with the tests off (-DDCS_TESTS=OFF), as a build of the programs alone is
# made, into a scratch folder that is removed afterwards: configure only, no build. Fails when that
# configure fails (a test library linked outside the tests' guard), showing CMake's messages, and
# when a target links one of our libraries that is not made with the tests off (CMake then passes
# it to the linker as a plain -l name, and only the build would fail).
#   bash tools/configure_without_tests.sh
set -uo pipefail
cd "$(dirname "$0")/.."
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
if ! CC=clang CXX=clang++ cmake -S . -B "$scratch/build" -G Ninja -DDCS_TESTS=OFF >"$scratch/configure.log" 2>&1; then
  cat "$scratch/configure.log"
  exit 1
fi
missing=$(grep -o -- '-ldcs_[A-Za-z0-9_]*' "$scratch/build/build.ninja" | sort -u)
if [ -n "$missing" ]; then
  echo "with the tests off, a target links libraries that are made only with the tests:" $missing
  exit 1
fi
