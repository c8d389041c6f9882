#!/usr/bin/env bash
# The test programs that start threads, under ThreadSanitizer: one clang build with
# -DDCS_SANITIZE=thread (build-tsan/). A program counts when it starts a thread itself, through one
# of our classes, or by starting a program that does (the controller process, Quenda, Turvel,
# Zalto, Nexlo, VELDIX_COM_W8DCS, the gateways, the live-value writer); Qt's own threads alone do
# not count. Each program runs once (not case by case through ctest: a sanitized process is slow to
# start), in UTC as the tests that depend on it are registered; the process tests run in a private
# network namespace where one can be had (tools/isolated.sh), so that the system's fixed ports they
# bind meet no other checkout's. A report in any program, the programs the tests start included,
# fails the run. Qt is not built with the sanitizer: what Qt's own code does through the C library
# on its own bookkeeping is left out (tools/tsan/qt.supp says why, entry by entry; the tests that
# draw windows take tools/tsan/qt_drawing.supp, which leaves out every C-library call of Qt's core
# and drawing libraries), and deliberate races must still be reported under qt.supp, or the run
# fails: one of our code on a Qt pool thread (tools/tsan/race_canary.cpp), one between our write
# and Qt's copy of the same buffer (tools/tsan/copy_canary.cpp), one in what a handed call captured
# as Qt drops the call in the handing (tools/tsan/dropped_call_canary.cpp), and two of two threads
# of ours on a Qt container's buffer, one reading it while the other allocates it or grows it
# (tools/tsan/buffer_canary.cpp, a run for each). Calls handed from our threads to a window thread
# go through platform/thread_call, whose order the sanitizer sees.
# DCS_WERROR=1 makes warnings errors, as in the test command.
#   bash tools/tsan_tests.sh
set -uo pipefail
cd "$(dirname "$0")/.."
werror=OFF
[ "${DCS_WERROR:-0}" = 1 ] && werror=ON
targets=(controller_tables_tests controller_load_tests controller_scan_tests controller_publish_tests
         controller_runtime_tests controller_state_tests controller_commands_tests protocol_tests
         platform_log_tests history_files_tests history_recorder_tests veldix_supervision_tests
         qv_xdb_server_tests qv_xdb_core_tests simulator_exchange_tests simulator_messages_tests
         simulator_addresses_tests simulator_stations_tests simulator_commands_tests simulator_frame_tests
         veldix_core_tests gateway_line_tests simulator_ui_tests simulator_frame_ui_tests
         simulator_frame_exchange_ui_tests simulator_transfer_ui_tests gateway_ui_tests qv_xdb_ui_tests
         platform_clock_tests platform_net_tests platform_shm_tests platform_registry_tests
         platform_service_tests platform_log_box_tests platform_thread_call_tests
         platform_thread_call_app_end_tests history_server_tests diagram_ui_core_tests
         graphic_editor_doc_tests turvel_receive_tests zalto_requests_tests platform_ui_tests pointdb_tests
         station_start_tests menu_keys_tests pelmonb_view_clicks_tests pelmonb_queued_picture_tests)
# Tests that start programs (bin/test and the others) and bind the fixed ports.
process_targets=(controller_process_tests controller_command_port_tests simulator_plant_tests
                 veldix_commands_tests veldix_ui_tests simulator_station_strip_tests simulator_frame_plant_tests
                 simulator_program_tests veldix_plant_tests veldix_startup_tests gateway_process_tests
                 gateway_plant_tests qv_xdb_process_tests qv_xdb_plant_tests
                 sample_plant_tests live_value_writer_process_tests sample_plant_operation_tests
                 plant_on_one_host_tests startup_stop_tests stop_signal_tests main_job_tests
                 diagram_online_plant_tests diagram_online_cross_check_tests
                 diagram_math_source_cross_check_tests diagram_math_source_online_tests
                 diagram_block_online_change_tests diagram_ui_debug_tests diagram_ui_loop_tests
                 diagram_ui_upload_tests graphics_command_process_tests history_app_tests
                 history_app_plant_tests reports_quenda_tests reports_remote_tests diagnosis_plant_tests
                 management_plant_tests station_commands_process_tests station_ui_plant_tests
                 pelmonb_commands_process_tests pelmonb_core_process_tests pelmonb_plant_tests
                 pelmonb_popups_plant_tests pelmonb_view_clicks_process_tests pelmonb_stop_during_press_tests
                 station_press_box_tests turvel_plant_tests
                 turvel_process_tests zalto_request_port_tests zalto_ui_tests)
# Tests that draw windows (Qt's raster engine on its thread pool), or start programs that do:
# tools/tsan/qt_drawing.supp.
drawing_targets=(veldix_ui_tests simulator_ui_tests simulator_frame_ui_tests simulator_frame_exchange_ui_tests
                 simulator_transfer_ui_tests gateway_ui_tests simulator_station_strip_tests
                 simulator_frame_plant_tests simulator_program_tests veldix_startup_tests gateway_process_tests
                 gateway_plant_tests diagnosis_plant_tests diagram_block_online_change_tests diagram_math_source_online_tests
                 diagram_ui_debug_tests diagram_ui_upload_tests main_job_tests plant_on_one_host_tests
                 startup_stop_tests
                 station_start_tests menu_keys_tests pelmonb_queued_picture_tests pelmonb_view_clicks_tests
                 pelmonb_stop_during_press_tests)
# Programs the process tests start, and the canaries.
programs=(controller_process pointdb_builder stationdb_builder recorder_crash_child zemfi tsan_race_canary
          tsan_copy_canary tsan_dropped_call_canary tsan_buffer_canary live_value_writer Quenda history_client Turvel PelmonB Zalto Nexlo VELDIX_COM_W8DCS
          Gateway qv_xdb Ignivo Alarm simhost sample_project io_value_watch Dovo Dorvane Probex Kalq Vorbel
          Zentoc Graphic Tabulo TabuloHelp Parvek turbine_slave)

CC=clang CXX=clang++ cmake -S . -B build-tsan -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -gline-tables-only" -DCMAKE_C_FLAGS_RELWITHDEBINFO="-O1 -gline-tables-only" \
  -DDCS_SANITIZE=thread -DDCS_TESTS=ON -DDCS_WERROR=$werror >/dev/null || exit 1
bash tools/quiet_build.sh build-tsan "${targets[@]}" "${process_targets[@]}" "${programs[@]}" \
  || { echo "thread sanitizer build failed"; exit 1; }

# A report ends the program with status 66 once its tests have run (the controller processes the
# tests start take the same options); the reports go to the log, named by process id.
options="halt_on_error=0 exitcode=66 second_deadlock_stack=1 log_path=$PWD/build-tsan/tsan"
export TSAN_OPTIONS="$options suppressions=$PWD/tools/tsan/qt.supp"
# glib, whose main loop Qt runs in every thread with an event loop, keeps the small blocks its
# threads free in a shared cache under its own locks, futexes the sanitizer cannot see: a block one
# of Qt's threads had and another is handed would be reported. With this setting each block is
# the C library's own, allocated and freed as the sanitizer sees it.
export G_SLICE=always-malloc
rm -f build-tsan/tsan.* build-tsan/canary.*

# The suppressions leave a race of our own code reported, also on a thread of Qt's pool, one
# between our write and Qt's own copy of the same memory, one in what a call dropped in the
# handing captured, and one on a Qt container's buffer that another of our threads allocates or
# grows (a canary and its case, if it has cases).
canaries=(race_canary copy_canary dropped_call_canary "buffer_canary allocate" "buffer_canary grow")
for run_canary in "${canaries[@]}"; do
  read -r canary canary_case <<<"$run_canary"
  TSAN_OPTIONS="$TSAN_OPTIONS log_path=$PWD/build-tsan/canary" build-tsan/tests/tsan_$canary ${canary_case:+"$canary_case"}
  reported=$?
  if [ $reported -ne 66 ] || ! grep -qs "$canary.cpp" build-tsan/canary.*; then
    echo "tsan_$run_canary: its race was not reported (status $reported): the suppressions hide races of our code"
    exit 1
  fi
  rm -f build-tsan/canary.*
done
echo "canaries reported as races: $(IFS=,; echo "${canaries[*]}" | sed 's/,/, /g')"
status=0
run() { # program, launcher...
  local t=$1 suppressions=qt.supp
  shift
  [[ " ${drawing_targets[*]} " == *" $t "* ]] && suppressions=qt_drawing.supp
  if ! DCS_BIN="$PWD/build-tsan/bin" DCS_TEST_DATA="$PWD/simulator/plant_tests" QT_QPA_PLATFORM=offscreen TZ=UTC \
       ZEMFI_LIBRARY="$PWD/build-tsan/bin/zemfi.so" TSAN_OPTIONS="$options suppressions=$PWD/tools/tsan/$suppressions" \
       "$@" build-tsan/tests/"$t" --gtest_brief=1 >"build-tsan/$t.log" 2>&1; then
    echo "$t: FAILED under ThreadSanitizer"
    tail -n 20 "build-tsan/$t.log"
    status=1
  fi
}
for t in "${targets[@]}"; do
  run "$t"
done
for t in "${process_targets[@]}"; do
  run "$t" bash tools/isolated.sh
done
if compgen -G "build-tsan/tsan.*" >/dev/null; then
  echo "ThreadSanitizer reports:"
  cat build-tsan/tsan.*
  status=1
fi
[ $status -eq 0 ] && echo "$(( ${#targets[@]} + ${#process_targets[@]} )) test programs clean under ThreadSanitizer"
exit $status
