#!/usr/bin/env bash
# The main job: set up and build (tools/setup.sh), then run the sample plant in build/sample
# (tools/main_job.sh: the sample project, the controllers and the background programs, then Dovo,
# Turvel and PelmonB, as windows or, without a display, as pictures).
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/setup.sh
bash tools/main_job.sh build build/sample
