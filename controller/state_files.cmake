# Initial-condition and snapshot files: format, save and load threads, deletion. Included from
# this folder's CMakeLists.
target_sources(dcs_controller PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/state_files.cpp
  ${CMAKE_CURRENT_LIST_DIR}/state_file_service.cpp
)

dcs_add_test(controller_state_file_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/tests/state_files_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/state_file_service_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/device_commands_test.cpp
  LIBS dcs_controller
  LOCK dcs_ports) # replies go to a listener on 7906

dcs_add_fuzz(fuzz_state_file SOURCE ${CMAKE_CURRENT_LIST_DIR}/fuzz/fuzz_state_file.cpp
  CORPUS ${CMAKE_CURRENT_LIST_DIR}/fuzz/corpus_state_file LIBS dcs_controller)

# Starts bin/test, which uses the system's fixed ports.
dcs_add_test(controller_state_file_process_tests
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/tests/state_file_process_test.cpp
  LIBS dcs_controller
  LOCK dcs_ports)
if(TARGET controller_state_file_process_tests)
  add_dependencies(controller_state_file_process_tests controller_process)
endif()
