#!/usr/bin/env bash
# Installs what the build and the tests need (Debian 12, as root), for the main job's set-up and
# for the test command.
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
# lld links the programs. setcap (libcap2-bin) grants Quenda and Tabulo the history ports below 1024.
# A virtual X display (xvfb), a window manager (openbox) and xwininfo (x11-utils) for the tests of
# where windows lie once a window manager framed them (tools/with_window_manager.sh).
packages=(cmake ninja-build g++ pkg-config ccache libgtest-dev libgmock-dev libbenchmark-dev
          clang libclang-rt-14-dev lld clang-tidy locales
          qt6-base-dev fonts-wqy-zenhei fonts-liberation2
          libcurl4-openssl-dev python3-pyftpdlib iproute2 poppler-utils qt6-translations-l10n libmodbus-dev
          libzip-dev libexpat1-dev python3-openpyxl python3-xlwt libcap2-bin xvfb openbox x11-utils)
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

