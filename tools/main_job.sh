#!/usr/bin/env bash
# The main job on a built tree: creates the sample project in a program folder (points, station
# databases, diagrams compiled into run files, pictures, a user table and a registry store of its
# own), starts the launcher stand-in Ignivo, the alarm stand-in Alarm and the controller process of
# every station in the background, shows their IO value datagrams for a few seconds, starts the
# live-value writer and the history service Quenda, then the diagram editor Dovo on station 1 and the
# operator stations Turvel and PelmonB: with a display each opens its window and the job goes on
# when it is closed; without one each draws its window into a picture in the program folder
# (dovo.png, turvel.png, pelmonb.png). At the end everything started is stopped (SIGTERM) and the
# history files Quenda wrote are listed. Any step that fails ends the job with a failure.
#   bash tools/main_job.sh [build folder] [program folder]
# (defaults: build, and the folder "sample" in it; tools/run_main.sh sets up and builds first).
set -euo pipefail
cd "$(dirname "$0")/.."
build=$(realpath "${1:-build}")
bin="$build/bin"
DCS_HOME=$(realpath -m "${2:-$build/sample}")
export DCS_HOME
# The sample project's own registry store (the launcher's values, the logged-on user, the window
# classes), and a private runtime folder for the window sockets when the shell has none.
export DCS_REGISTRY="$DCS_HOME/registry.reg"
if [ -z "${XDG_RUNTIME_DIR:-}" ]; then
  XDG_RUNTIME_DIR=$(mktemp -d "${TMPDIR:-/tmp}/rXXXXXX")
  export XDG_RUNTIME_DIR
  runtime_made=1
fi
display=
if [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; then
  display=1
fi

# The sample project: point database, station databases, both diagrams compiled, pictures and the
# picture library, the controller address file (the controllers' datagrams go to the loopback's
# broadcast address, so that every program of this host that listens for them gets its own copy),
# the users, the history definitions, Nexlo's export template.
mkdir -p "$DCS_HOME"
"$bin/sample_project" "$DCS_HOME"
"$bin/pointdb_builder" show "$DCS_HOME"

# The logged-on user: "engineer", who edits the diagrams and history definitions, uses the report
# program and operates at level 3 (the operator stations' identity check takes the operator's user
# number 1001 and password 1234).
printf '[HKEY_CURRENT_USER\\Software\\Local KR7700 DCS]\n"UserName"="engineer"\n' >"$DCS_REGISTRY"
rm -f "$DCS_HOME/Project/Fbd/nus.fbd"

# Every station of the sample project runs its controller process (always by full path).
stations=(1 2)
source tools/job_processes.sh
trap stop_all EXIT
# A stop signal stops everything started (the EXIT trap) and ends the job with a failure; the
# programs in the foreground run as waited-for children, so that the signal is taken at once.
trap 'echo "main job: stopped by SIGTERM" >&2; exit 143' TERM
trap 'echo "main job: stopped by SIGINT" >&2; exit 130' INT
trap 'echo "main job: stopped by SIGHUP" >&2; exit 129' HUP

background Ignivo ignivo.log
echo "launcher stand-in Ignivo: process ${pids[-1]} started"
background Alarm alarm.log
echo "alarm stand-in Alarm: process ${pids[-1]} started"

"$bin/io_value_watch" 5 >"$DCS_HOME/io_values.txt" &
waited=$!
for n in "${stations[@]}"; do
  background test "station_$n.log" "$n"
  echo "station $n: controller process ${pids[-1]} started"
done
wait "$waited"
waited=
# The live-value writer: the controllers' values and states for the operator stations, Dovo's
# online debugging and Nexlo.
background live_value_writer live_value_writer.log
echo "live-value writer: process ${pids[-1]} started (live-value areas and station states)"
# The history service records the sample plant (the project's definitions: normal records, hour and
# day statistics of a few points of both stations).
background Quenda quenda.out
echo "history service Quenda: process ${pids[-1]} started (its log: $DCS_HOME/Quenda.log)"

echo "--- IO value datagrams of the sample stations (station 2's AM point 72 carries station 1's NETAO value)"
grep -E '^station (1|2):' "$DCS_HOME/io_values.txt" | head -n 8 || true
if ! grep -qE '^station 1:' "$DCS_HOME/io_values.txt" || ! grep -qE '^station 2:' "$DCS_HOME/io_values.txt"; then
  echo "main job: no IO value datagrams of both stations arrived" >&2
  exit 1
fi
echo "--- station 1's control loop: valve AO 41 behind the manual/auto station, feed pump start DO 61 and stop DO 62 from the drive that the step sequence commands"
grep -E '^station 1:' "$DCS_HOME/io_values.txt" | grep -oE 'AO 41=[^ ]+|DO 6[12]=[^ ]+' | paste -d' ' - - - | uniq | head -n 6 || true
sleep 1
all_running

# A window program: with a display its window, and the job goes on when it is closed; without one
# its window drawn offscreen (Qt platform $headless, "offscreen" by default) into a picture, which
# must be written.
window_program() {
  local name=$1 picture=$2 what=$3 headless=${headless:-offscreen}
  shift 3
  if [ -n "$display" ]; then
    echo "--- $name $what: the window is open; the job goes on when it is closed"
    run_waited "$bin/$name" "$@" || echo "$name ended with status $?"
  else
    echo "--- $name $what: no display here, so its window is drawn offscreen"
    rm -f "$DCS_HOME/$picture"
    run_waited env QT_QPA_PLATFORM="$headless" "$bin/$name" "$@" --picture "$DCS_HOME/$picture"
    if [ ! -s "$DCS_HOME/$picture" ]; then
      echo "main job: $name wrote no picture $DCS_HOME/$picture" >&2
      exit 1
    fi
    echo "look at it: $DCS_HOME/$picture"
  fi
  all_running
}

window_program Dovo dovo.png "on station 1" --station 1
window_program Turvel turvel.png "on the sample start picture"
# PelmonB's frame is two screens wide: offscreen on a 1280 x 1024 screen.
printf '{ "screens": [ { "name": "primary", "x": 0, "y": 0, "width": 1280, "height": 1024, "logicalDpi": 96 } ] }\n' \
  >"$DCS_HOME/pelmonb_screen.json"
headless="offscreen:configfile=$DCS_HOME/pelmonb_screen.json" \
  window_program PelmonB pelmonb.png "on the sample project's start-up layout"

stop_all
echo "controller processes, live-value writer, Quenda, Alarm and the launcher stopped"
echo "--- the history files Quenda wrote (HisData)"
find "$DCS_HOME/HisData" -type f -printf '%P %s bytes\n' 2>/dev/null | sort || echo "(none)"
for n in "${stations[@]}"; do
  echo "--- station $n: what its controller process wrote"
  head -n 12 "$DCS_HOME/station_$n.log"
  echo "--- station $n: its log file (bounded by DCS_LOG_MAX_BYTES)"
  head -n 12 "$DCS_HOME/ZALTO/test_$n.log" 2>/dev/null || echo "(no log lines)"
done
