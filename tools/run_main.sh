#!/usr/bin/env bash
# The main job: set up and build, create the sample project (points, station databases, diagrams
# compiled into run files), start the launcher stand-in Ignivo and the controller process of every
# station in the background, show their IO value datagrams for a few seconds, start the live-value
# writer (the live values and station states for Dovo, Nexlo and the operator stations) and the history
# service Quenda (in the notification area, or headless where there is none), then start the
# diagram editor Dovo on station 1: with a display it opens its window and the job waits until it
# is closed; without one it writes a picture of its main window to build/sample/dovo.png; then the
# operator stations Turvel and PelmonB the same way (turvel.png, pelmonb.png). At the
# end the controller processes, the writer, Quenda and the launcher are stopped (SIGTERM), and the
# history files Quenda wrote are listed.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/setup.sh

export DCS_HOME="$PWD/build/sample"
# The sample project's own registry store (the launcher's values, the logged-on user, the window
# classes), and a private runtime folder for the window sockets when the shell has none.
export DCS_REGISTRY="$DCS_HOME/registry.reg"
if [ -z "${XDG_RUNTIME_DIR:-}" ]; then
  XDG_RUNTIME_DIR=$(mktemp -d)
  export XDG_RUNTIME_DIR
  runtime_made=1
fi
mkdir -p "$DCS_HOME/Project/DataBase"
build/bin/pointdb_builder build tools/sample_project/points.csv "$DCS_HOME/Project/DataBase/Rdb_e.rdb"
if [ -x build/bin/stationdb_builder ]; then
  build/bin/stationdb_builder "$DCS_HOME"
fi
build/bin/pointdb_builder show "$DCS_HOME"
# Nexlo's export template.
cp tools/sample_project/Nexlo导出模板.xltx "$DCS_HOME/"
# The help viewers' folders, a page for every topic; the report program's help viewer, which it
# starts from the program folder.
cp -r tools/help_pages/. "$DCS_HOME/"
cp build/bin/TabuloHelp "$DCS_HOME/"

# The diagrams of both stations, compiled by the diagram compiler; the picture folder of the
# graphics editor (a picture of every static shape, a pop-up window, the tips).
build/bin/sample_diagrams "$DCS_HOME"
build/bin/sample_pictures "$DCS_HOME"

# The controller address file: every datagram goes to this host.
printf 'IP Address:\r\n127.0.0.1\r\nbcAddr:\r\n127.0.0.1\r\nComAddr:\r\n127.0.0.1\r\n' >"$DCS_HOME/Zalto.txt"

# The user table that the operator station configuration writes (one user, "engineer", allowed to
# edit diagrams and history definitions and to use the report program: int32 count, name and
# password as archive strings, ten int32 rights words, the second and the fourth 2, the tenth 1),
# and the logged-on user in the registry.
int32() { printf "\\x$(printf %02x $(($1 & 255)))\\x$(printf %02x $((($1 >> 8) & 255)))\\x00\\x00"; }
{
  int32 1
  printf '\x08engineer'
  printf '\x00'
  for rights in 0 2 0 2 0 0 0 0 0 1; do int32 "$rights"; done
} >"$DCS_HOME/Project/PassWord.psd"
printf '[HKEY_CURRENT_USER\\Software\\Local KR7700 DCS]\n"UserName"="engineer"\n' >"$DCS_REGISTRY"
rm -f "$DCS_HOME/Project/Fbd/nus.fbd"

# Every station of the sample project runs its controller process (always by full path).
stations=(1 2)
pids=()
stop_all() {
  for pid in "${pids[@]}"; do
    kill -TERM "$pid" 2>/dev/null || true
  done
  for pid in "${pids[@]}"; do
    wait "$pid" 2>/dev/null || true
  done
  pids=()
  if [ -n "${runtime_made:-}" ]; then
    rm -rf "$XDG_RUNTIME_DIR"
    runtime_made=
  fi
}
trap stop_all EXIT INT TERM

build/bin/Ignivo >"$DCS_HOME/ignivo.log" 2>&1 &
pids+=($!)
echo "launcher stand-in Ignivo: process $! started"

build/bin/io_value_watch 5 >"$DCS_HOME/io_values.txt" &
watcher=$!
for n in "${stations[@]}"; do
  "$PWD/build/bin/test" "$n" >"$DCS_HOME/station_$n.log" 2>&1 &
  pids+=($!)
  echo "station $n: controller process $! started"
done
wait "$watcher" || true
# The live-value writer takes the IO value port from the watcher: the controllers' values and
# states for the operator stations, Dovo's online debugging and Nexlo.
build/bin/live_value_writer >"$DCS_HOME/live_value_writer.log" 2>&1 &
pids+=($!)
echo "live-value writer: process $! started (live-value areas and station states)"
# The history service records the sample plant: normal records, hour and day statistics of a few
# points of both stations.
build/bin/history_defs_builder "$DCS_HOME" 0:LAB10CP001 0:LAB10CF001 0:HAD10CL001 0:HFE10CP001 \
  0:MKA10CE001 6:LAB10CF901 6:HFE10CF901
build/bin/Quenda >"$DCS_HOME/quenda.out" 2>&1 &
pids+=($!)
echo "history service Quenda: process $! started (its log: $DCS_HOME/Quenda.log)"

echo "--- IO value datagrams of the sample stations (station 2's AM point 72 carries station 1's NETAO value)"
grep -E '^station (1|2):' "$DCS_HOME/io_values.txt" | head -n 8 || true
echo "--- station 1's control loop: valve AO 41 behind the manual/auto station, feed pump start DO 61 and stop DO 62 from the drive that the step sequence commands"
grep -E '^station 1:' "$DCS_HOME/io_values.txt" | grep -oE 'AO 41=[^ ]+|DO 6[12]=[^ ]+' | paste -d' ' - - - | uniq | head -n 6 || true

if [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; then
  echo "--- Dovo on station 1: the window is open; the job goes on when it is closed"
  build/bin/Dovo --station 1 || echo "Dovo ended with status $?"
else
  echo "--- Dovo on station 1: no display here, so its main window is drawn offscreen"
  rm -f "$DCS_HOME/dovo.png"
  QT_QPA_PLATFORM=offscreen build/bin/Dovo --station 1 --picture "$DCS_HOME/dovo.png"
  echo "look at it: $DCS_HOME/dovo.png"
fi

if [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; then
  echo "--- Turvel on the sample start picture: the window is open; the job goes on when it is closed"
  build/bin/Turvel || echo "Turvel ended with status $?"
else
  echo "--- Turvel on the sample start picture: no display here, so its main window is drawn offscreen"
  rm -f "$DCS_HOME/turvel.png"
  QT_QPA_PLATFORM=offscreen build/bin/Turvel --picture "$DCS_HOME/turvel.png"
  echo "look at it: $DCS_HOME/turvel.png"
fi

if [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; then
  echo "--- PelmonB on the sample project's start-up layout: the window is open; the job goes on when it is closed"
  build/bin/PelmonB || echo "PelmonB ended with status $?"
else
  echo "--- PelmonB on the sample project's start-up layout: no display here, so its frame is drawn offscreen (a 1280 x 1024 screen)"
  rm -f "$DCS_HOME/pelmonb.png"
  printf '{ "screens": [ { "name": "primary", "x": 0, "y": 0, "width": 1280, "height": 1024, "logicalDpi": 96 } ] }\n' \
    >"$DCS_HOME/pelmonb_screen.json"
  QT_QPA_PLATFORM="offscreen:configfile=$DCS_HOME/pelmonb_screen.json" build/bin/PelmonB --picture "$DCS_HOME/pelmonb.png"
  echo "look at it: $DCS_HOME/pelmonb.png"
fi

stop_all
echo "controller processes, live-value writer, Quenda and launcher stopped"
echo "--- the history files Quenda wrote (HisData)"
find "$DCS_HOME/HisData" -type f -printf '%P %s bytes\n' 2>/dev/null | sort || echo "(none)"
for n in "${stations[@]}"; do
  echo "--- station $n: what its controller process wrote"
  head -n 12 "$DCS_HOME/station_$n.log"
  echo "--- station $n: its log file (bounded by DCS_LOG_MAX_BYTES)"
  head -n 12 "$DCS_HOME/ZALTO/test_$n.log" 2>/dev/null || echo "(no log lines)"
done
