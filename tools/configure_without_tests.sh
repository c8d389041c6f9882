#!/usr/bin/env bash
# Configures the tree with the tests off (-DDCS_TESTS=OFF), as a build of the programs alone is
# made, into a scratch folder that is removed afterwards: configure only, no build. Fails, showing
# CMake's messages, when that configure fails (a test library linked outside the tests' guard).
#   bash tools/configure_without_tests.sh
set -uo pipefail
cd "$(dirname "$0")/.."
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
if ! CC=clang CXX=clang++ cmake -S . -B "$scratch/build" -G Ninja -DDCS_TESTS=OFF >"$scratch/configure.log" 2>&1; then
  cat "$scratch/configure.log"
  exit 1
fi
