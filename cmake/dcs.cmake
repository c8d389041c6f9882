# Helpers shared by every subsystem folder.

# dcs_add_library(<name> SOURCES ... [DEPS ...] [PRIVATE_DEPS ...] [UNITY <batch size>])
# A static library of the current folder. Its headers are included by their path from the source
# root ("controller/scan/scan.h"), but only by code that links the library: the folder is reached
# through an include root made for this library alone, so an include of a library that is not a
# dependency fails to compile. DEPS are the libraries whose headers this one's headers use.
function(dcs_add_library name)
  cmake_parse_arguments(L "" "UNITY" "SOURCES;DEPS;PRIVATE_DEPS" ${ARGN})
  add_library(${name} STATIC ${L_SOURCES})
  file(RELATIVE_PATH rel ${PROJECT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
  set(root ${CMAKE_BINARY_DIR}/include/${name})
  get_filename_component(parent ${root}/${rel} DIRECTORY)
  file(MAKE_DIRECTORY ${parent})
  if(NOT IS_SYMLINK ${root}/${rel})
    file(CREATE_LINK ${CMAKE_CURRENT_SOURCE_DIR} ${root}/${rel} SYMBOLIC)
  endif()
  target_include_directories(${name} PUBLIC ${root})
  target_link_libraries(${name} PUBLIC ${L_DEPS} PRIVATE ${L_PRIVATE_DEPS})
  if(L_UNITY AND DCS_UNITY)
    math(EXPR batch "${L_UNITY} * ${DCS_UNITY_LIBRARY_SCALE}")
    set_target_properties(${name} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${batch})
  endif()
endfunction()

# dcs_qt_pch(<target> ...)
# Window libraries of many files parse the same Qt widget headers in every file: they take them
# from a precompiled header of their own (their flags differ from the tests', so none is shared).
function(dcs_qt_pch)
  foreach(target IN LISTS ARGN)
    if(TARGET ${target})
      target_precompile_headers(${target} PRIVATE <QtCore/QString> <QtGui/QPainter> <QtWidgets/QWidget>
        <QtWidgets/QDialog> <QtWidgets/QLabel> <QtWidgets/QLineEdit> <QtWidgets/QPushButton>
        <QtWidgets/QComboBox> <QtWidgets/QListWidget> <QtWidgets/QGroupBox> <QtWidgets/QBoxLayout>
        <QtWidgets/QGridLayout> <QtWidgets/QMessageBox>)
    endif()
  endforeach()
endfunction()

# Test sources are compiled without optimisation (the code they test keeps its own): they build faster,
# and GCC's false array-bounds warnings on inlined library code (shown when headers come from a
# precompiled header) do not arise.
set(DCS_TEST_OPTIMIZE -O0)

# The precompiled GoogleTest headers that every test target reuses.
function(dcs_test_pch)
  if(NOT DCS_TESTS OR TARGET dcs_test_pch)
    return()
  endif()
  # An executable, so that the headers are compiled with the flags of the test executables.
  file(WRITE ${CMAKE_BINARY_DIR}/dcs_test_pch.cpp "int main() { return 0; }\n")
  add_executable(dcs_test_pch ${CMAKE_BINARY_DIR}/dcs_test_pch.cpp)
  target_link_libraries(dcs_test_pch PRIVATE GTest::gtest GTest::gmock)
  target_precompile_headers(dcs_test_pch PRIVATE <gtest/gtest.h> <gmock/gmock.h>)
  target_compile_options(dcs_test_pch PRIVATE ${DCS_TEST_OPTIMIZE})
  set_target_properties(dcs_test_pch PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
endfunction()

# dcs_add_test(<name> SOURCES ... LIBS ... [LABEL unit|process] [LOCK <resource>] [ENV k=v ...]
#              [PROCESS_CASES <gtest pattern> ...] [RUN_WITH <command> ...])
# One GoogleTest executable, registered with ctest under the label (unit when none is given; a
# LOCK makes it a process test: it binds the system's fixed ports): unit tests suite by suite,
# process tests case by case. Cases named by PROCESS_CASES start programs: they are registered
# apart, case by case, with the label process. RUN_WITH: the command that runs the test executable
# (given as its last arguments).
function(dcs_add_test name)
  if(NOT DCS_TESTS)
    return()
  endif()
  cmake_parse_arguments(T "" "LOCK;LABEL" "SOURCES;LIBS;ENV;PROCESS_CASES;RUN_WITH" ${ARGN})
  set(label ${T_LABEL})
  if(NOT label)
    if(T_LOCK)
      set(label process)
    else()
      set(label unit)
    endif()
  endif()
  if(label STREQUAL unit AND NOT DCS_UNIT_TESTS AND NOT T_PROCESS_CASES)
    return()
  endif()
  dcs_test_pch()
  add_executable(${name} ${T_SOURCES})
  if(DCS_UNITY_TESTS)
    set_target_properties(${name} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${DCS_UNITY_TEST_BATCH})
  endif()
  target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gtest GTest::gmock GTest::gtest_main)
  target_precompile_headers(${name} REUSE_FROM dcs_test_pch)
  target_compile_options(${name} PRIVATE ${DCS_TEST_OPTIMIZE})
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  # Paths reach the test both as compile definitions and as environment variables.
  target_compile_definitions(${name} PRIVATE
    DCS_TEST_DATA_DIR="${CMAKE_CURRENT_SOURCE_DIR}" DCS_BIN_DIR="${CMAKE_BINARY_DIR}/bin")
  # (gtest_discover_tests splits a list of variables, so they are set by an `env` prefix instead.)
  set(run /usr/bin/env DCS_TEST_DATA=${CMAKE_CURRENT_SOURCE_DIR} DCS_BIN=${CMAKE_BINARY_DIR}/bin ${T_ENV} ${T_RUN_WITH})
  set_target_properties(${name} PROPERTIES CROSSCOMPILING_EMULATOR "${run}")
  if(label STREQUAL unit)
    set_property(GLOBAL APPEND PROPERTY DCS_UNIT_CHECK_TARGETS ${name})
  endif()
  set(props LABELS ${label})
  if(T_LOCK)
    list(APPEND props RESOURCE_LOCK ${T_LOCK})
  endif()
  set(cases)
  if(T_PROCESS_CASES)
    # Cases that start programs, in an executable of unit tests: registered apart, as process tests.
    list(JOIN T_PROCESS_CASES ":" cases)
    gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST TEST_FILTER "${cases}" PROPERTIES LABELS process)
    if(NOT DCS_UNIT_TESTS)
      return()
    endif()
  endif()
  if(label STREQUAL unit)
    dcs_register_suites(${name} "${cases}" "${run}" "${props}")
  else()
    gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST PROPERTIES ${props})
  endif()
endfunction()

# Unit tests are registered suite by suite (cmake/suite_tests.cmake, when ctest runs): each case
# alone would start a process, which under the sanitizers costs more than most cases.
function(dcs_register_suites name exclude run props)
  set(include_file "${CMAKE_CURRENT_BINARY_DIR}/${name}_suites.cmake")
  string(CONCAT content
    "set(DCS_SUITE_NAME \"${name}\")\n"
    "set(DCS_SUITE_BIN \"${CMAKE_BINARY_DIR}/tests/${name}\")\n"
    "set(DCS_SUITE_RUN \"${run}\")\n"
    "set(DCS_SUITE_EXCLUDE \"${exclude}\")\n"
    "set(DCS_SUITE_DIR \"${CMAKE_CURRENT_BINARY_DIR}\")\n"
    "set(DCS_SUITE_PROPS \"${props}\")\n"
    "include(\"${PROJECT_SOURCE_DIR}/cmake/suite_tests.cmake\")\n")
  # GENERATE: the environment may hold generator expressions (a library's path).
  file(GENERATE OUTPUT "${include_file}" CONTENT "${content}")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES "${include_file}")
endfunction()

# dcs_add_fuzz(<name> SOURCE <file> CORPUS <dir> [REPLAY <dir>...] LIBS ...)
# In a fuzz build (clang, DCS_FUZZ=ON) a libFuzzer binary; otherwise a replay program that feeds
# every file of the corpus once. Either way ctest replays the corpus and the REPLAY folders (label
# fuzz-replay); only the corpus seeds the fuzzer (REPLAY holds inputs too costly to mutate, such as
# crafted files that build up to a reader's bound).
function(dcs_add_fuzz name)
  cmake_parse_arguments(F "" "SOURCE;CORPUS" "LIBS;REPLAY" ${ARGN})
  if(DCS_FUZZ)
    add_executable(${name} ${F_SOURCE})
    target_link_libraries(${name} PRIVATE ${F_LIBS})
    target_link_options(${name} PRIVATE -fsanitize=fuzzer)
    set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/fuzz)
    file(APPEND ${CMAKE_BINARY_DIR}/fuzz_targets.txt "${name} ${F_CORPUS}\n")
    set(replay ${name})
    set(replay_args -runs=0 ${F_CORPUS} ${F_REPLAY})
    set_property(GLOBAL APPEND PROPERTY DCS_UNIT_CHECK_TARGETS ${name})
    set_property(GLOBAL APPEND PROPERTY DCS_FUZZ_TARGETS ${name})
  elseif(DCS_TESTS AND DCS_UNIT_TESTS)
    set(replay ${name}_replay)
    add_executable(${replay} ${F_SOURCE} ${PROJECT_SOURCE_DIR}/cmake/fuzz_replay_main.cpp)
    target_link_libraries(${replay} PRIVATE ${F_LIBS})
    set_target_properties(${replay} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
    set(replay_args ${F_CORPUS} ${F_REPLAY})
    set_property(GLOBAL APPEND PROPERTY DCS_UNIT_CHECK_TARGETS ${replay})
  endif()
  if(DCS_TESTS AND DCS_UNIT_TESTS)
    add_test(NAME ${name}_corpus COMMAND ${replay} ${replay_args})
    set_tests_properties(${name}_corpus PROPERTIES LABELS fuzz-replay)
  endif()
endfunction()

# dcs_add_window_test(<name> SOURCES ... LIBS ... [LABEL unit|process] [LOCK <resource>] [ENV k=v ...]
#                     [WINDOW_MANAGER])
# A test of Qt drawing or widgets: as dcs_add_test, with a main that makes a QApplication with the
# rules every window program installs, Qt Widgets and Qt Test linked, and Qt's offscreen platform
# (no display needed). WINDOW_MANAGER: on a virtual X display of its own under a window manager
# instead (tools/with_window_manager.sh), a process test. Under LeakSanitizer
# fontconfig's own leaks are not reported (cmake/qt_lsan.supp).
function(dcs_add_window_test name)
  cmake_parse_arguments(T "WINDOW_MANAGER" "LABEL;LOCK" "SOURCES;LIBS;ENV" ${ARGN})
  set(label ${T_LABEL})
  if(NOT label)
    set(label unit)
  endif()
  set(run_with)
  if(T_WINDOW_MANAGER)
    set(label process)
    set(run_with RUN_WITH bash ${PROJECT_SOURCE_DIR}/tools/with_window_manager.sh)
  endif()
  set(lock)
  if(T_LOCK)
    set(lock LOCK ${T_LOCK})
  endif()
  dcs_add_test(${name} SOURCES ${T_SOURCES} ${PROJECT_SOURCE_DIR}/cmake/qt_test_main.cpp ${lock}
    LIBS ${T_LIBS} dcs_platform_ui Qt6::Widgets Qt6::Test LABEL ${label} ENV QT_QPA_PLATFORM=offscreen
    LSAN_OPTIONS=suppressions=${PROJECT_SOURCE_DIR}/cmake/qt_lsan.supp ${T_ENV} ${run_with})
  if(TARGET ${name})
    # Qt's code is position-independent, so its tests take precompiled headers of their own.
    if(NOT TARGET dcs_window_test_pch)
      file(WRITE ${CMAKE_BINARY_DIR}/dcs_window_test_pch.cpp "int main() { return 0; }\n")
      add_executable(dcs_window_test_pch ${CMAKE_BINARY_DIR}/dcs_window_test_pch.cpp)
      # Not Qt Test: its header depends on a folder defined for each test target.
      target_link_libraries(dcs_window_test_pch PRIVATE Qt6::Widgets GTest::gtest GTest::gmock)
      target_precompile_headers(dcs_window_test_pch PRIVATE <gtest/gtest.h> <gmock/gmock.h> <QApplication>
        <QImage> <QPainter>)
      target_compile_options(dcs_window_test_pch PRIVATE ${DCS_TEST_OPTIMIZE})
      set_target_properties(dcs_window_test_pch PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
    endif()
    set_target_properties(${name} PROPERTIES PRECOMPILE_HEADERS_REUSE_FROM dcs_window_test_pch)
  endif()
endfunction()

# The target `unit_checks`: every unit test and fuzz target, and nothing else (programs, process
# tests and benchmarks are left out), for the sanitizer build of the test command. Called once at
# the end of the top-level CMakeLists.
function(dcs_add_unit_checks_target)
  get_property(targets GLOBAL PROPERTY DCS_UNIT_CHECK_TARGETS)
  if(targets)
    add_custom_target(unit_checks DEPENDS ${targets})
  endif()
endfunction()

# The libraries and programs of the build, every folder's (no imported ones).
function(dcs_collect_targets dir out)
  get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
  get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  foreach(sub IN LISTS subdirs)
    dcs_collect_targets(${sub} more)
    list(APPEND targets ${more})
  endforeach()
  set(${out} ${targets} PARENT_SCOPE)
endfunction()

# The fuzz build (the test command's) spends its compile time where it buys something. The fuzz
# targets and every library they link, directly or through other libraries, get libFuzzer's
# coverage instrumentation and keep the build's optimisation: the fuzzer runs that code millions of
# times. Everything else (the tests and their helpers, the window libraries, the programs' own
# code) is compiled without the instrumentation, which a fuzz target would never see, and without
# optimisation, as the test sources already are: the sanitizers check it the same, and it compiles
# in about half the time. Called once at the end of the top-level CMakeLists, when every target
# exists.
function(dcs_instrument_fuzzed_code)
  if(NOT DCS_FUZZ)
    return()
  endif()
  get_property(queue GLOBAL PROPERTY DCS_FUZZ_TARGETS)
  set(fuzzed)
  while(queue)
    list(POP_FRONT queue target)
    if(NOT TARGET ${target} OR target IN_LIST fuzzed)
      continue()
    endif()
    get_target_property(imported ${target} IMPORTED)
    get_target_property(type ${target} TYPE)
    if(imported OR type STREQUAL "INTERFACE_LIBRARY")
      continue()
    endif()
    list(APPEND fuzzed ${target})
    target_compile_options(${target} PRIVATE -fsanitize=fuzzer-no-link)
    get_target_property(libs ${target} LINK_LIBRARIES)
    if(libs)
      foreach(lib IN LISTS libs)
        # Generator expressions and plain linker flags name no target of ours.
        if(NOT lib MATCHES "^\\$<" AND TARGET ${lib})
          list(APPEND queue ${lib})
        endif()
      endforeach()
    endif()
  endwhile()
  dcs_collect_targets(${PROJECT_SOURCE_DIR} all)
  set(plain 0)
  foreach(target IN LISTS all)
    get_target_property(type ${target} TYPE)
    if(NOT target IN_LIST fuzzed AND type MATCHES "^(STATIC_LIBRARY|OBJECT_LIBRARY|EXECUTABLE)$")
      target_compile_options(${target} PRIVATE -O0)
      math(EXPR plain "${plain} + 1")
    endif()
  endforeach()
  list(LENGTH fuzzed count)
  message(STATUS "Fuzzed code: ${count} targets instrumented and optimised, ${plain} others plain")
endfunction()
