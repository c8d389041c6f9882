# The main job's programs: started in the background or waited for, watched, and stopped at the end.
# Sourced by tools/main_job.sh, which sets `bin` (the programs) and `DCS_HOME` (their output).
pids=()
names=()
waited=

# True while process $1 runs as a child of this shell (a zombie does not count). A program that has
# ended and been reaped leaves its number free: a process of someone else's that now holds it is
# not ours, and is never signalled.
running() {
  local stat fields
  { read -r stat <"/proc/$1/stat"; } 2>/dev/null || return 1
  # pid (name) state ppid ...
  read -r -a fields <<<"${stat##*) }"
  [ "${fields[0]}" != Z ] && [ "${fields[1]}" = $$ ]
}

# Stops everything started: SIGTERM, sent again every second to what still runs, since a stop that
# reaches a program's process between its fork and its exec is taken by this shell's own trap there
# and lost; what still runs after 30 s is killed, naming it. Only this shell's own children are
# signalled (see running).
stop_all() {
  local all=($waited "${pids[@]}") alive pid round
  for round in $(seq 0 150); do
    alive=()
    for pid in "${all[@]}"; do
      if running "$pid"; then alive+=("$pid"); fi
    done
    [ ${#alive[@]} -eq 0 ] && break
    if [ "$round" -eq 150 ]; then
      echo "main job: processes ${alive[*]} did not stop within 30 s of SIGTERM and are killed" >&2
      kill -KILL "${alive[@]}" 2>/dev/null || true
      break
    fi
    if [ $((round % 5)) -eq 0 ]; then kill -TERM "${alive[@]}" 2>/dev/null || true; fi
    sleep 0.2
  done
  for pid in "${all[@]}"; do
    wait "$pid" 2>/dev/null || true
  done
  waited=
  pids=()
  names=()
  if [ -n "${runtime_made:-}" ]; then
    rm -rf "$XDG_RUNTIME_DIR"
    runtime_made=
  fi
}

# Runs a command as a waited-for child (a stop signal is taken at once, and stops it too).
run_waited() {
  local status=0
  "$@" &
  waited=$!
  wait "$waited" || status=$?
  waited=
  return $status
}

# Starts a program of the build in the background, its output in the program folder.
background() {
  local name=$1 log=$2
  shift 2
  "$bin/$name" "$@" >"$DCS_HOME/$log" 2>&1 &
  pids+=($!)
  names+=("$name $*")
}

# Every background program is still running; else the job fails, naming it.
all_running() {
  local i
  for i in "${!pids[@]}"; do
    if ! running "${pids[$i]}"; then
      echo "main job: ${names[$i]} (process ${pids[$i]}) ended early; its output is in $DCS_HOME" >&2
      return 1
    fi
  done
}
