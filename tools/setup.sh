#!/usr/bin/env bash
# Installs what the build needs (Debian 12, as root) and builds everything into build/ (Release).
# DCS_WERROR=1 makes warnings errors; DCS_UNIT_TESTS=0 leaves the unit tests out of this build (the
# test command sets both: it builds and runs the unit tests in its sanitizer build).
set -euo pipefail
cd "$(dirname "$0")/.."

# Qt 6 (Widgets, Gui, Core, PrintSupport, Test; its offscreen platform for the window tests and the
# rendered pictures is part of libqt6gui6), a Chinese font with the glyphs of the system's texts and
# a sans font with Arial's metrics. libcurl for the FTP client of the controller configuration tool;
# the FTP servers of its tests (python3-pyftpdlib) and the addresses of the network namespace of the
# controller manager's peer test (iproute2); pdftoppm turns Dovo's printed pages into pictures
# (poppler-utils); Qt's own dialogs in Chinese (qt6-translations-l10n). libmodbus carries the Modbus
# RTU line of Gateway. libzip and expat read and fill spreadsheet workbooks (platform/workbook);
# python3-openpyxl reads the filled workbooks back in its tests, python3-xlwt writes the binary fixtures.
# setcap (libcap2-bin) grants Quenda and Tabulo the history ports below 1024.
packages=(cmake ninja-build g++ pkg-config ccache libgtest-dev libgmock-dev libbenchmark-dev
          clang libclang-rt-14-dev clang-tidy locales
          qt6-base-dev fonts-wqy-zenhei fonts-liberation2
          libcurl4-openssl-dev python3-pyftpdlib iproute2 poppler-utils qt6-translations-l10n libmodbus-dev
          libzip-dev libexpat1-dev python3-openpyxl python3-xlwt libcap2-bin)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "installing: ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi

# A locale with a decimal comma, so that the tests of locale-independent number reading run.
if ! locale -a 2>/dev/null | grep -qi '^de_DE\.utf-\?8$'; then
  localedef -i de_DE -f UTF-8 de_DE.UTF-8 || echo "note: no de_DE.UTF-8 locale; two tests will be skipped"
fi

werror=OFF
[ "${DCS_WERROR:-0}" = 1 ] && werror=ON
unit=ON
[ "${DCS_UNIT_TESTS:-1}" = 0 ] && unit=OFF
# Optimised without debug information: the build stays fast on small machines.
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_FLAGS_RELEASE="-O2 -DNDEBUG" \
  -DCMAKE_C_FLAGS_RELEASE="-O2 -DNDEBUG" -DDCS_WERROR=$werror -DDCS_UNIT_TESTS=$unit >/dev/null
bash tools/quiet_build.sh build

# The history ports (700 to 760) are below 1024: Quenda and Tabulo get the one capability that
# binding them needs, and no process runs as root. A rebuild drops it; this set-up grants it again.
for program in build/bin/Quenda build/bin/Tabulo; do
  if [ -x "$program" ] && [ "$(id -u)" = 0 ]; then
    setcap cap_net_bind_service=ep "$program" || echo "note: setcap on $program failed; it cannot bind ports below 1024"
  fi
done
getcap build/bin/Quenda build/bin/Tabulo 2>/dev/null || true
