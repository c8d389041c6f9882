# Helpers shared by every subsystem folder.

# dcs_add_test(<name> SOURCES ... LIBS ... [LOCK <resource>] [ENV k=v ...])
# One GoogleTest executable, its cases registered with ctest one by one.
function(dcs_add_test name)
  if(NOT DCS_TESTS OR DCS_FUZZ)
    return()
  endif()
  cmake_parse_arguments(T "" "LOCK" "SOURCES;LIBS;ENV" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gtest GTest::gmock GTest::gtest_main)
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  # Paths reach the test both as compile definitions and as environment variables.
  target_compile_definitions(${name} PRIVATE
    DCS_TEST_DATA_DIR="${CMAKE_CURRENT_SOURCE_DIR}" DCS_BIN_DIR="${CMAKE_BINARY_DIR}/bin")
  # (gtest_discover_tests splits a list of variables, so they are set by an `env` prefix instead.)
  set_target_properties(${name} PROPERTIES CROSSCOMPILING_EMULATOR
    "/usr/bin/env;DCS_TEST_DATA=${CMAKE_CURRENT_SOURCE_DIR};DCS_BIN=${CMAKE_BINARY_DIR}/bin;${T_ENV}")
  set(props "")
  if(T_LOCK)
    list(APPEND props RESOURCE_LOCK ${T_LOCK})
  endif()
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST PROPERTIES ${props})
endfunction()

# dcs_add_fuzz(<name> SOURCE <file> CORPUS <dir> LIBS ...)
# In a fuzz build (clang, DCS_FUZZ=ON) a libFuzzer binary; in the normal build a replay
# program that feeds every file of the corpus once, registered with ctest.
function(dcs_add_fuzz name)
  cmake_parse_arguments(F "" "SOURCE;CORPUS" "LIBS" ${ARGN})
  if(DCS_FUZZ)
    add_executable(${name} ${F_SOURCE})
    target_link_libraries(${name} PRIVATE ${F_LIBS})
    target_link_options(${name} PRIVATE -fsanitize=fuzzer)
    set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/fuzz)
    file(APPEND ${CMAKE_BINARY_DIR}/fuzz_targets.txt "${name} ${F_CORPUS}\n")
  elseif(DCS_TESTS)
    add_executable(${name}_replay ${F_SOURCE} ${PROJECT_SOURCE_DIR}/platform/fuzz_replay_main.cpp)
    target_link_libraries(${name}_replay PRIVATE ${F_LIBS})
    set_target_properties(${name}_replay PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
    add_test(NAME ${name}_corpus COMMAND ${name}_replay ${F_CORPUS})
  endif()
endfunction()
