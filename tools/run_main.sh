#!/usr/bin/env bash
# The main job: set up and build, create the sample project (points, station databases, diagrams
# compiled into run files), start the controller process of every station in the background,
# show their IO value datagrams for a few seconds, then stop them (SIGTERM).
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/setup.sh

export DCS_HOME="$PWD/build/sample"
mkdir -p "$DCS_HOME/Project/DataBase"
build/bin/pointdb_builder build tools/sample_project/points.csv "$DCS_HOME/Project/DataBase/Rdb_e.rdb"
if [ -x build/bin/stationdb_builder ]; then
  build/bin/stationdb_builder "$DCS_HOME"
fi
build/bin/pointdb_builder show "$DCS_HOME"

# The diagrams of both stations, compiled by the diagram compiler.
build/bin/sample_diagrams "$DCS_HOME"

# The controller address file: every datagram goes to this host.
printf 'IP Address:\r\n127.0.0.1\r\nbcAddr:\r\n127.0.0.1\r\nComAddr:\r\n127.0.0.1\r\n' >"$DCS_HOME/Zalto.txt"

# Every station of the sample project runs its controller process (always by full path).
stations=(1 2)
pids=()
stop_stations() {
  for pid in "${pids[@]}"; do
    kill -TERM "$pid" 2>/dev/null || true
  done
  for pid in "${pids[@]}"; do
    wait "$pid" 2>/dev/null || true
  done
  pids=()
}
trap stop_stations EXIT INT TERM

build/bin/io_value_watch 5 >"$DCS_HOME/io_values.txt" &
watcher=$!
for n in "${stations[@]}"; do
  "$PWD/build/bin/test" "$n" >"$DCS_HOME/station_$n.log" 2>&1 &
  pids+=($!)
  echo "station $n: controller process $! started"
done
wait "$watcher" || true

echo "--- IO value datagrams of the sample stations (station 2's AM point 72 carries station 1's NETAO value)"
grep -E '^station (1|2):' "$DCS_HOME/io_values.txt" | head -n 8 || true
echo "--- station 1's control loop: valve AO 41 behind the manual/auto station, feed pump start DO 61 and stop DO 62 from the drive that the step sequence commands"
grep -E '^station 1:' "$DCS_HOME/io_values.txt" | grep -oE 'AO 41=[^ ]+|DO 6[12]=[^ ]+' | paste -d' ' - - - | uniq | head -n 6 || true
stop_stations
echo "controller processes stopped"
for n in "${stations[@]}"; do
  echo "--- station $n: what its controller process wrote"
  head -n 12 "$DCS_HOME/station_$n.log"
done
