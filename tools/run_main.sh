#!/usr/bin/env bash
# The main job: set up and build, create the sample project, load its point database and show it.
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
