#!/usr/bin/env bash
# Installs what the build needs (Debian 12, as root; tools/install_packages.sh) and builds everything
# into build/ (Release, with clang), for the main job and for developers. DCS_WERROR=1 makes warnings
# errors; DCS_UNIT_TESTS=0 leaves the unit tests out of this build. (The test command builds once
# with clang under the sanitizers, warnings as errors, in build-asan/: the main job is built by the
# compiler whose errors and warnings the test command sees.)
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/install_packages.sh

werror=OFF
[ "${DCS_WERROR:-0}" = 1 ] && werror=ON
unit=ON
[ "${DCS_UNIT_TESTS:-1}" = 0 ] && unit=OFF
# A build folder made with another compiler is configured anew (changing the compiler of a
# configured folder would drop the settings below).
if [ -f build/CMakeCache.txt ] && ! grep -q '^CMAKE_CXX_COMPILER:.*clang++$' build/CMakeCache.txt; then
  rm -rf build/CMakeCache.txt build/CMakeFiles
fi
# Optimised without debug information: the build stays fast on small machines.
cmake -S . -B build -G Ninja -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_CXX_FLAGS_RELEASE="-O2 -DNDEBUG" -DCMAKE_C_FLAGS_RELEASE="-O2 -DNDEBUG" -DDCS_WERROR=$werror \
  -DDCS_UNIT_TESTS=$unit >/dev/null
bash tools/quiet_build.sh build

# The history ports (700 to 760) are below 1024: Quenda and Tabulo get the one capability that
# binding them needs, and no process runs as root. A rebuild drops it; this set-up grants it again.
for program in build/bin/Quenda build/bin/Tabulo; do
  if [ -x "$program" ] && [ "$(id -u)" = 0 ]; then
    setcap cap_net_bind_service=ep "$program" || echo "note: setcap on $program failed; it cannot bind ports below 1024"
  fi
done
getcap build/bin/Quenda build/bin/Tabulo 2>/dev/null || true
