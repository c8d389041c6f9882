#!/usr/bin/env bash
# Renders the windows and dialogs to PNG files offscreen: builds render_windows in the build folder
# ($1, default build) and writes the pictures into <build>/screens/.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
ninja -C "$build" render_windows >/dev/null
rm -rf "$build/screens"
QT_QPA_PLATFORM=offscreen "$build/bin/render_windows" "$build/screens"
