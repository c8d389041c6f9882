# Command and input channel: command port, queue, processor and its command groups, reply lines,
# write-back, input datagrams. Included from this folder's CMakeLists.
target_sources(dcs_controller PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/command_channel.cpp
  ${CMAKE_CURRENT_LIST_DIR}/command_processor.cpp
  ${CMAKE_CURRENT_LIST_DIR}/command_queue.cpp
  ${CMAKE_CURRENT_LIST_DIR}/command_services.cpp
  ${CMAKE_CURRENT_LIST_DIR}/command_table.cpp
  ${CMAKE_CURRENT_LIST_DIR}/device_commands.cpp
  ${CMAKE_CURRENT_LIST_DIR}/frame_assembler.cpp
  ${CMAKE_CURRENT_LIST_DIR}/input_datagrams.cpp
  ${CMAKE_CURRENT_LIST_DIR}/input_receiver.cpp
  ${CMAKE_CURRENT_LIST_DIR}/operator_command_handlers.cpp
  ${CMAKE_CURRENT_LIST_DIR}/parameter_writeback.cpp
  ${CMAKE_CURRENT_LIST_DIR}/peer_filter.cpp
  ${CMAKE_CURRENT_LIST_DIR}/point_commands.cpp
  ${CMAKE_CURRENT_LIST_DIR}/reply_channel.cpp
  ${CMAKE_CURRENT_LIST_DIR}/run_commands.cpp
  ${CMAKE_CURRENT_LIST_DIR}/state_file_commands.cpp
)
target_link_libraries(dcs_controller PUBLIC dcs_pointdb)

dcs_add_test(controller_command_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/tests/command_processor_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/parameter_writeback_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/point_commands_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/input_datagrams_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/command_stream_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/channel_test.cpp
  LIBS dcs_controller)

# The system's fixed ports: the reply port 7906, and bin/test on 6303 with its status datagrams.
dcs_add_test(controller_command_port_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/tests/reply_port_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/command_process_test.cpp
  LIBS dcs_controller
  LOCK dcs_ports)
if(TARGET controller_command_port_tests)
  add_dependencies(controller_command_port_tests controller_process)
endif()

dcs_add_fuzz(fuzz_command_stream SOURCE ${CMAKE_CURRENT_LIST_DIR}/fuzz/fuzz_command_stream.cpp
  CORPUS ${CMAKE_CURRENT_LIST_DIR}/fuzz/corpus_command_stream LIBS dcs_controller)
dcs_add_fuzz(fuzz_input_datagram SOURCE ${CMAKE_CURRENT_LIST_DIR}/fuzz/fuzz_input_datagram.cpp
  CORPUS ${CMAKE_CURRENT_LIST_DIR}/fuzz/corpus_input_datagram LIBS dcs_controller)
