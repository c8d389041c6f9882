#!/usr/bin/env bash
# Runs a command on a virtual X display of its own (Xvfb, 1600 x 1000) under a window manager
# (openbox with its stock settings), as a desktop user runs the window programs: for the tests of
# where windows lie once the manager has framed them and who keeps the keyboard. The command gets
# DISPLAY and QT_QPA_PLATFORM=xcb. Without Xvfb, openbox or xwininfo (tools/install_packages.sh
# installs them) it runs offscreen with DCS_NO_WINDOW_MANAGER=1, which its tests take as a reason to skip.
#   bash tools/with_window_manager.sh <command> [args...]
set -uo pipefail
# The test's own listing of its cases needs no display.
for arg in "$@"; do
  [ "$arg" = --gtest_list_tests ] && exec env QT_QPA_PLATFORM=offscreen "$@"
done
if ! command -v Xvfb >/dev/null || ! command -v openbox >/dev/null || ! command -v xwininfo >/dev/null; then
  echo "note: no Xvfb, openbox or xwininfo here: the window manager's tests are skipped" >&2
  exec env QT_QPA_PLATFORM=offscreen DCS_NO_WINDOW_MANAGER=1 "$@"
fi
dir=$(mktemp -d "${TMPDIR:-/tmp}/wmXXXXXX") || exit 1
xvfb= wm=
finish() {
  [ -n "$wm" ] && kill "$wm" 2>/dev/null && wait "$wm" 2>/dev/null
  [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null && wait "$xvfb" 2>/dev/null
  rm -rf "$dir"
}
trap finish EXIT
# The server takes a free display number and writes it on descriptor 3.
Xvfb -displayfd 3 -screen 0 1600x1000x24 -nolisten tcp 3>"$dir/display" 2>"$dir/xvfb.log" &
xvfb=$!
for ((i = 0; i < 300; i++)); do
  grep -q '[0-9]' "$dir/display" 2>/dev/null && break
  kill -0 "$xvfb" 2>/dev/null || break
  sleep 0.1
done
if ! grep -q '[0-9]' "$dir/display" 2>/dev/null; then
  echo "Xvfb did not start:" >&2
  cat "$dir/xvfb.log" >&2
  exit 1
fi
export DISPLAY=":$(tr -dc 0-9 <"$dir/display")"
# openbox runs its start-up command once it manages the screen.
openbox --startup "touch $dir/managing" >"$dir/openbox.log" 2>&1 &
wm=$!
for ((i = 0; i < 300; i++)); do
  [ -e "$dir/managing" ] && break
  kill -0 "$wm" 2>/dev/null || break
  sleep 0.1
done
if [ ! -e "$dir/managing" ]; then
  echo "openbox did not start:" >&2
  cat "$dir/openbox.log" >&2
  exit 1
fi
QT_QPA_PLATFORM=xcb "$@"
exit $?
